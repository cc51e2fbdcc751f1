/*
 * Holds the colour popup's geometry, its cell colours, the eyedropper cursor's bitmaps and the
 * mouse tracking that picks a colour. Cells are numbered row by row from 0, and -1 stands for no
 * cell. Open sets the starting colour, Press notes where the button went down, and Move updates
 * the current colour. Release and Deactivate then return that colour or nothing, depending largely
 * on whether the mouse has moved since the press.
 */
#include "app/properties/ColorPalette.h"

#include <cstdint>

namespace {

constexpr int kGreys[kPaletteRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};

// The cursor's rows as a monochrome cursor's planes, highest bit the leftmost pixel: a
// pixel shows where the AND plane is 0, white where the XOR plane is 1.
struct CursorRow {
    std::uint16_t andMask;
    std::uint16_t xorMask;
};
constexpr CursorRow kEyedropperRows[16] = {
    {0xFFF1, 0x0000}, {0xFFE0, 0x000C}, {0xFFC0, 0x0008}, {0xFF00, 0x0010},
    {0xFF81, 0x0000}, {0xFF03, 0x0040}, {0xFE07, 0x00E0}, {0xFC17, 0x01C0},
    {0xF83F, 0x0380}, {0xF07F, 0x0700}, {0xE0FF, 0x0E00}, {0xC1FF, 0x1C00},
    {0x83FF, 0x3800}, {0x87FF, 0x3000}, {0x0FFF, 0x4000}, {0x3FFF, 0x0000},
};

}  // namespace

COLORREF PaletteCellColor(int cell) {
    const int row = cell / kPaletteColumns;
    const int column = cell % kPaletteColumns;
    if (column == 0) {
        const int grey = kGreys[row];
        return RGB(grey, grey, grey);
    }
    // The first column holds greys; the others hold a colour cube with six levels per channel, in
    // steps of 51. Rows 6 and up continue 108 colours further on. Row 7, column 2 gives k = 108 +
    // 6 + 1 = 115, hence RGB(153, 51, 51).
    const int k = (row / 6) * 108 + (column - 1) * 6 + row % 6;
    return RGB(51 * (k / 36), 51 * ((k / 6) % 6), 51 * (k % 6));
}

int PaletteCellAt(CPoint point) {
    if (point.x < 0 || point.y < 0 || point.y >= kPaletteGridHeight)
        return -1;
    // Pixels at a multiple of the pitch are the lines between cells and belong to none.
    if (point.x % kPaletteCellPitch == 0 || point.y % kPaletteCellPitch == 0)
        return -1;
    const int column = point.x / kPaletteCellPitch;
    if (column >= kPaletteColumns)
        return -1;
    return (point.y / kPaletteCellPitch) * kPaletteColumns + column;
}

CRect PaletteCellRect(int cell) {
    // The rectangle begins on the cell's left and top lines, which PaletteCellAt does not count as
    // part of the cell.
    const int left = (cell % kPaletteColumns) * kPaletteCellPitch;
    const int top = (cell / kPaletteColumns) * kPaletteCellPitch;
    return CRect(left, top, left + kPaletteCellPitch, top + kPaletteCellPitch);
}

CString PaletteHexText(COLORREF color) {
    return CString::Format("#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

CPoint PalettePosition(const CRect& button, CSize screen) {
    // The popup overlaps the button's bottom edge by one pixel.
    CPoint at(button.left, button.bottom - 1);
    if (at.x > screen.cx - kPaletteWidth)
        at.x = screen.cx - kPaletteWidth;
    else if (at.x < 0)
        at.x = 0;
    if (at.y > screen.cy - kPaletteHeight)
        at.y -= kPaletteHeight;
    return at;
}

EyedropperCursorBits MakeEyedropperCursorBits() {
    EyedropperCursorBits out{};
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            // The source rows keep the leftmost pixel in the highest bit, while the output keeps
            // it in the lowest bit of the first of two bytes. Column 9 of row 1 is read from bit 6
            // and written to byte 3 as flag 2.
            const int bit = 15 - column;
            const bool shown = ((kEyedropperRows[row].andMask >> bit) & 1) == 0;
            const bool white = ((kEyedropperRows[row].xorMask >> bit) & 1) != 0;
            const int index = row * 2 + column / 8;
            const auto flag = static_cast<unsigned char>(1u << (column % 8));
            if (shown)
                out.mask[index] |= flag;
            // A black pixel is set in both planes, a white one in the mask alone.
            if (shown && !white)
                out.bits[index] |= flag;
        }
    }
    return out;
}

void CColorPalette::Open(COLORREF color) {
    m_current = m_opening = color;
    m_moved = false;
}

void CColorPalette::Press(CPoint screen, bool fromPicker) {
    m_press = screen;
    m_pressFromPicker = fromPicker;
    m_moved = false;
}

void CColorPalette::Move(CPoint screen, bool inside, CPoint popupPoint, COLORREF pixel) {
    // Until the pointer leaves the press position nothing counts as moved, so a plain click does
    // not change the colour.
    if (screen == m_press) {
        m_eyedropper = true;
        return;
    }
    m_moved = true;
    // Only the bottom strip shows the arrow.
    m_eyedropper = !inside || popupPoint.y < kPaletteGridHeight;
    if (!inside) {
        m_current = pixel;  // the eyedropper
        return;
    }
    int cell = -1;
    if (popupPoint.y < kPaletteGridHeight)
        cell = PaletteCellAt(popupPoint);
    else
        m_current = m_opening;
    // On a grid line the cell is -1 and the current colour stays. On the bottom strip it is also
    // -1, but the opening colour has just been restored.
    if (cell != m_highlighted && cell != -1)
        m_current = PaletteCellColor(cell);
    m_highlighted = cell;
}

std::optional<COLORREF> CColorPalette::Release(CPoint screen) const {
    // The release of the press that opened the popup leaves it open.
    if (m_moved || (!m_pressFromPicker && screen == m_press))
        return m_current;
    return std::nullopt;
}

std::optional<COLORREF> CColorPalette::Deactivate() const {
    // Losing activation keeps a colour reached by moving; without movement there is none to apply.
    if (m_moved)
        return m_current;
    return std::nullopt;
}
