/*
 * Checks the simple shapes from three sides: the arrow geometry as plain numbers, the drawing
 * through recorded calls or real pixels, and the stored record byte by byte. The arrow tests call
 * the static StartArrow and EndArrow with a hand-made OBJDRAW, while the others set the fields of
 * a whole CSimpleObj and then draw, print or save it. FillShape gives the record tests a common
 * shape whose values they look for again in the stream.
 */
#include <gtest/gtest.h>

#include <climits>

#include "objects/SimpleObj.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

using Polygon = CSimpleObj::ArrowPolygon;

// The arrow flags follow from the sizes: a size of 0 or less gives a line without that arrow.
CSimpleObj::OBJDRAW Line(BYTE type, CRect r, int start, int end) {
    CSimpleObj::OBJDRAW d;
    d.byType = type;
    d.rect = r;
    d.bStartArrow = start > 0;
    d.bEndArrow = end > 0;
    d.nStartSize = start;
    d.nEndSize = end;
    return d;
}

TEST(SimpleObj, ArrowPolygons) {
    struct Case {
        CSimpleObj::OBJDRAW line;
        Polygon start, end;
    };
    // Each arrowhead is an equilateral triangle whose base is centred on the line's end. The size
    // is half the base, and the tip lies size times the root of 3 further out, with fractions cut
    // off. For the vertical line the middle is x = 105: size 5 gives a base from 100 to 110 and a
    // tip at 100 - 8.66, so 91; size 8 gives 97 to 113 and 300 + 13.86, so 313. The first point is
    // repeated at the end to close the outline.
    const Case cases[] = {
        {Line(CardObjectFallingLine, {0, 0, 300, 400}, 6, 6),
         {{{-4, 3}, {4, -3}, {-6, -8}, {-4, 3}}},
         {{{304, 396}, {295, 403}, {306, 408}, {304, 396}}}},
        {Line(CardObjectVerticalLine, {100, 100, 110, 300}, 5, 8),
         {{{110, 100}, {100, 100}, {105, 91}, {110, 100}}},
         {{{113, 300}, {97, 300}, {105, 313}, {113, 300}}}},
        {Line(CardObjectHorizontalLine, {100, 100, 300, 110}, 5, 5),
         {{{100, 110}, {100, 100}, {91, 105}, {100, 110}}},
         {{{300, 110}, {300, 100}, {308, 105}, {300, 110}}}},
        {Line(CardObjectRisingLine, {0, 0, 300, 400}, 6, 6),
         {{{295, -3}, {304, 3}, {306, -8}, {295, -3}}},
         {{{4, 403}, {-4, 396}, {-6, 408}, {4, 403}}}},
    };
    for (const Case& c : cases) {
        Polygon start{}, end{};
        ASSERT_TRUE(CSimpleObj::StartArrow(c.line, start));
        ASSERT_TRUE(CSimpleObj::EndArrow(c.line, end));
        EXPECT_EQ(start, c.start) << int(c.line.byType);
        EXPECT_EQ(end, c.end) << int(c.line.byType);
    }
    Polygon none{};
    // A rectangle has no arrows even with both flags set, and an end size of 0 leaves the end flag
    // off.
    EXPECT_FALSE(CSimpleObj::StartArrow(Line(CardObjectRectangle, {0, 0, 9, 9}, 5, 5), none));
    EXPECT_FALSE(CSimpleObj::EndArrow(Line(CardObjectVerticalLine, {0, 0, 9, 9}, 5, 0), none));
}

