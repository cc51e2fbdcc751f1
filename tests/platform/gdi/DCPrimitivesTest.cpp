// Pixels of the GDI primitives on a picture in memory (no display).
#include <gtest/gtest.h>

#include <set>

#include "platform/gdi/ImageDC.h"

namespace {

// Draws lines, shapes, fills and clipped areas into small pictures in memory and compares the
// pixels with hand-worked positions and counts. A drawing test starts from a fresh white Canvas,
// selects pens, brushes or a region into its context, draws, and reads the pixels back through At
// and Count. Because a selection stays in force until the next one, later steps of a test build on
// earlier ones. The mapping test draws nothing and checks coordinates alone; the last test counts
// the addresses that repeated selections hand back.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Canvas {
    CImageDC dc{40, 40};
    Canvas() { dc.FillSolidRect(CRect(0, 0, 40, 40), kWhite); }
    COLORREF At(int x, int y) { return dc.Pixels().GetPixel(x, y); }
    // Matches the colour exactly, so a blended edge pixel would count for neither colour and break
    // the totals below. The whole picture is 40 * 40 = 1600 pixels.
    int Count(COLORREF c) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                n += At(x, y) == c;
        return n;
    }
};

TEST(DCPrimitives, LinesLeaveTheirEndPointOut) {
    struct Case {
        CPoint from, to;
        // beforeLast lies one step short of the line's end and must be painted; last is the end
        // itself and must stay white.
        CPoint first, beforeLast, last;
    };
    const Case cases[] = {
        {{2, 5}, {12, 5}, {2, 5}, {11, 5}, {12, 5}},
        {{12, 5}, {2, 5}, {12, 5}, {3, 5}, {2, 5}},
        {{5, 2}, {5, 12}, {5, 2}, {5, 11}, {5, 12}},
        {{2, 2}, {10, 10}, {2, 2}, {9, 9}, {10, 10}},
    };
    for (const Case& c : cases) {
        // Each case needs its own canvas: the first paints (2,5), which the second, running the
        // other way, expects to be white.
        Canvas canvas;
        CPen pen(PS_SOLID, 1, kRed);
        canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(c.from);
        canvas.dc.LineTo(c.to);
        EXPECT_EQ(canvas.At(c.first.x, c.first.y), kRed) << c.from.x << "," << c.from.y;
        EXPECT_EQ(canvas.At(c.beforeLast.x, c.beforeLast.y), kRed);
        EXPECT_EQ(canvas.At(c.last.x, c.last.y), kWhite);
        // The position moves to the end point even though that pixel was not painted, so a joined
        // line would begin there.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), c.to);
    }
}

TEST(DCPrimitives, PenIsAtLeastOneDevicePixelWide) {
    // Card units of 0.1 mm at 10 % zoom: one logical unit is a tenth of a pixel.
    Canvas canvas;
    // The mode has to be set before the extents, since MM_TEXT ignores them.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(100, 100);
    canvas.dc.SetViewportExt(10, 10);
    CPen pen(PS_SOLID, 1, kRed);
    canvas.dc.SelectObject(&pen);
    canvas.dc.MoveTo(0, 100);
    canvas.dc.LineTo(300, 100);
    // 300 units at 10/100 make 30 pixels, x 0 to 29, and y 100 lands on row 10. The pen scales to
    // 0.1 pixel and is raised to one, so the count is 30 * 1; a thicker pen would give more.
    EXPECT_EQ(canvas.Count(kRed), 30);
    EXPECT_EQ(canvas.At(0, 10), kRed);

    // Scaled up, a wide pen covers its scaled width.
    Canvas wide;
    wide.dc.SetMapMode(MM_ANISOTROPIC);
    wide.dc.SetWindowExt(1, 1);
    wide.dc.SetViewportExt(3, 3);
    CPen thick(PS_SOLID, 2, kBlue);
    wide.dc.SelectObject(&thick);
    wide.dc.MoveTo(2, 6);
    wide.dc.LineTo(10, 6);
    // Counts the pen's thickness down one column. The line spans x 6 to 30 after scaling by 3, so
    // column 15 is clear of both ends, and a pen of 2 units covers 2 * 3 = 6 rows.
    int column = 0;
    for (int y = 0; y < 40; ++y)
        column += wide.At(15, y) == kBlue;
    EXPECT_EQ(column, 6);
}

