/*
 * Draws a colour well that works as a button and runs the popup palette it opens. A press on the
 * well creates the popup, hands it the pointer and forwards that same press. From then on the
 * popup turns its mouse events into screen points for a CColorPalette, which decides what is
 * picked. The result comes back through OnPaletteChoice or OnPaletteMore; both close the popup
 * before they store a colour and queue the click. The palette state is static, so it outlives each
 * popup, while the popup window itself is made anew for each opening.
 */
#include "app/properties/ColorPicker.h"

#include <wx/toplevel.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

#include "app/properties/ColorPalette.h"
#include "platform/ui/PromptService.h"

namespace {

constexpr int kDeactivationDelayMs = 150;

wxColour ToWx(COLORREF c) {
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromWx(const wxColour& c) {
    return RGB(c.Red(), c.Green(), c.Blue());
}

COLORREF ButtonFace() {
    return FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

// The colour the screen shows at a point: what the eyedropper takes.
COLORREF ScreenPixel(wxPoint at) {
    // The pixel is copied from the screen into a one-pixel bitmap and read back from there.
    wxBitmap pixel(1, 1);
    wxMemoryDC memory(pixel);
    wxScreenDC screen;
    memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
    wxColour colour;
    memory.GetPixel(0, 0, &colour);
    return FromWx(colour);
}

constexpr int kMoreButtonId = 100;

// Both statics are built at the first call, when the toolkit is already running, and in this order
// because the cursor is made from the planes.
const wxCursor& EyedropperCursor() {
    static const EyedropperCursorBits planes = MakeEyedropperCursorBits();
    static const wxCursor cursor(reinterpret_cast<const char*>(planes.bits), 16, 16,
                                 kEyedropperHotSpotX, kEyedropperHotSpotY,
                                 reinterpret_cast<const char*>(planes.mask));
    return cursor;
}

}  // namespace

// The palette popup: it holds the pointer while open, so that a press anywhere ends it.
class CPalettePopup : public wxPopupWindow {
public:
    // The client area is 189 x 148; the simple border adds one pixel on each side, which gives the
    // 191 x 150 window that the palette's coordinates count in.
    CPalettePopup(CColorPicker* owner, COLORREF color)
        : wxPopupWindow(owner, wxBORDER_SIMPLE), m_owner(owner) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(kPaletteWidth - 2, kPaletteHeight - 2);
        m_palette.Open(color);
        // Client y 125 is window y 126, so the button lies in the strip below the 120-pixel grid.
        m_more = new wxButton(this, kMoreButtonId, "...", wxPoint(166, 125), wxSize(16, 16),
                              wxBU_EXACTFIT);
        m_more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_owner->OnPaletteMore(); });
        Bind(wxEVT_PAINT, &CPalettePopup::OnPaint, this);
        Bind(wxEVT_MOTION, &CPalettePopup::OnMotion, this);
        Bind(wxEVT_LEFT_DOWN, &CPalettePopup::OnLeftDown, this);
        Bind(wxEVT_LEFT_UP, &CPalettePopup::OnLeftUp, this);
        // wxWidgets requires a window that captures the mouse to handle the loss of it; here the
        // loss ends the popup like a deactivation.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Deactivated(); });
    }

    void Press(wxPoint screen, bool fromPicker) {
        m_palette.Press(CPoint(screen.x, screen.y), fromPicker);
        Refresh();
    }
    // OnMotion calls this on every move outside the button, and the test keeps the capture from
    // being taken twice: each CaptureMouse needs its own ReleaseMouse.
    void Capture() {
        if (!HasCapture())
            CaptureMouse();
    }
    void Release() {
        if (HasCapture())
            ReleaseMouse();
    }
    // The pointer handed over leads into a local, so the owner may use it only during the call.
    // This popup still exists when the call returns, because ClosePalette only schedules its
    // destruction.
    void Deactivated() {
        const std::optional<COLORREF> chosen = m_palette.Deactivate();
        m_owner->OnPaletteChoice(chosen ? &*chosen : nullptr);
    }
    const CColorPalette& Palette() const { return m_palette; }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // Client coordinates lie one pixel inside the window's, where the cells are laid.
        dc.SetDeviceOrigin(-1, -1);
        dc.SetPen(*wxBLACK_PEN);
        // Lines at x = 9, 19, up to 179 part the 19 columns; the horizontal ones end at y = 119,
        // the grid's last row of pixels. Each cell fills the 9 x 9 pixels between them.
        for (int k = 0; k <= 17; ++k)
            dc.DrawLine(10 * k + 9, 0, 10 * k + 9, kPaletteGridHeight);
        for (int k = 0; k <= 11; ++k)
            dc.DrawLine(0, 10 * k + 9, kPaletteWidth, 10 * k + 9);
        dc.SetPen(*wxTRANSPARENT_PEN);
        for (int cell = 0; cell < kPaletteColumns * kPaletteRows; ++cell) {
            const CRect r = PaletteCellRect(cell);
            dc.SetBrush(wxBrush(ToWx(PaletteCellColor(cell))));
            dc.DrawRectangle(r.left, r.top, 9, 9);
        }
        // Drawn after all the cells, so that no neighbouring cell paints over the dotted frame.
        if (const int cell = m_palette.Highlighted(); cell >= 0) {
            const CRect r = PaletteCellRect(cell);
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(192, 192, 192)));
        dc.DrawRectangle(0, kPaletteGridHeight, kPaletteWidth, kPaletteHeight - kPaletteGridHeight);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(ToWx(m_palette.Current())));
        dc.DrawRectangle(4, 124, 37, 20);
        dc.SetFont(wxFont(wxFontInfo(9).FaceName(wxString::FromUTF8("黑体"))));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(PaletteHexText(m_palette.Current()), 80, 127);
    }
    // With the pointer captured, moves arrive from outside the popup too, which lets the
    // eyedropper follow it over the whole screen. The point for the palette counts from the
    // window's corner, border included: a window at (200, 100) and a pointer at (215, 130) give
    // (15, 30). The screen is read only when the pointer is outside.
    void OnMotion(wxMouseEvent& event) {
        const wxPoint screen = ClientToScreen(event.GetPosition());
        const wxRect window = GetScreenRect();
        const bool inside = window.Contains(screen);
        const CPoint popupPoint(screen.x - window.x, screen.y - window.y);
        m_palette.Move(CPoint(screen.x, screen.y), inside, popupPoint,
                       inside ? 0 : ScreenPixel(screen));
        SetCursor(m_palette.Eyedropper() ? EyedropperCursor() : *wxSTANDARD_CURSOR);
        // The "..." button can be clicked only once the popup lets the pointer go.
        if (inside && m_more->GetScreenRect().Contains(screen))
            Release();
        else
            Capture();
        Refresh();
    }
    void OnLeftDown(wxMouseEvent& event) { Press(ClientToScreen(event.GetPosition()), false); }
    // Without a colour from the palette the popup stays open, so the release of the opening press
    // need not end it.
    void OnLeftUp(wxMouseEvent& event) {
        const wxPoint screen = ClientToScreen(event.GetPosition());
        if (const std::optional<COLORREF> chosen = m_palette.Release(CPoint(screen.x, screen.y)))
            m_owner->OnPaletteChoice(&*chosen);
    }

    // One popup at a time, and the cell hovered last stays highlighted at the next opening.
    static inline CColorPalette m_palette;
    CColorPicker* m_owner;
    wxButton* m_more;
};