TEST(SimpleObj, ArrowOfADamagedSizeStaysWithinTheCoordinates) {
    // A size read from a damaged record puts the arrow's points far out, not past a
    // coordinate's range.
    for (const BYTE type : {CardObjectFallingLine, CardObjectVerticalLine})
        for (const int size : {INT_MAX, -INT_MAX}) {
            Polygon start{}, end{};
            // Built with size 1 and changed afterwards, because Line would leave the flags off for
            // -INT_MAX and no arrow would be worked out.
            const CSimpleObj::OBJDRAW line = Line(type, {0, 0, 300, 400}, 1, 1);
            CSimpleObj::OBJDRAW far = line;
            far.nStartSize = far.nEndSize = size;
            ASSERT_TRUE(CSimpleObj::StartArrow(far, start));
            ASSERT_TRUE(CSimpleObj::EndArrow(far, end));
            // Index 2 is the tip, which lies 1.73 times the size away and so passes the range. On
            // the vertical line only its y can do so, hence the check that at least one coordinate
            // sits at a limit.
            const CPoint tip = start[2];
            EXPECT_TRUE(tip.x == INT_MIN || tip.x == INT_MAX || tip.y == INT_MIN ||
                        tip.y == INT_MAX)
                << int(type) << " " << size;
        }
}

TEST(SimpleObj, DefaultSizesAndVerticalLineDrawing) {
    struct Case {
        BYTE type;
        CSize size;
    };
    const Case cases[] = {{CardObjectVerticalLine, {10, 100}},
                          {CardObjectHorizontalLine, {100, 10}},
                          {CardObjectEllipse, {60, 60}},
                          {CardObjectTriangle, {60, 60}}};
    for (const Case& c : cases) {
        CSimpleObj shape;
        shape.m_byType = c.type;
        EXPECT_EQ(shape.GetDefaultSize(), c.size);
    }
    CSimpleObj line;
    line.m_byType = CardObjectVerticalLine;
    // The rectangle spans x from 20 to 30 and y from 30 to 130, and the line runs down its middle
    // at x = 25.
    line.SetRect(CRect(CPoint(20, 30), line.GetDefaultSize()), 0);
    CRecordingDC dc;
    line.OnDraw(&dc);
    ASSERT_FALSE(dc.Calls().empty());
    EXPECT_EQ(dc.Calls()[0].points, (std::vector<CPoint>{{25, 30}, {25, 130}}));
}

TEST(SimpleObj, MirrorPrintTurnsTriangleAndSwapsArrows) {
    CSimpleObj triangle;
    triangle.m_byType = CardObjectTriangle;
    triangle.m_rcCanvas = CRect(0, 0, 856, 540);
    triangle.SetRect(CRect(100, 100, 200, 200), 0);
    // Mirrored printing is a half turn within the canvas: x becomes 856 - x and y becomes 540 - y.
    // The triangle's top corner (150, 100) therefore lands at (706, 440) and points down.
    triangle.SetRevertPrint(1);
    CRecordingDC dc;
    triangle.OnPrint(&dc, nullptr);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].points,
              (std::vector<CPoint>{{706, 440}, {656, 340}, {756, 340}, {706, 440}}));

    CSimpleObj line;
    line.m_byType = CardObjectHorizontalLine;
    line.m_rcCanvas = CRect(0, 0, 856, 540);
    line.SetRect(CRect(100, 100, 300, 110), 0);
    // The start arrow sits at the left end before the turn. Its tip ends up 8 units beyond the
    // turned line's right end at 756, on the middle line y = 435.
    line.m_bStartArrow = 1;
    line.SetRevertPrint(1);
    dc.ClearCalls();
    line.OnPrint(&dc, nullptr);
    ASSERT_EQ(dc.Calls().size(), 2u);
    // Only one arrowhead, now at the right end of the turned line (556..756).
    EXPECT_EQ(dc.Calls()[1].points[2], CPoint(764, 435));
}