TEST(DCPrimitives, NullAndDashedPens) {
    Canvas canvas;
    CPen none(PS_NULL, 1, kRed);
    canvas.dc.SelectObject(&none);
    canvas.dc.MoveTo(0, 5);
    canvas.dc.LineTo(40, 5);
    EXPECT_EQ(canvas.Count(kRed), 0);

    // The same canvas and row can be used again only because the null pen left nothing on them.
    CPen dashDot(PS_DASHDOT, 1, kRed);
    canvas.dc.SelectObject(&dashDot);
    canvas.dc.MoveTo(0, 5);
    canvas.dc.LineTo(40, 5);
    // 9 on, 6 off, 3 on, 6 off, then again from 24.
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(canvas.At(x, 5), kRed) << x;
    for (int x = 9; x < 15; ++x)
        EXPECT_EQ(canvas.At(x, 5), kWhite) << x;
    for (int x = 15; x < 18; ++x)
        EXPECT_EQ(canvas.At(x, 5), kRed) << x;
    EXPECT_EQ(canvas.At(20, 5), kWhite);
    EXPECT_EQ(canvas.At(24, 5), kRed);
}

TEST(DCPrimitives, SelectObjectHandsBackWhatWasSelected) {
    Canvas canvas;
    CPen red(PS_SOLID, 1, kRed);
    // Keeps the context's initial pen, which draws black, to be selected again at the end.
    CPen* old = canvas.dc.SelectObject(&red);
    ASSERT_NE(old, nullptr);
    {
        CPen blue(PS_SOLID, 1, kBlue);
        canvas.dc.SelectObject(&blue);
    }  // destroyed while selected: the context keeps its own copy
    canvas.dc.MoveTo(0, 1);
    canvas.dc.LineTo(10, 1);
    EXPECT_EQ(canvas.At(0, 1), kBlue);
    // The pointer was handed out two selections ago and must still be usable. The next line goes
    // on row 2, away from the blue one on row 1.
    canvas.dc.SelectObject(old);
    canvas.dc.MoveTo(0, 2);
    canvas.dc.LineTo(10, 2);
    EXPECT_EQ(canvas.At(0, 2), RGB(0, 0, 0));
}

TEST(DCPrimitives, ShapesCoverLeftTopButNotRightBottom) {
    Canvas canvas;
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    canvas.dc.SelectObject(&pen);
    canvas.dc.SelectObject(&brush);
    // Covers x 2 to 11 and y 2 to 7, outline included. The shapes in this test occupy separate
    // parts of the canvas, so they do not disturb each other's pixels.
    canvas.dc.Rectangle(2, 2, 12, 8);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(11, 7), kRed);
    EXPECT_EQ(canvas.At(12, 7), kWhite);
    EXPECT_EQ(canvas.At(11, 8), kWhite);
    EXPECT_EQ(canvas.At(5, 5), kBlue);
    // Top and bottom rows have 10 pixels each; the two sides add the 4 rows between them, 28 in
    // all. This must come before the next fill, which adds more red.
    EXPECT_EQ(canvas.Count(kRed), 2 * 10 + 2 * 4);

    canvas.dc.FillSolidRect(CRect(20, 20, 25, 23), kRed);
    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(24, 22), kRed);
    EXPECT_EQ(canvas.At(25, 22), kWhite);
    EXPECT_EQ(canvas.At(24, 23), kWhite);

    // Only the brush is replaced; the red pen stays selected and draws the ellipse's outline.
    canvas.dc.SelectStockObject(NULL_BRUSH);
    canvas.dc.Ellipse(20, 0, 40, 20);
    EXPECT_EQ(canvas.At(30, 10), kWhite);  // hollow
    EXPECT_EQ(canvas.At(30, 0), kRed);     // top of the outline
    EXPECT_EQ(canvas.At(20, 0), kWhite);   // outside the corner

    canvas.dc.SetPixel(39, 39, kRed);
    EXPECT_EQ(canvas.At(39, 39), kRed);

    CBrush fill(kBlue);
    canvas.dc.SelectObject(&fill);
    canvas.dc.RoundRect(0, 20, 20, 40, 10, 10);
    EXPECT_EQ(canvas.At(0, 20), kWhite);  // the corner is cut
    EXPECT_EQ(canvas.At(10, 20), kRed);   // the outline's top edge
    EXPECT_EQ(canvas.At(10, 30), kBlue);
}