// The well shows the button face colour until a page sets another one.
CColorPicker::CColorPicker(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxWANTS_CHARS),
      m_crColor(ButtonFace()) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorPicker::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorPicker::OnLeftDown, this);
    m_deactivation.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        // The timer is not stopped when the palette closes, so the popup is tested again here.
        // Without a top-level window the cast gives null, which counts as inactive.
        auto* top = wxDynamicCast(m_pWatchedTop, wxTopLevelWindow);
        if (m_pPopup && !(top && top->IsActive()))
            m_pPopup->Deactivated();
    });
}

// The top-level window can outlive this control, so its handler must be unbound here, which
// ClosePalette does.
CColorPicker::~CColorPicker() {
    m_deactivation.Stop();
    ClosePalette();
}

// The colour is stored before the event is queued, so a handler that calls GetColor finds the new
// one. The handler runs later from the event loop, and QueueEvent takes over the event object.
void CColorPicker::SetColor(COLORREF color) {
    SetColorQuiet(color);
    auto* click = new wxCommandEvent(wxEVT_BUTTON, GetId());
    click->SetEventObject(this);
    QueueEvent(click);
}

void CColorPicker::SetColorQuiet(COLORREF color) {
    m_crColor = color;
    Refresh();
}

void CColorPicker::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour face = ToWx(ButtonFace());
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    // The raised edge is left out while the palette is open, so the button looks pressed.
    if (!m_pPopup) {
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(0, 0, size.x - 1, 0);
        dc.DrawLine(0, 0, 0, size.y - 1);
        dc.SetPen(wxPen(shadow));
        dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
        dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
    }
    // At the default 60 x 22 the well covers x 3 to 56 and y 3 to 18, and the notch x 51 to 56 and
    // y 15 to 18. The white lines below stop short to leave that corner free.
    const wxRect well(3, 3, size.x - 6, size.y - 6);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWx(m_crColor)));
    dc.DrawRectangle(well);
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(well.x - 1, well.y - 1, well.GetRight() + 1, well.y - 1);
    dc.DrawLine(well.x - 1, well.y - 1, well.x - 1, well.GetBottom() + 1);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(well.x - 1, well.GetBottom() + 1, well.GetRight() - 5, well.GetBottom() + 1);
    dc.DrawLine(well.GetRight() + 1, well.y, well.GetRight() + 1, well.GetBottom() - 2);
    // The drop-down notch in the bottom-right corner.
    const wxRect notch(well.GetRight() - 5, well.GetBottom() - 3, 6, 4);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(notch);
    dc.SetPen(*wxBLACK_PEN);
    // DrawLine leaves out its end point, so the rows are 5, 3 and 1 pixels wide: a triangle
    // pointing down.
    for (int row = 0; row < 3; ++row)
        dc.DrawLine(notch.x + row, notch.y + row + 1, notch.x + 5 - row, notch.y + row + 1);
}

