#include "platform/gdi/PixelBuffer.h"

#include <algorithm>

CPixelBuffer::CPixelBuffer(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_bits(static_cast<std::size_t>(m_width) * m_height * 4, 0) {}

COLORREF CPixelBuffer::GetPixel(int x, int y) const {
    const BYTE* p = Row(y) + x * 4;
    return RGB(p[2], p[1], p[0]);
}

void CPixelBuffer::SetPixel(int x, int y, COLORREF colour) {
    BYTE* p = Row(y) + x * 4;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

void CPixelBuffer::Fill(COLORREF colour) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, colour);
}

BOOL DeleteObject(HBITMAP bitmap) {
    if (!bitmap)
        return FALSE;
    delete bitmap;
    return TRUE;
}
