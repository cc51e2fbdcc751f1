/*
 * Draws the shortcut bar's image strips and the workspace backgrounds from tables of coloured
 * boxes and two-colour fades, then encodes and registers them as resources. The strips become DIB
 * bytes and the backgrounds PNG bytes, held by one static registrar. LoadResourceBitmap goes the
 * other way, from registered bytes to a wxBitmap, so RegisterFrameArtwork has to run before a
 * strip drawn here can be loaded.
 */
#include "app/res/FrameArtwork.h"

#include <wx/image.h>

#include <string>
#include <vector>

#include "app/res/Resource.h"
#include "platform/core/Resources.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"

namespace {

// Width and height of one image; the box coordinates below are written for this size and do not
// scale with it.
constexpr int kImageSize = 32;
// Background of each image; a box in this colour painted over another looks like a hole, as in the
// stamp.
constexpr COLORREF kTile = RGB(236, 242, 250);
constexpr COLORREF kInk = RGB(40, 84, 150);
constexpr COLORREF kAccent = RGB(214, 120, 32);
constexpr COLORREF kGuide = RGB(200, 40, 40);

struct Box {
    int left, top, right, bottom;  // pixels of one 32-pixel image
    COLORREF colour;
};

// Without boxes an image is a plain tile, which keeps the images after it at their index.
struct Glyph {
    std::vector<Box> boxes;  // painted in order over the tile
};

// The tools page, in image-list order; images the page does not use stay plain tiles.
const std::vector<Glyph> kToolGlyphs = {
    {{{4, 6, 28, 18, RGB(120, 170, 230)}, {4, 18, 28, 26, RGB(90, 160, 80)}}},  // background
    {{{8, 6, 24, 10, kInk}, {8, 12, 24, 16, kInk}, {8, 18, 24, 22, kInk}, {8, 24, 24, 28, kInk}}},
    {},
    {},
    {{{6, 6, 26, 10, kInk}, {14, 10, 18, 27, kInk}}},                             // text
    {{{6, 6, 26, 10, kInk}, {14, 10, 18, 27, kInk}, {20, 22, 28, 27, kAccent}}},  // field
    {{{5, 7, 27, 25, kInk}, {8, 10, 24, 22, RGB(120, 170, 230)}}},                // picture
    {{{11, 5, 21, 15, kAccent}, {7, 17, 25, 28, kInk}}},                          // photo
    {{{6, 6, 8, 26, kInk},
      {10, 6, 11, 26, kInk},
      {13, 6, 16, 26, kInk},
      {18, 6, 19, 26, kInk},
      {21, 6, 22, 26, kInk},
      {24, 6, 26, 26, kInk}}},  // barcode
    {{{6, 6, 8, 22, kInk},
      {10, 6, 11, 22, kInk},
      {13, 6, 16, 22, kInk},
      {18, 6, 19, 22, kInk},
      {21, 6, 22, 22, kInk},
      {24, 6, 26, 22, kInk},
      {6, 24, 26, 27, kAccent}}},  // field barcode
    {},
    {},
    {},
    {{{5, 5, 27, 27, kGuide}, {8, 8, 24, 24, kTile}, {13, 13, 19, 19, kGuide}}},  // stamp
};

// The alignment page: a guide line and two objects placed against it.
const std::vector<Glyph> kAlignGlyphs = {
    {{{5, 4, 7, 28, kGuide}, {7, 8, 24, 14, kInk}, {7, 18, 18, 24, kInk}}},     // left
    {{{25, 4, 27, 28, kGuide}, {8, 8, 25, 14, kInk}, {14, 18, 25, 24, kInk}}},  // right
    {{{4, 5, 28, 7, kGuide}, {8, 7, 14, 24, kInk}, {18, 7, 24, 18, kInk}}},     // top
    {{{4, 25, 28, 27, kGuide}, {8, 8, 14, 25, kInk}, {18, 14, 24, 25, kInk}}},  // bottom
    {{{15, 4, 17, 28, kGuide}, {7, 8, 25, 14, kInk}, {10, 18, 22, 24, kInk}}},  // centre column
    {{{4, 15, 28, 17, kGuide}, {8, 7, 14, 25, kInk}, {18, 10, 24, 22, kInk}}},  // centre row
    {{{4, 4, 28, 28, kInk}, {7, 7, 25, 25, kTile}, {12, 12, 20, 20, kGuide}}},  // card centre
    {{{4, 10, 10, 22, kInk}, {13, 10, 19, 22, kInk}, {22, 10, 28, 22, kInk}}},  // horizontal
    {},
    {},
    {},
    {},
    {},
    {},
    {},
};

// Puts the images side by side in table order, so an image's index is its place in the table. The
// 14 tool images give a strip of 448 by 32 pixels.
CPixelBuffer DrawStrip(const std::vector<Glyph>& glyphs) {
    const int count = static_cast<int>(glyphs.size());
    CPixelBuffer strip(kImageSize * count, kImageSize);
    {
        // The inner block destroys the drawing context before the strip's bit count is changed.
        CImageDC dc(strip);
        for (int i = 0; i < count; ++i) {
            // Box coordinates count from the image's own left edge; image 2 starts at x 64.
            const int x = i * kImageSize;
            dc.FillSolidRect(CRect(x, 0, x + kImageSize, kImageSize), kTile);
            for (const Box& b : glyphs[i].boxes)
                dc.FillSolidRect(CRect(x + b.left, b.top, x + b.right, b.bottom), b.colour);
        }
    }
    strip.SetBitCount(24);
    return strip;
}

// A soft vertical gradient between two colours.
CPixelBuffer DrawWorkspace(COLORREF top, COLORREF bottom) {
    // Dividing by kHeight - 1 lets the last row reach the bottom colour exactly. From 214 to 160,
    // row 0 gives 214, row 128 gives 187 and row 255 gives 160.
    constexpr int kWidth = 64, kHeight = 256;
    CPixelBuffer picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Computed in int, so a channel that falls from top to bottom gives a negative step and
        // still mixes correctly before the cast to a byte.
        auto mix = [&](int a, int b) { return static_cast<BYTE>(a + (b - a) * y / (kHeight - 1)); };
        const COLORREF c =
            RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                mix(GetBValue(top), GetBValue(bottom)));
        for (int x = 0; x < kWidth; ++x)
            picture.SetPixel(x, y, c);
    }
    picture.SetBitCount(24);
    return picture;
}