void CColorPicker::OnLeftDown(wxMouseEvent& event) {
    const wxPoint screen = ClientToScreen(event.GetPosition());
    if (ShowPalette())
        m_pPopup->Press(screen, true);
    Refresh();
}

// An open popup is reused; only a new one is placed and has the activation handler bound, so each
// Bind is matched by the one Unbind in ClosePalette.
BOOL CColorPicker::ShowPalette() {
    if (!m_pPopup) {
        const int display = wxDisplay::GetFromWindow(this);
        const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetGeometry();
        const wxRect button = GetScreenRect();
        const CPoint at = PalettePosition(
            CRect(button.x, button.y, button.x + button.width, button.y + button.height),
            CSize(screen.width, screen.height));
        m_pPopup = new CPalettePopup(this, m_crColor);
        // With a zero size Position opens the popup at the point itself, and moves it only where
        // it would not fit on the screen.
        m_pPopup->Position(wxPoint(at.x, at.y), wxSize(0, 0));
        m_pWatchedTop = wxGetTopLevelParent(this);
        if (m_pWatchedTop)
            m_pWatchedTop->Bind(wxEVT_ACTIVATE, &CColorPicker::OnTopLevelActivate, this);
    }
    m_pPopup->Show();
    m_pPopup->Capture();
    return TRUE;
}

wxRect CColorPicker::PaletteScreenRect() const {
    return m_pPopup ? m_pPopup->GetScreenRect() : wxRect();
}

// Can be called when nothing is open. The member is cleared before the popup is released and
// hidden, so an event raised by either step finds the palette closed and does not close it again.
void CColorPicker::ClosePalette() {
    if (!m_pPopup)
        return;
    if (m_pWatchedTop)
        m_pWatchedTop->Unbind(wxEVT_ACTIVATE, &CColorPicker::OnTopLevelActivate, this);
    m_pWatchedTop = nullptr;
    CPalettePopup* popup = m_pPopup;
    m_pPopup = nullptr;
    popup->Release();
    popup->Hide();
    // The popup may be inside one of its own handlers.
    wxTheApp->ScheduleForDestruction(popup);
    Refresh();
}

void CColorPicker::OnTopLevelActivate(wxActivateEvent& event) {
    // Skipped so that the window's other activation handlers still run.
    event.Skip();
    if (!event.GetActive() && m_pPopup)
        m_deactivation.StartOnce(kDeactivationDelayMs);
}

// Null, or the colour already shown, closes the palette without a click to the parent.
void CColorPicker::OnPaletteChoice(const COLORREF* chosen) {
    ClosePalette();
    if (chosen && *chosen != m_crColor)
        SetColor(*chosen);
}

// The palette closes first, as the dialog needs the pointer that the popup may hold. Any colour
// accepted there is announced, even an unchanged one.
void CColorPicker::OnPaletteMore() {
    ClosePalette();
    COLORREF chosen = 0;
    // The dialog opens without the current colour, as the palette's "..." always did.
    if (Prompts().ChooseColour(0, chosen))
        SetColor(chosen);
}