TEST(SimpleObj, OutlineWidthScalesWithZoom) {
    CPixelBuffer picture(400, 400);
    CImageDC dc(picture);
    dc.SetMapMode(MM_ANISOTROPIC);
    // 100 logical units cover 200 pixels, so everything doubles: the left edge at 20 moves to 40
    // and the pen of 3 becomes 6 pixels wide.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 200);
    CSimpleObj rect;
    rect.m_byType = CardObjectRectangle;
    rect.m_nPenWidth = 3;
    rect.m_crFill = RGB(255, 255, 255);
    rect.SetRect(CRect(20, 20, 120, 120), 0);
    rect.OnDraw(&dc);
    // The outline straddles x = 40 (device), 6 pixels wide: 37..42 black, then white.
    EXPECT_EQ(picture.GetPixel(38, 150), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetPixel(42, 150), RGB(0, 0, 0));
    EXPECT_EQ(picture.GetPixel(46, 150), RGB(255, 255, 255));
}

// The values differ from one another so that swapped fields show up. The end arrow is off but has
// a size, which the record must keep all the same.
void FillShape(CSimpleObj& s) {
    s.m_byType = CardObjectFallingLine;
    s.m_crFill = 0x00010203;
    s.m_nPenWidth = 4;
    s.m_bStartArrow = 1;
    s.m_bEndArrow = 0;
    s.m_nStartArrowSize = 7;
    s.m_nEndArrowSize = 9;
    s.m_crStartArrow = 0x000000FF;
    s.m_crEndArrow = 0x0000FF00;
    s.SetRect(CRect(1, 2, 3, 4), 0);
}

TEST(SimpleObj, RecordIsByteExactAndRoundTrips) {
    CSideFile file;
    CSimpleObj shape;
    FillShape(shape);
    int counter = 0;
    ASSERT_EQ(shape.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string bytes = file.StreamBytes("0");
    // Eight 4-byte fields come first, then 68 bytes not compared here, and the rectangle fills the
    // last 16 from offset 100.
    ASSERT_EQ(bytes.size(), 116u);
    EXPECT_EQ(bytes.substr(0, 32), Le32(0x00010203) + Le32(4) + Le32(1) + Le32(0) + Le32(7) +
                                       Le32(9) + Le32(0xFF) + Le32(0xFF00));
    EXPECT_EQ(bytes.substr(100), Le32(1) + Le32(2) + Le32(3) + Le32(4));

    CSimpleObj back;
    ASSERT_EQ(back.LoadFromDoc(side, "0", 1.0f), 1);
    CSimpleObj copy;
    // Copied from the loaded shape, so the loop checks reading and copying against the same
    // values.
    copy.Copy(&back);
    for (const CSimpleObj* s : {&back, &copy}) {
        EXPECT_EQ(s->m_crFill, shape.m_crFill);
        EXPECT_EQ(s->m_nPenWidth, 4);
        EXPECT_EQ(s->m_nStartArrowSize, 7);
        EXPECT_EQ(s->m_nEndArrowSize, 9);
        EXPECT_EQ(s->m_crEndArrow, 0x0000FF00u);
        EXPECT_EQ(s->m_rect, CRect(1, 2, 3, 4));
    }
}

}  // namespace

namespace {

TEST(SimpleObj, TruncatedRecordsAreRejected) {
    CSideFile file;
    CSimpleObj shape;
    FillShape(shape);
    int counter = 0;
    ASSERT_EQ(shape.SaveToDoc(file.Side(), counter, 0), 1);
    const std::string good = file.StreamBytes("0");
    // The cuts fall on an empty stream, inside the first field, one byte before the end of the
    // eight leading fields, right at their end, and one byte before the end of the record.
    for (std::size_t size : {0u, 3u, 31u, 32u, 115u}) {
        PutStream(file.Side(), "1", good.substr(0, size));
        CSimpleObj back;
        EXPECT_EQ(back.LoadFromDoc(file.Side(), "1", 1.0f), 0) << size;
        // The pen width stays at the default 1 although the longer cuts do contain the stored 4: a
        // rejected record must not change the object.
        EXPECT_EQ(back.m_nPenWidth, 1) << size;
    }
}

}  // namespace