std::vector<BYTE> Png(const CPixelBuffer& picture) {
    std::vector<BYTE> bytes;
    EncodePicture(picture, PictureFormat::Png, bytes);
    return bytes;
}

// The bytes live as long as the program, as linked-in resources do.
struct FrameArtworkRegistrar {
    // Members are initialised before the constructor's body runs, so all four pictures are encoded
    // when registration starts.
    std::vector<BYTE> tools = EncodeDib(DrawStrip(kToolGlyphs), 24);
    std::vector<BYTE> align = EncodeDib(DrawStrip(kAlignGlyphs), 24);
    std::vector<BYTE> blue = Png(DrawWorkspace(RGB(214, 228, 246), RGB(160, 190, 228)));
    std::vector<BYTE> grey = Png(DrawWorkspace(RGB(236, 236, 236), RGB(190, 192, 196)));

    FrameArtworkRegistrar() {
        // The key is the id in decimal text; LoadResourceBitmap builds its key the same way, and
        // the two must stay alike.
        RegisterResource("BITMAP", std::to_string(IDB_SHORTCUTS_TOOLS), tools);
        RegisterResource("BITMAP", std::to_string(IDB_SHORTCUTS_ALIGN), align);
        RegisterResource("PNG", std::to_string(IDR_WORKSPACE_BLUE), blue);
        RegisterResource("PNG", std::to_string(IDR_WORKSPACE_GREY), grey);
    }
};

}  // namespace

// The local static is constructed when control first reaches it, so a later call neither draws nor
// registers again.
void RegisterFrameArtwork() {
    // Drawn on first use: the PNG encoder needs wx's image handlers, which static
    // initialisation cannot count on.
    static const FrameArtworkRegistrar registrar;
}

wxBitmap LoadResourceBitmap(int id) {
    const auto bytes = FindResource("BITMAP", std::to_string(id));
    if (!bytes)
        return wxBitmap();
    std::string error;
    // Bytes that cannot be decoded give the same invalid bitmap as an unknown id; the error text
    // is not passed on.
    const std::optional<CPixelBuffer> picture = DecodeDib(*bytes, error);
    if (!picture)
        return wxBitmap();
    wxImage image(picture->Width(), picture->Height());
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            // A COLORREF keeps red in its lowest byte, so the channels are taken out one by one
            // for wxImage's red, green, blue order.
            const COLORREF c = picture->GetPixel(x, y);
            image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    return wxBitmap(image);
}
