#pragma once
// The bounding box of the pixels that differ from the background of a picture.

#include "platform/gdi/PixelBuffer.h"

inline CRect InkBox(const CPixelBuffer& p, COLORREF background) {
    CRect box(p.Width(), p.Height(), -1, -1);
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.GetPixel(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}
