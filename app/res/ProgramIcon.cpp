/*
 * Paints the icon from boxes given as fractions of its size, so one table serves any size; pixels
 * outside the boxes stay transparent.
 */
#include "app/res/ProgramIcon.h"

namespace {

struct Box {
    double left, top, right, bottom;  // fractions of the icon's size
    unsigned char r, g, b;
};

// Painted in order, later boxes over earlier ones.
constexpr Box kShapes[] = {
    {0.06, 0.20, 0.94, 0.80, 0x1F, 0x5F, 0xA8},  // card
    {0.06, 0.20, 0.94, 0.30, 0x15, 0x45, 0x7D},  // header band
    {0.14, 0.38, 0.40, 0.72, 0xF2, 0xF2, 0xF2},  // photo
    {0.48, 0.42, 0.86, 0.47, 0xFF, 0xFF, 0xFF},  // text lines
    {0.48, 0.54, 0.80, 0.59, 0xFF, 0xFF, 0xFF}, {0.48, 0.66, 0.70, 0.71, 0xFF, 0xFF, 0xFF},
};

}  // namespace

wxImage ProgramIconImage(int size) {
    wxImage image(size, size, true);
    image.InitAlpha();
    // InitAlpha starts out opaque, so the alpha is cleared here and only painted pixels become
    // visible.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, 0);
    for (const Box& box : kShapes) {
        // The cast cuts off the fraction: at size 32 the card's edges 1.92 and 30.08 become 1 and
        // 30, filling columns 1 to 29.
        const int left = static_cast<int>(box.left * size),
                  right = static_cast<int>(box.right * size);
        const int top = static_cast<int>(box.top * size),
                  bottom = static_cast<int>(box.bottom * size);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                image.SetRGB(x, y, box.r, box.g, box.b);
                image.SetAlpha(x, y, 255);
            }
    }
    return image;
}
