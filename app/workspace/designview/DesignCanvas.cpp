/*
 * Shows the card design in a scrolling window and turns mouse and key input into editor calls and
 * menu commands. Painting has two layers: PaintBuffer renders the card off screen, and OnPaint
 * copies that buffer and draws the feedback frames on top, so a drag can move its frames without
 * rendering the card again. InvalidateAll marks the buffer stale, while ShowFeedback leaves it
 * valid. Anything that changes the card's look or place must therefore go through InvalidateAll.
 */
#include "app/workspace/designview/DesignCanvas.h"

#include <wx/dcclient.h>

#include "app/res/Resource.h"
#include "app/workspace/designview/DesignPainter.h"
#include "app/workspace/designview/ObjectPopupMenu.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "platform/gdi/WxDC.h"

namespace {

// Pixels per scroll unit, both across and down.
constexpr int kScrollStep = 10;

const struct {
    int key;
    int command;
} kNudgeKeys[] = {
    {WXK_LEFT, ID_NUDGE_LEFT},
    {WXK_UP, ID_NUDGE_UP},
    {WXK_RIGHT, ID_NUDGE_RIGHT},
    {WXK_DOWN, ID_NUDGE_DOWN},
};

wxStockCursor StockCursor(DesignCursor cursor) {
    switch (cursor) {
        case DesignCursor::SizeNS:
            return wxCURSOR_SIZENS;
        case DesignCursor::SizeWE:
            return wxCURSOR_SIZEWE;
        case DesignCursor::SizeNWSE:
            return wxCURSOR_SIZENWSE;
        case DesignCursor::SizeNESW:
            return wxCURSOR_SIZENESW;
        case DesignCursor::SizeAll:
            return wxCURSOR_SIZING;
        case DesignCursor::Arrow:
            // Arrow shares the final return, which also covers a value outside the list.
            break;
    }
    return wxCURSOR_ARROW;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDesignCanvas, wxScrolledCanvas)
    EVT_PAINT(CDesignCanvas::OnPaint)
    EVT_SIZE(CDesignCanvas::OnSize)
    EVT_SCROLLWIN(CDesignCanvas::OnScroll)
    EVT_MOUSEWHEEL(CDesignCanvas::OnMouseWheel)
    EVT_KEY_DOWN(CDesignCanvas::OnKeyDown)
    EVT_MOTION(CDesignCanvas::OnMouseMove)
    EVT_LEFT_DOWN(CDesignCanvas::OnLeftDown)
    EVT_LEFT_UP(CDesignCanvas::OnLeftUp)
    EVT_LEFT_DCLICK(CDesignCanvas::OnLeftDClick)
    EVT_RIGHT_DOWN(CDesignCanvas::OnRightDown)
    EVT_MOUSE_CAPTURE_LOST(CDesignCanvas::OnCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

CDesignCanvas::CDesignCanvas(wxWindow* parent, CVellinoView* view)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_view(view) {
    // Every paint covers the whole client area: nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(kScrollStep, kScrollStep);
}

CRect CDesignCanvas::GetClientArea() const {
    const wxSize size = GetClientSize();
    return CRect(0, 0, size.x, size.y);
}

// The toolkit stacks captures, so a second one would need a second release; the test keeps one
// release enough.
void CDesignCanvas::CaptureMouse() {
    if (!HasCapture())
        wxScrolledCanvas::CaptureMouse();
}

// Releasing a capture that is not held is an error in the toolkit, and it may already have been
// lost mid-drag.
void CDesignCanvas::ReleaseMouse() {
    if (HasCapture())
        wxScrolledCanvas::ReleaseMouse();
}

void CDesignCanvas::SetDesignCursor(DesignCursor cursor) {
    SetCursor(wxCursor(StockCursor(cursor)));
}

// The point is a copy, so it can be converted in place; the conversion includes zoom and scroll.
void CDesignCanvas::WarpPointerToCard(CPoint card) {
    CardToClient(&card, m_view, m_view->GetDoc());
    WarpPointer(card.x, card.y);
}

void CDesignCanvas::InvalidateAll() {
    m_bCardDirty = true;
    Refresh(false);
}

// The frames are in card units and replace the previous set; an empty list removes them. The card
// buffer is not marked stale, so the repaint normally just copies it.
void CDesignCanvas::ShowFeedback(const std::vector<CRect>& frames) {
    m_frames = frames;
    Refresh(false);
}

void CDesignCanvas::SendCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    // Handled before this returns, and passed on to the parent windows like a command chosen from
    // a menu.
    ProcessWindowEvent(command);
}

void CDesignCanvas::ShowContextMenu(CObjectMenu* popup) {
    if (!popup)
        return;
    std::unique_ptr<wxMenu> menu = MakeObjectPopupMenu(*popup, *this);
    // PopupMenu returns only once the menu is closed, so the local owner keeps it alive long
    // enough.
    PopupMenu(menu.get());
}

void CDesignCanvas::PaintBuffer() {
    const wxSize size = GetClientSize();
    const CPixelBuffer* old = Painted();
    // The buffer is replaced only when the client size differs. A side of 0 is raised to 1, so a 0
    // by 300 window still gets a 1 by 300 buffer.
    if (!old || old->Width() != size.x || old->Height() != size.y)
        m_buffer.emplace(std::max(size.x, 1), std::max(size.y, 1));
    PaintDesignCard(&*m_buffer, m_view->GetDoc(), m_view, m_view->PaintState());
    m_bCardDirty = false;
}

void CDesignCanvas::OnPaint(wxPaintEvent&) {
    // Must be created even when there is nothing to draw: the toolkit needs a paint DC in each
    // paint handler, or it may keep asking for the same repaint.
    wxPaintDC dc(this);
    CVellinoDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    // The first canvas to paint makes its view the document's design view, which DesignParent then
    // hands to new objects; a view already set is kept.
    if (!doc->m_pDesignView)
        doc->m_pDesignView = m_view;
    const wxSize size = GetClientSize();
    const CPixelBuffer* painted = Painted();
    // The size is compared as well as the flag, since a resize can lead to a paint without
    // InvalidateAll having been called.
    if (m_bCardDirty || !painted || painted->Width() != size.x || painted->Height() != size.y)
        PaintBuffer();
    CWxDC target(dc);
    target.BitBlt(0, 0, m_buffer->Pixels().Width(), m_buffer->Pixels().Height(), &*m_buffer, 0, 0,
                  SRCCOPY);
    // Converted on a copy: m_frames has to stay in card units, or the next paint would convert the
    // same frames twice.
    std::vector<CRect> frames = m_frames;
    for (CRect& frame : frames)
        CardRectToClient(&frame, m_view, doc);
    DrawFeedbackFrames(&target, frames);
}

void CDesignCanvas::OnSize(wxSizeEvent& event) {
    // The rulers are placed before the scroll sizes are computed from the client area.
    if (m_view) {
        m_view->PlaceRulers();
        if (CVellinoDoc* doc = m_view->GetDoc())
            UpdateCardScrollSizes(m_view, doc);
    }
    event.Skip();
}

void CDesignCanvas::OnScroll(wxScrollWinEvent& event) {
    // The buffer holds the visible client area, not the whole card, so after scrolling its pixels
    // are in the wrong place and the card is rendered again. Skipping the event lets the toolkit
    // do the actual scrolling.
    InvalidateAll();
    event.Skip();
}

void CDesignCanvas::OnMouseWheel(wxMouseEvent& event) {
    // The wheel can scroll as well, so the buffer goes stale here too.
    InvalidateAll();
    event.Skip();
}

void CDesignCanvas::OnKeyDown(wxKeyEvent& event) {
    // Each key has a single row, so one key event sends at most one nudge command.
    for (const auto& row : kNudgeKeys)
        if (event.GetKeyCode() == row.key)
            SendCommand(row.command);
    event.Skip();
}

CDesignMouseEditor* CDesignCanvas::Editor() const {
    return m_view ? m_view->GetEditor() : nullptr;
}

// Gives the editor both positions, in pixels and in card units. Call it only after Editor() has
// returned non-null, which proves that m_view is set; the view must have a document too.
DesignMouse CDesignCanvas::MouseAt(const wxMouseEvent& event) const {
    DesignMouse mouse;
    mouse.client = CPoint(event.GetX(), event.GetY());
    mouse.card = mouse.client;
    ClientToCard(&mouse.card, m_view, m_view->GetDoc());
    mouse.ctrl = event.ControlDown();
    mouse.leftDown = event.LeftIsDown();
    return mouse;
}

void CDesignCanvas::OnMouseMove(wxMouseEvent& event) {
    if (CDesignMouseEditor* editor = Editor())
        editor->OnMouseMove(MouseAt(event));
    event.Skip();
}

void CDesignCanvas::OnLeftDown(wxMouseEvent& event) {
    // Takes the keyboard focus so that the arrow keys reach OnKeyDown after a click.
    SetFocus();
    if (CDesignMouseEditor* editor = Editor())
        editor->OnLButtonDown(MouseAt(event));
    event.Skip();
}

void CDesignCanvas::OnLeftUp(wxMouseEvent& event) {
    if (CDesignMouseEditor* editor = Editor())
        editor->OnLButtonUp(MouseAt(event));
    event.Skip();
}

void CDesignCanvas::OnLeftDClick(wxMouseEvent& event) {
    if (CDesignMouseEditor* editor = Editor())
        editor->OnLButtonDblClk(MouseAt(event));
    event.Skip();
}

void CDesignCanvas::OnRightDown(wxMouseEvent& event) {
    if (CDesignMouseEditor* editor = Editor())
        editor->OnRButtonDown(MouseAt(event));
    event.Skip();
}

void CDesignCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The toolkit took the pointer away mid-drag: the drag ends without changing anything.
    if (CDesignMouseEditor* editor = Editor())
        editor->ResetDragMode();
    // Clears the drag's frames from the screen, even when there is no editor.
    ShowFeedback({});
}
