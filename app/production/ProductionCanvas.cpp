#include "app/production/ProductionCanvas.h"

#include <wx/dcclient.h>

#include "app/production/CreateCardView.h"
#include "app/workspace/designview/ObjectPopupMenu.h"
#include "platform/gdi/WxDC.h"

wxDEFINE_EVENT(WM_SAVEDSQL_CHANGED, wxCommandEvent);

namespace {

constexpr int kScrollStep = 10;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CProductionCanvas, wxScrolledCanvas)
    EVT_PAINT(CProductionCanvas::OnPaint)
    EVT_SIZE(CProductionCanvas::OnSize)
    EVT_SCROLLWIN(CProductionCanvas::OnScroll)
    EVT_MOUSEWHEEL(CProductionCanvas::OnMouseWheel)
    EVT_LEFT_DOWN(CProductionCanvas::OnLeftDown)
    EVT_RIGHT_DOWN(CProductionCanvas::OnRightDown)
    EVT_COMMAND(wxID_ANY, WM_SAVEDSQL_CHANGED, CProductionCanvas::OnSavedQueriesChanged)
wxEND_EVENT_TABLE()
// clang-format on

CProductionCanvas::CProductionCanvas(wxWindow* parent, CCreateCardView* view)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      m_view(view) {
    // Every paint covers the whole client area: nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(kScrollStep, kScrollStep);
}

void CProductionCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_view)
        return;
    const wxSize size = GetClientSize();
    const CPixelBuffer* old = Painted();
    if (!old || old->Width() != size.x || old->Height() != size.y)
        m_buffer.emplace(std::max(size.x, 1), std::max(size.y, 1));
    m_view->PaintCard(&*m_buffer);
    CWxDC target(dc);
    target.BitBlt(0, 0, m_buffer->Pixels().Width(), m_buffer->Pixels().Height(), &*m_buffer, 0, 0,
                  SRCCOPY);
}

void CProductionCanvas::OnSize(wxSizeEvent& event) {
    if (m_view)
        m_view->UpdateScrollSizes();
    event.Skip();
}

void CProductionCanvas::OnScroll(wxScrollWinEvent& event) {
    InvalidateAll();
    event.Skip();
}

void CProductionCanvas::OnMouseWheel(wxMouseEvent& event) {
    InvalidateAll();
    event.Skip();
}

void CProductionCanvas::OnLeftDown(wxMouseEvent& event) {
    if (m_view)
        m_view->SelectAt(CPoint(event.GetX(), event.GetY()));
    event.Skip();
}

void CProductionCanvas::OnRightDown(wxMouseEvent& event) {
    if (m_view)
        m_view->OnRightClick(CPoint(event.GetX(), event.GetY()));
    event.Skip();
}

void CProductionCanvas::ShowPhotoMenu(const CObjectMenu& popup) {
    std::unique_ptr<wxMenu> menu = MakeObjectPopupMenu(popup, *this);
    PopupMenu(menu.get());
}

void CProductionCanvas::OnSavedQueriesChanged(wxCommandEvent&) {
    if (m_view)
        m_view->OnSavedQueriesChanged();
}