TEST(DCPrimitives, PolygonFillModes) {
    // A five-pointed star drawn as one path: its centre pentagon is inside for WINDING
    // only.
    const CPoint star[] = {{20, 2}, {30, 36}, {2, 14}, {38, 14}, {10, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas canvas;
        CBrush brush(kBlue);
        canvas.dc.SelectObject(&brush);
        // Without an outline, every painted pixel comes from the fill rule alone.
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetPolyFillMode(mode);
        canvas.dc.Polygon(star, 5);
        // The path winds twice round the centre: an even count is outside for ALTERNATE, a nonzero
        // one inside for WINDING. The tip at (20,6) is enclosed once, so both modes fill it.
        EXPECT_EQ(canvas.At(20, 20), mode == WINDING ? kBlue : kWhite) << mode;
        EXPECT_EQ(canvas.At(20, 6), kBlue);
    }
}

TEST(DCPrimitives, ClipRegionSelectedRemovedAndRestored) {
    Canvas canvas;
    CRgn region;
    region.CreateRectRgn(10, 10, 20, 20);
    canvas.dc.SelectClipRgn(&region);
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), kRed);
    // The clip holds x and y from 10 to 19, hence 10 * 10 pixels; column 9 is the first one
    // outside.
    EXPECT_EQ(canvas.Count(kRed), 100);
    EXPECT_EQ(canvas.At(9, 10), kWhite);

    const int saved = canvas.dc.SaveDC();
    CRgn other;
    other.CreateRectRgn(30, 30, 32, 32);
    // Selecting replaces the clip and does not intersect it: the two regions are disjoint, so an
    // intersection would let no blue through.
    canvas.dc.SelectClipRgn(&other);
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), kBlue);
    EXPECT_EQ(canvas.Count(kBlue), 4);
    canvas.dc.RestoreDC(saved);
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), kBlue);
    EXPECT_EQ(canvas.Count(kBlue), 100 + 4);  // the first clip is back
    EXPECT_EQ(canvas.At(15, 15), kBlue);

    canvas.dc.SelectClipRgn(nullptr, RGN_COPY);
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), kRed);
    EXPECT_EQ(canvas.Count(kRed), 1600);
    // The one saved state was already used up by the restore above, so there is nothing left to go
    // back to.
    EXPECT_FALSE(canvas.dc.RestoreDC(-1));
}

TEST(DCPrimitives, RoundedClipCutsTheCorners) {
    Canvas canvas;
    CRgn region;
    // The last two arguments are the full width and height of the corner ellipse, so the corners
    // have a radius of 10. That leaves (1,1) outside the arc but (10,10), its centre, inside.
    region.CreateRoundRectRgn(0, 0, 40, 40, 20, 20);
    canvas.dc.SelectClipRgn(&region);
    canvas.dc.FillSolidRect(CRect(0, 0, 40, 40), kRed);
    for (CPoint corner :
         {CPoint(0, 0), CPoint(39, 0), CPoint(0, 39), CPoint(39, 39), CPoint(1, 1)}) {
        EXPECT_EQ(canvas.At(corner.x, corner.y), kWhite) << corner.x << "," << corner.y;
        // The region's own hit test must agree with what the clip lets through.
        EXPECT_FALSE(region.PtInRegion(corner.x, corner.y));
    }
    EXPECT_EQ(canvas.At(20, 0), kRed);
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_TRUE(region.PtInRegion(20, 0));
}

