#pragma once
// The colour picker's palette without its window: the grid of 12 greys and 216
// colours, where the popup opens, and the choice the pointer makes while it is open.

#include <optional>

#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

inline constexpr int kPaletteWidth = 191;
inline constexpr int kPaletteHeight = 150;
inline constexpr int kPaletteColumns = 19;
inline constexpr int kPaletteRows = 12;
inline constexpr int kPaletteCellPitch = 10;
inline constexpr int kPaletteGridHeight = kPaletteRows * kPaletteCellPitch;

// The colour of cell r * 19 + c.
COLORREF PaletteCellColor(int cell);
// The cell at a point of the popup's window (its border included), -1 on a grid line
// or off the grid.
int PaletteCellAt(CPoint point);
CRect PaletteCellRect(int cell);
// "#RRGGBB".
CString PaletteHexText(COLORREF color);
// The popup's top-left corner for a picker of that window rectangle on that screen.
CPoint PalettePosition(const CRect& button, CSize screen);

// The eyedropper cursor, 16 x 16 with its hot spot at the bottom-left pixel, as X
// bitmaps (least significant bit first): bits set where the cursor is black, mask set
// where it is drawn at all.
struct EyedropperCursorBits {
    unsigned char bits[32];
    unsigned char mask[32];
};
EyedropperCursorBits MakeEyedropperCursorBits();
inline constexpr int kEyedropperHotSpotX = 0;
inline constexpr int kEyedropperHotSpotY = 15;

class CColorPalette {
public:
    void Open(COLORREF color);
    // A press at that screen point; fromPicker: the press that opened the popup.
    void Press(CPoint screen, bool fromPicker);
    // The pointer at that screen point. inside: over the popup, at popupPoint of its
    // window; pixel: the screen's colour there, taken when the pointer is outside.
    void Move(CPoint screen, bool inside, CPoint popupPoint, COLORREF pixel);
    // A release: the colour it commits, if any.
    std::optional<COLORREF> Release(CPoint screen) const;
    // The popup lost the pointer or its window was deactivated: it closes, committing
    // what the pointer picked only when it moved.
    std::optional<COLORREF> Deactivate() const;

    COLORREF Current() const { return m_current; }
    COLORREF Opening() const { return m_opening; }
    int Highlighted() const { return m_highlighted; }
    bool Moved() const { return m_moved; }
    // The eyedropper shows while the pointer is outside the popup.
    bool Eyedropper() const { return m_eyedropper; }

private:
    COLORREF m_current = 0;
    COLORREF m_opening = 0;
    int m_highlighted = -1;
    CPoint m_press;
    bool m_pressFromPicker = false;
    bool m_moved = false;
    bool m_eyedropper = false;
};
