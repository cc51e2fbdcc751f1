#include "app/properties/ColorPalette.h"

namespace {

constexpr int kGreys[kPaletteRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};

}  // namespace

COLORREF PaletteCellColor(int cell) {
    const int row = cell / kPaletteColumns;
    const int column = cell % kPaletteColumns;
    if (column == 0) {
        const int grey = kGreys[row];
        return RGB(grey, grey, grey);
    }
    const int k = (row / 6) * 108 + (column - 1) * 6 + row % 6;
    return RGB(51 * (k / 36), 51 * ((k / 6) % 6), 51 * (k % 6));
}

int PaletteCellAt(CPoint point) {
    if (point.x < 0 || point.y < 0 || point.y >= kPaletteGridHeight)
        return -1;
    if (point.x % kPaletteCellPitch == 0 || point.y % kPaletteCellPitch == 0)
        return -1;
    const int column = point.x / kPaletteCellPitch;
    if (column >= kPaletteColumns)
        return -1;
    return (point.y / kPaletteCellPitch) * kPaletteColumns + column;
}

CRect PaletteCellRect(int cell) {
    const int left = (cell % kPaletteColumns) * kPaletteCellPitch;
    const int top = (cell / kPaletteColumns) * kPaletteCellPitch;
    return CRect(left, top, left + kPaletteCellPitch, top + kPaletteCellPitch);
}

CString PaletteHexText(COLORREF color) {
    return CString::Format("#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

CPoint PalettePosition(const CRect& button, CSize screen) {
    CPoint at(button.left, button.bottom - 1);
    if (at.x > screen.cx - kPaletteWidth)
        at.x = screen.cx - kPaletteWidth;
    else if (at.x < 0)
        at.x = 0;
    if (at.y > screen.cy - kPaletteHeight)
        at.y -= kPaletteHeight;
    return at;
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
    if (screen == m_press)
        return;
    m_moved = true;
    if (!inside) {
        m_current = pixel;  // the eyedropper
        return;
    }
    int cell = -1;
    if (popupPoint.y < kPaletteGridHeight)
        cell = PaletteCellAt(popupPoint);
    else
        m_current = m_opening;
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
    if (m_moved)
        return m_current;
    return std::nullopt;
}
