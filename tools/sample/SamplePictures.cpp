/*
 * Draws the holders' portraits and the company emblem from plain ellipses, polygons and lines.
 * CSketch maps a fixed logical view onto a picture three times too large in each direction, and
 * Result averages it down, which smooths the edges. Later shapes cover earlier ones, so the order
 * of the calls decides what is seen: a portrait goes from the hair behind to the face in front.
 */
#include "tools/sample/SamplePictures.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "platform/gdi/ImageDC.h"

namespace {

// The shapes are drawn without smoothing, at this many pixels a pixel, and averaged down.
constexpr int kOversample = 3;

// The part of the portrait's drawing the photo shows, in its logical units: head and
// shoulders filling a 3:4 frame.
const CRect kPortraitView(24, 28, 216, 284);

// A look's numbers index these lists, wrapped to their length, so a number past the end starts
// again from the first entry.
const COLORREF kBackgrounds[] = {RGB(86, 152, 220), RGB(246, 246, 246), RGB(208, 58, 52)};
const COLORREF kSkins[] = {RGB(250, 224, 200), RGB(241, 203, 170), RGB(224, 180, 140),
                           RGB(198, 150, 112)};
// The last entry is the grey that MakeLook picks by its index 3 for older holders; keep it in that
// place.
const COLORREF kHairs[] = {RGB(30, 26, 26), RGB(72, 46, 30), RGB(112, 76, 46), RGB(168, 166, 162)};
const COLORREF kShirts[] = {RGB(32, 46, 92),    RGB(62, 62, 68),  RGB(236, 236, 236),
                            RGB(150, 190, 230), RGB(122, 32, 44), RGB(42, 102, 72)};
constexpr COLORREF kCollar = RGB(250, 250, 250);
constexpr COLORREF kTie = RGB(150, 24, 36);
constexpr COLORREF kEye = RGB(36, 30, 30);
constexpr COLORREF kLips = RGB(190, 90, 90);
constexpr COLORREF kFrame = RGB(40, 40, 48);

// percent is expected in 0 to 100. Whole-number division rounds down: 250 made 8 percent darker is
// 250 * 92 / 100 = 230.
COLORREF Darker(COLORREF colour, int percent) {
    const auto part = [percent](int value) { return value * (100 - percent) / 100; };
    return RGB(part(GetRValue(colour)), part(GetGValue(colour)), part(GetBValue(colour)));
}

// The average of each square of kOversample pixels.
CPixelBuffer Reduce(const CPixelBuffer& large) {
    // CSketch makes its picture an exact multiple of kOversample, so the division drops no row or
    // column.
    CPixelBuffer small(large.Width() / kOversample, large.Height() / kOversample);
    constexpr int area = kOversample * kOversample;
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kOversample; ++dy)
                for (int dx = 0; dx < kOversample; ++dx) {
                    const COLORREF c = large.GetPixel(x * kOversample + dx, y * kOversample + dy);
                    r += GetRValue(c);
                    g += GetGValue(c);
                    b += GetBValue(c);
                }
            // Each sum is at most 9 * 255 = 2295, and the mean rounds down.
            small.SetPixel(x, y, RGB(r / area, g / area, b / area));
        }
    return small;
}

// A context over a picture of width x height pixels that shows the view, a rectangle in
// logical units, drawn oversampled.
class CSketch {
public:
    // For a 240 by 320 photo the picture is 720 by 960 and the view 192 by 256, which makes 3.75
    // large pixels to a unit both ways. A view of another shape than the picture would stretch the
    // drawing.
    CSketch(int width, int height, const CRect& view)
        : m_picture(width * kOversample, height * kOversample), m_dc(m_picture) {
        // The mode goes first: in GDI, extents take effect in a scalable mode and are ignored in
        // the default one.
        m_dc.SetMapMode(MM_ANISOTROPIC);
        m_dc.SetWindowOrg(view.TopLeft());
        m_dc.SetWindowExt(view.Width(), view.Height());
        m_dc.SetViewportExt(m_picture.Width(), m_picture.Height());
    }

    // Works on the picture itself, so it covers all of it whatever the view is.
    void Fill(COLORREF colour) { m_picture.Fill(colour); }
    void Ellipse(const CRect& box, COLORREF colour) {
        Solid(colour);
        m_dc.Ellipse(box);
    }
    void Polygon(const std::vector<CPoint>& corners, COLORREF colour) {
        Solid(colour);
        m_dc.Polygon(corners.data(), static_cast<int>(corners.size()));
    }
    // The width is in logical units like the corners, so strokes grow with the picture size.
    void Line(const std::vector<CPoint>& corners, COLORREF colour, int width) {
        CPen pen(PS_SOLID, width, colour);
        m_dc.SelectObject(&pen);
        m_dc.Polyline(corners.data(), static_cast<int>(corners.size()));
    }
    // The corner ellipse is half the box each way, so a 28 by 22 box becomes a rounded rectangle
    // with short straight sides, not an oval. The null brush leaves the eye inside visible.
    void Ring(const CRect& box, COLORREF colour, int width) {
        CPen pen(PS_SOLID, width, colour);
        m_dc.SelectObject(&pen);
        m_dc.SelectStockObject(NULL_BRUSH);
        m_dc.RoundRect(box, CPoint(box.Width() / 2, box.Height() / 2));
    }
    CPixelBuffer Result() const { return Reduce(m_picture); }

private:
    void Solid(COLORREF colour) {
        // Without a pen a shape is fill alone, with no outline around it.
        m_dc.SelectStockObject(NULL_PEN);
        CBrush brush(colour);
        m_dc.SelectObject(&brush);
    }

