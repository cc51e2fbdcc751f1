/*
 * Checks rectangle arithmetic and the layout of basic types against the Windows rules. Right and
 * bottom edges lie outside a rectangle, and an empty one contains nothing and adds nothing to a
 * union. The layout test fixes byte positions that binary data depends on.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/core/LogFont.h"
#include "platform/core/Rect.h"

namespace {

TEST(Rect, PointTestExcludesRightAndBottom) {
    const CRect r(10, 20, 30, 40);
    struct Case {
        CPoint p;
        BOOL inside;
    };
    const Case cases[] = {
        {{10, 20}, TRUE}, {{29, 39}, TRUE},  {{30, 20}, FALSE}, {{10, 40}, FALSE},
        {{9, 25}, FALSE}, {{15, 19}, FALSE}, {{30, 40}, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(CRect(5, 5, 5, 10).PtInRect({5, 5})) << "an empty rectangle holds no point";
}

TEST(Rect, IntersectAndUnionFollowWindows) {
    struct Case {
        CRect a, b, intersection;
        BOOL overlaps;
        CRect unionRect;
    };
    // Rectangles that only touch share no point, so the second row yields all zeros rather than
    // the degenerate {10, 0, 10, 10}, while the union still spans both.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}},  // touching edges
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, FALSE, {0, 0, 30, 30}},
        {{0, 0, 10, 10},
         {3, 3, 3, 8},
         {0, 0, 0, 0},
         FALSE,
         {0, 0, 10, 10}},                                                 // empty operand ignored
        {{4, 4, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},  // both empty
    };
    for (const Case& c : cases) {
        CRect i;
        EXPECT_EQ(i.IntersectRect(c.a, c.b), c.overlaps);
        EXPECT_EQ(i, c.intersection);
        CRect u;
        u.UnionRect(c.a, c.b);
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
    }
}

TEST(Rect, NormalizeInflateOffsetMove) {
    // Left 30 exceeds right 10, which counts as empty until NormalizeRect swaps the sides.
    CRect r(30, 40, 10, 20);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 17, 32, 43));
    // The arguments are left, top, right and bottom, each moving its side inwards: 8 + 1, 17 + 2,
    // 32 - 3, 43 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 19, 29, 39));
    r.OffsetRect(-9, 1);
    EXPECT_EQ(r, CRect(0, 20, 20, 40));
    // Moving sets the top left corner and keeps the size of 20 by 20.
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 120, 220));
    EXPECT_EQ(r.CenterPoint(), CPoint(110, 210));
    EXPECT_EQ(r.Size(), CSize(20, 20));
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(WinTypes, ColourAndFontLayout) {
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation.
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(sizeof(LOGFONTA), 60u);
    EXPECT_EQ(offsetof(LOGFONTA, lfItalic), 20u);
    EXPECT_EQ(offsetof(LOGFONTA, lfFaceName), 28u);
}

}  // namespace
