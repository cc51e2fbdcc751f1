#pragma once
// The colour button of the property pages: a colour well with a drop-down mark that
// opens the palette popup below itself; a chosen colour is announced to the parent as
// a button click with the picker's id.

#include <wx/control.h>
#include <wx/timer.h>

#include <memory>

#include "platform/core/WinTypes.h"

class CPalettePopup;

class CColorPicker : public wxControl {
public:
    CColorPicker(wxWindow* parent, wxWindowID id, const wxSize& size = wxSize(60, 22));
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_crColor; }
    // Stores the colour, repaints and then tells the parent (a queued click).
    void SetColor(COLORREF color);
    // Stores the colour and repaints, telling nobody: what loading a page uses.
    void SetColorQuiet(COLORREF color);

    BOOL ShowPalette();
    void ClosePalette();
    bool IsPaletteOpen() const { return m_pPopup != nullptr; }
    // Where the open popup stands on the screen; empty when closed.
    wxRect PaletteScreenRect() const;

    // The popup's ends: a committed colour, or none.
    void OnPaletteChoice(const COLORREF* chosen);
    // The "..." button: the system colour dialog.
    void OnPaletteMore();

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnTopLevelActivate(wxActivateEvent& event);

    COLORREF m_crColor;
    CPalettePopup* m_pPopup = nullptr;
    wxWindow* m_pWatchedTop = nullptr;
    // The popup's own pointer grab deactivates the window for a moment: only a window
    // still inactive when this runs out closes the popup.
    wxTimer m_deactivation;
};
