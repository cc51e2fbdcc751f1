#pragma once
// Small pictures for the imaging tests.

#include "platform/gdi/PixelBuffer.h"

// A picture whose every pixel has its own colour: red x, green y, blue 7.
inline CPixelBuffer Gradient(int width, int height) {
    CPixelBuffer p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.SetPixel(x, y, RGB(BYTE(x), BYTE(y), 7));
    return p;
}
