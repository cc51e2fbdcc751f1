/*
 * Draws three bitmaps with GDI calls and registers them as resources while the library's static
 * objects are being built. Each picture is painted through a CImageDC that lives in an inner
 * block, so the DC is finished with the buffer before its depth is set to 24 bits. A single static
 * object then encodes the pictures as DIB bytes, keeps those bytes and registers them under their
 * ids.
 */
#include "common/res/GdiArtwork.h"

#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageDC.h"

namespace {

constexpr int kBandLength = 461, kBandThickness = 15, kCap = 10;
constexpr int kPortraitWidth = 286, kPortraitHeight = 354;

constexpr COLORREF kBand = RGB(206, 226, 248);
constexpr COLORREF kBandEdge = RGB(150, 184, 224);
constexpr COLORREF kCapColour = RGB(104, 144, 200);

}  // namespace

CPixelBuffer DrawRulerBand(bool horizontal) {
    CPixelBuffer band(kBandLength, kBandThickness);
    {
        CImageDC dc(band);
        dc.FillSolidRect(CRect(0, 0, kBandLength, kBandThickness), kBand);
        // The edge takes the last two rows, 13 and 14. The caps are filled afterwards and so cover
        // it at both ends.
        dc.FillSolidRect(CRect(0, kBandThickness - 2, kBandLength, kBandThickness), kBandEdge);
        dc.FillSolidRect(CRect(0, 0, kCap, kBandThickness), kCapColour);
        dc.FillSolidRect(CRect(kBandLength - kCap, 0, kBandLength, kBandThickness), kCapColour);
    }
    band.SetBitCount(24);
    if (horizontal)
        return band;
    CPixelBuffer standing(kBandThickness, kBandLength);
    standing.SetBitCount(24);
    // A quarter turn clockwise: the pixel at (x, y) goes to (14 - y, x). The left cap ends up at
    // the top, and the edge rows 13 and 14 become columns 1 and 0.
    for (int y = 0; y < kBandThickness; ++y)
        for (int x = 0; x < kBandLength; ++x)
            standing.SetPixel(kBandThickness - 1 - y, x, band.GetPixel(x, y));
    return standing;
}

CPixelBuffer DrawPortraitPlaceholder() {
    CPixelBuffer picture(kPortraitWidth, kPortraitHeight);
    {
        CImageDC dc(picture);
        dc.FillSolidRect(CRect(0, 0, kPortraitWidth, kPortraitHeight), RGB(232, 238, 244));
        // Without a pen the shapes get no outline, so neighbouring fills meet without a dark line
        // between them.
        dc.SelectStockObject(NULL_PEN);
        // Suit: shoulders down to the bottom edge.
        CBrush suit(RGB(52, 62, 84));
        dc.SelectObject(&suit);
        const CPoint body[] = {{28, 354}, {40, 268}, {92, 236}, {194, 236}, {246, 268}, {258, 354}};
        dc.Polygon(body, 6);
        // Shirt and tie in the opening of the jacket.
        CBrush shirt(RGB(250, 250, 250));
        dc.SelectObject(&shirt);
        const CPoint collar[] = {{112, 236}, {174, 236}, {143, 318}};
        dc.Polygon(collar, 3);
        CBrush tie(RGB(168, 36, 44));
        dc.SelectObject(&tie);
        const CPoint knot[] = {{134, 240}, {152, 240}, {156, 262}, {143, 318}, {130, 262}};
        dc.Polygon(knot, 5);
        // Neck and head.
        CBrush skin(RGB(236, 200, 170));
        dc.SelectObject(&skin);
        dc.Rectangle(124, 190, 162, 240);
        dc.Ellipse(92, 70, 194, 204);
        CBrush hair(RGB(60, 44, 36));
        dc.SelectObject(&hair);
        dc.Ellipse(90, 62, 196, 124);
        // The order matters: this ellipse is painted over the lower part of the hair from y 96
        // down, which leaves the hair as a cap above the face.
        dc.SelectObject(&skin);
        dc.Ellipse(100, 96, 186, 150);
    }
    picture.SetBitCount(24);
    return picture;
}

namespace {

// The bytes live as long as the program, as linked-in resources do.
struct ArtworkRegistrar {
    std::vector<BYTE> horizontal = EncodeDib(DrawRulerBand(true), 24);
    std::vector<BYTE> vertical = EncodeDib(DrawRulerBand(false), 24);
    std::vector<BYTE> portrait = EncodeDib(DrawPortraitPlaceholder(), 24);

    // The members above are encoded before this body runs. Ids are registered as decimal text,
    // such as "6000".
    ArtworkRegistrar() {
        RegisterResource("BITMAP", std::to_string(IDB_RULER_HORIZONTAL), horizontal);
        RegisterResource("BITMAP", std::to_string(IDB_RULER_VERTICAL), vertical);
        RegisterResource("BITMAP", std::to_string(IDB_DYNAMIC_IMAGE), portrait);
    }
};

// Building this object does the registering. Nothing refers to it by name, yet without it the
// three ids would not be registered.
const ArtworkRegistrar registrar;

}  // namespace