    // Must stay declared before m_dc, which is constructed on it and has to be destroyed first.
    CPixelBuffer m_picture;
    CImageDC m_dc;
};

// The neck comes first so that the shirt covers its lower end. Shirt and tie run past the view's
// lower edge at 284 and are cut off there.
void DrawShoulders(CSketch& sketch, const PortraitLook& look, COLORREF skin) {
    const COLORREF shirt = kShirts[look.shirt % std::size(kShirts)];
    sketch.Polygon({{98, 180}, {142, 180}, {146, 250}, {94, 250}}, Darker(skin, 8));
    sketch.Ellipse(CRect(4, 236, 236, 430), shirt);
    // Men get a pale collar with a tie over it; for women the same shape takes the neck's colour
    // and reads as an open neckline.
    sketch.Polygon({{94, 240}, {120, 282}, {146, 240}, {136, 236}, {120, 262}, {104, 236}},
                   look.female ? Darker(skin, 8) : kCollar);
    if (!look.female)
        sketch.Polygon({{114, 256}, {126, 256}, {131, 300}, {120, 314}, {109, 300}}, kTie);
}

// Has to run before shoulders and head, which cover the middle of it. Style 2 leaves long hair at
// the sides, style 3 a bun above the head; 0 and 1 draw nothing here.
void DrawHairBehind(CSketch& sketch, const PortraitLook& look, COLORREF hair) {
    if (look.hairStyle == 2)
        sketch.Ellipse(CRect(58, 56, 182, 262), hair);
    if (look.hairStyle == 3)
        sketch.Ellipse(CRect(98, 30, 142, 72), hair);
}

void DrawHead(CSketch& sketch, const PortraitLook& look, COLORREF skin, COLORREF hair) {
    sketch.Ellipse(CRect(66, 118, 84, 152), Darker(skin, 6));
    sketch.Ellipse(CRect(156, 118, 174, 152), Darker(skin, 6));
    sketch.Ellipse(CRect(74, 62, 166, 202), skin);
    // The hair is a cap over the top of the head with the forehead cut out of it.
    sketch.Ellipse(CRect(70, 54, 170, 140), hair);
    if (look.hairStyle == 1)
        sketch.Polygon({{84, 104}, {152, 84}, {160, 118}, {120, 100}, {90, 118}}, hair);
    // This skin ellipse starts at y = 96, below the cap's top at 54, and so leaves a band of hair
    // above the forehead.
    sketch.Ellipse(CRect(82, 96, 158, 200), skin);
    // The parting of style 1 is drawn after the cut-out, which would otherwise cover it.
    if (look.hairStyle == 1)
        sketch.Polygon({{82, 120}, {84, 96}, {150, 90}, {112, 104}}, hair);
}

void DrawFace(CSketch& sketch, const PortraitLook& look, COLORREF skin, COLORREF hair) {
    // The eye centres lie 20 units either side of the face's middle at x = 120; the lenses below
    // are centred on the same two values.
    for (const int x : {100, 140}) {
        sketch.Line({{x - 11, 124}, {x - 2, 121}, {x + 9, 123}}, Darker(hair, 10), 3);
        sketch.Ellipse(CRect(x - 6, 131, x + 6, 140), kEye);
    }
    sketch.Line({{121, 142}, {117, 162}, {124, 164}}, Darker(skin, 22), 2);
    sketch.Polygon({{106, 176}, {120, 182}, {134, 176}, {120, 186}}, kLips);
    if (!look.glasses)
        return;
    sketch.Ring(CRect(86, 124, 114, 146), kFrame, 3);
    sketch.Ring(CRect(126, 124, 154, 146), kFrame, 3);
    // The bridge joins the inner edges of the two lenses, 114 and 126.
    sketch.Line({{114, 133}, {126, 133}}, kFrame, 3);
}

}  // namespace

CPixelBuffer DrawPortrait(const PortraitLook& look, int width, int height) {
    CSketch sketch(width, height, kPortraitView);
    // The remainder keeps the index inside the list: with four skins, 4 gives the first again.
    const COLORREF skin = kSkins[look.skin % std::size(kSkins)];
    const COLORREF hair = kHairs[look.hair % std::size(kHairs)];
    sketch.Fill(kBackgrounds[look.background % std::size(kBackgrounds)]);
    DrawHairBehind(sketch, look, hair);
    DrawShoulders(sketch, look, skin);
    DrawHead(sketch, look, skin, hair);
    DrawFace(sketch, look, skin, hair);
    return sketch.Result();
}

// The design is laid out in a 200 by 200 view, so size changes the resolution and not the layout.
CPixelBuffer DrawEmblem(int size) {
    CSketch sketch(size, size, CRect(0, 0, 200, 200));
    sketch.Fill(RGB(255, 255, 255));
    // Each disc covers the middle of the one before, which leaves a blue ring 18 units wide and a
    // white one of 8.
    sketch.Ellipse(CRect(4, 4, 196, 196), RGB(24, 70, 150));
    sketch.Ellipse(CRect(22, 22, 178, 178), RGB(255, 255, 255));
    sketch.Ellipse(CRect(30, 30, 170, 170), RGB(40, 100, 190));
    std::vector<CPoint> star;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, y growing downwards. Tips and notches
        // alternate: the first corner is (100, 42), the second (115, 84).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? 62 : 25;
        // The centre is at y = 104, not 100, because a star reaches further up than down: it spans
        // 42 to 154, nearly even about the discs' middle.
        star.emplace_back(100 + static_cast<int>(std::lround(radius * std::cos(angle))),
                          104 + static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    sketch.Polygon(star, RGB(250, 196, 40));
    return sketch.Result();
}