TEST(DCMapping, AnisotropicMappingAndRefusedZeroExtents) {
    CImageDC dc(10, 10, 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 10);
    EXPECT_FALSE(dc.IsPrinting());
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(4724, 2362);
    dc.SetViewportOrg(5, 7);
    CPoint p(100, 100);
    dc.LPtoDP(&p);
    // x is 100 * 4724 / 1000 + 5 = 477.4 and y is 100 * 2362 / 1000 + 7 = 243.2, both rounded to
    // whole pixels.
    EXPECT_EQ(p, CPoint(477, 243));
    dc.DPtoLP(&p);
    // Going back gives 472 * 1000 / 4724 = 99.9, so the result must be rounded; cutting it off
    // would yield 99.
    EXPECT_EQ(p, CPoint(100, 100));

    // One zero is enough to refuse the whole pair, so the valid 10 beside it is not taken over
    // either.
    dc.SetWindowExt(0, 10);
    dc.SetViewportExt(10, 0);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1000, 1000));
    EXPECT_EQ(dc.GetViewportExt(), CSize(4724, 2362));

    // In MM_TEXT extents are fixed at one to one.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowExt(50, 50);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

}  // namespace

// A context drawing thousands of cards selects the same few objects again and again: each
// selection hands back the object it replaced, and equal ones share one kept copy, so the
// context does not grow with every card.
TEST(DCPrimitives, SelectingTheSameObjectsAgainKeepsOneCopyOfEachReplacedOne) {
    Canvas canvas;
    // The two fonts differ in weight alone, so a comparison that overlooked it would merge them.
    LOGFONTA bold{}, plain{};
    bold.lfHeight = plain.lfHeight = -40;
    bold.lfWeight = FW_BOLD;
    CFont fonts[2];
    fonts[0].CreateFontIndirect(&bold);
    fonts[1].CreateFontIndirect(&plain);
    CPen pens[2] = {CPen(PS_SOLID, 1, kRed), CPen(PS_DASH, 3, kBlue)};
    CBrush brushes[2] = {CBrush(kRed), CBrush(kBlue)};
    // Holds addresses, not values: a new copy on each selection would make the set grow with the
    // cards.
    std::set<const void*> handedBack;
    for (int card = 0; card < 1000; ++card) {
        const int i = card % 2;
        CFont* font = canvas.dc.SelectObject(&fonts[i]);
        CPen* pen = canvas.dc.SelectObject(&pens[i]);
        CBrush* brush = canvas.dc.SelectObject(&brushes[i]);
        // The first round replaces the context's initial objects, which match none of the test's
        // own.
        if (card > 0) {
            // What each selection replaced is the previous card's object.
            EXPECT_TRUE(*font == fonts[1 - i]) << card;
            EXPECT_TRUE(*pen == pens[1 - i]) << card;
            EXPECT_TRUE(*brush == brushes[1 - i]) << card;
        }
        handedBack.insert({font, pen, brush});
    }
    // Two objects of each kind and the context's first selections.
    EXPECT_EQ(handedBack.size(), 9u);
    // A copy handed back long ago still selects what it was.
    canvas.dc.SelectObject(&pens[0]);
    CPen* old = canvas.dc.SelectObject(&pens[1]);
    canvas.dc.SelectObject(old);
    canvas.dc.MoveTo(2, 20);
    canvas.dc.LineTo(30, 20);
    EXPECT_EQ(canvas.At(10, 20), kRed);
}
