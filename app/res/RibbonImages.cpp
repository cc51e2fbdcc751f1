/*
 * Computes each button picture pixel by pixel: the category selects the tile colour, the button
 * selects the white mark, and the alpha channel rounds the corners.
 */
#include "app/res/RibbonImages.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct SRgb {
    unsigned char r, g, b;
};

constexpr SRgb kTiles[] = {{0x2E, 0x6D, 0xB4}, {0x3A, 0x8F, 0x5C}, {0xC0, 0x6A, 0x1E},
                           {0x8E, 0x44, 0xAD}, {0x1F, 0x8A, 0x99}, {0xB0, 0x3A, 0x48}};

// Whether the point (x, y), in tile units from 0 to 1, lies on mark `kind`.
bool OnMark(int kind, double x, double y) {
    // Marks repeat after four buttons, so buttons 1 and 5 both get the disc.
    switch (kind % 4) {
        case 0:  // lines of text
            // Within the limits the remainder leaves bands at y 0.25 to 0.3, 0.4 to 0.5 and 0.6 to
            // 0.7.
            return x > 0.25 && x < 0.75 && std::fmod(y * 5.0, 1.0) < 0.5 && y > 0.25 && y < 0.75;
        case 1:  // a disc
            return std::hypot(x - 0.5, y - 0.5) < 0.24;
        case 2:  // a frame
            return std::abs(x - 0.5) < 0.26 && std::abs(y - 0.5) < 0.26 &&
                   (std::abs(x - 0.5) > 0.14 || std::abs(y - 0.5) > 0.14);
        default:  // a triangle
            return y > 0.28 && y < 0.72 && std::abs(x - 0.5) < (y - 0.28) * 0.6;
    }
}

}  // namespace

wxBitmap RibbonGlyph(int category, int button, int size) {
    wxImage image(size, size);
    image.InitAlpha();
    // Six colours, so category 6 takes the first one again.
    const SRgb tile = kTiles[category % std::size(kTiles)];
    // Corner radius. At size 32 it is 6.4: pixel (0, 0) has dx and dy 5.9, a distance of about
    // 8.3, and turns transparent.
    const double corner = size / 5.0;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Outside the rounded corners the picture is transparent.
            const double dx = std::max({corner - px - 0.5, px + 0.5 - (size - corner), 0.0});
            const double dy = std::max({corner - py - 0.5, py + 0.5 - (size - corner), 0.0});
            const bool inside = std::hypot(dx, dy) <= corner;
            // Adding 0.5 samples the pixel's centre.
            const bool mark = OnMark(button, (px + 0.5) / size, (py + 0.5) / size);
            if (mark)
                image.SetRGB(px, py, 0xFF, 0xFF, 0xFF);
            else
                image.SetRGB(px, py, tile.r, tile.g, tile.b);
            image.SetAlpha(px, py, inside ? 0xFF : 0);
        }
    return wxBitmap(image);
}
