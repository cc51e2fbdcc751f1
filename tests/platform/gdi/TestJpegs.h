#pragma once
// JPEGs for the tests: CMYK and YCCK ones as printers' software writes them, made with
// libjpeg itself, and colour noise that no encoder makes small.

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <vector>

#include "platform/core/WinTypes.h"

struct Ink {
    const char* name;
    BYTE c, m, y, k;
    COLORREF rgb;
};
// One 16 x 16 block each, so that no block mixes two colours.
inline constexpr Ink kInks[] = {
    {"white", 0, 0, 0, 0, RGB(255, 255, 255)},       {"cyan", 255, 0, 0, 0, RGB(0, 255, 255)},
    {"red", 0, 255, 255, 0, RGB(255, 0, 0)},         {"yellow", 0, 0, 255, 0, RGB(255, 255, 0)},
    {"black", 0, 0, 0, 255, RGB(0, 0, 0)},           {"grey", 0, 0, 0, 128, RGB(127, 127, 127)},
    {"dark blue", 255, 255, 0, 128, RGB(0, 0, 127)},
};
inline constexpr int kBlock = 16;

// A CMYK picture of the inks in the colour space asked for, with Adobe's marker and its
// inverted inks or, without the marker, with the inks as they are.
std::vector<BYTE> CmykJpeg(J_COLOR_SPACE space, bool adobe);

// Colour noise of the size, encoded as the program encodes JPEG.
std::vector<BYTE> NoiseJpeg(int width, int height);
