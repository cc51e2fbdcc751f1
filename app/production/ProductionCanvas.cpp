/*
 * Shows the card from a client-sized buffer, while m_picture knows which parts of that buffer are
 * stale. A record step is bracketed by BeginRecordStep and EndRecordStep, which refresh only the
 * areas it touched; scrolling goes through InvalidateAll. OnPaint has the view bring the buffer up
 * to date and copies just the requested box to the screen. Handlers that use the view check m_view
 * first, as it is null once detached.
 */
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
    // Every paint covers what it is asked for from the kept picture: nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(kScrollStep, kScrollStep);
}

void CProductionCanvas::InvalidateAll() {
    m_picture.InvalidateAll();
    Refresh(false);
}

// Call it while the bound objects still show the old record: the places they cover now must be
// wiped later.
void CProductionCanvas::BeginRecordStep() {
    if (m_view && m_view->GetRecordSources())
        m_picture.BeginRecordStep(m_view->GetDoc(), m_view, m_view->GetPaintState(),
                                  *m_view->GetRecordSources());
}

void CProductionCanvas::EndRecordStep() {
    if (!m_view || !m_view->GetRecordSources())
        return;
    // The same areas stay pending in m_picture, which lets OnPaint recognise the paint asked for
    // here as a step's and keep it partial.
    for (const CRect& r : m_picture.EndRecordStep(m_view->GetDoc(), m_view, m_view->GetPaintState(),
                                                  *m_view->GetRecordSources()))
        RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
}

void CProductionCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_view)
        return;
    const wxSize size = GetClientSize();
    const CPixelBuffer* old = Painted();
    if (!old || old->Width() != size.x || old->Height() != size.y) {
        // A new buffer holds nothing of the old picture, so all of it is painted. The size is at
        // least 1 by 1, even for an empty client area.
        m_buffer.emplace(std::max(size.x, 1), std::max(size.y, 1));
        m_picture.InvalidateAll();
    }
    // A paint asked for beyond the steps' areas may show a change made without telling
    // this window: it gets the whole picture painted again, as every paint once did. GTK 3
    // gives the box around what was asked for, so the areas count by their box too.
    const wxRect update = GetUpdateRegion().GetBox();
    CRect asked;
    for (const CRect& r : m_picture.GetPendingAreas())
        asked.UnionRect(asked, r);
    // Pending areas 0 to 10 and 50 to 60 on both axes give a box from 0 to 60. An update inside it
    // stays partial; one reaching 70 repaints everything, and so does one that comes with nothing
    // pending.
    if (!wxRect(asked.left, asked.top, asked.Width(), asked.Height()).Contains(update))
        m_picture.InvalidateAll();
    m_view->PaintCard(*m_buffer, m_picture);
    CWxDC target(dc);
    // The paint DC is not shifted by the scroll position, so source and target use the same client
    // coordinates.
    target.BitBlt(update.x, update.y, update.width, update.height, &*m_buffer, update.x, update.y,
                  SRCCOPY);
}

void CProductionCanvas::OnSize(wxSizeEvent& event) {
    if (m_view)
        m_view->UpdateScrollSizes();
    event.Skip();
}

void CProductionCanvas::OnScroll(wxScrollWinEvent& event) {
    InvalidateAll();
    // Skipping passes the event on to the toolkit's own handler, which does the scrolling.
    event.Skip();
}

void CProductionCanvas::OnMouseWheel(wxMouseEvent& event) {
    InvalidateAll();
    event.Skip();
}

void CProductionCanvas::OnLeftDown(wxMouseEvent& event) {
    if (m_view)
        m_view->SelectAt(CPoint(event.GetX(), event.GetY()));
    // Skipped so that the default handling of a press, such as taking the focus, still happens.
    event.Skip();
}

void CProductionCanvas::OnRightDown(wxMouseEvent& event) {
    if (m_view)
        m_view->OnRightClick(CPoint(event.GetX(), event.GetY()));
    event.Skip();
}

void CProductionCanvas::ShowPhotoMenu(const CObjectMenu& popup) {
    std::unique_ptr<wxMenu> menu = MakeObjectPopupMenu(popup, *this);
    // PopupMenu returns only after the menu has closed, so the local pointer keeps it alive long
    // enough.
    PopupMenu(menu.get());
}

void CProductionCanvas::OnSavedQueriesChanged(wxCommandEvent&) {
    if (m_view)
        m_view->OnSavedQueriesChanged();
}
