// Lamination sheets without a display: the sheet is a device in tenths of a millimetre
// (2100 x 2970 portrait, 2970 x 2100 landscape), so its pixels are card units.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/production/printing/LaminationSheet.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Rgn.h"

namespace {

// Checks where CLaminationSheet puts each card on a sheet, and the clip, positioning marks and
// cutting lines that go with it. A test builds the sheet for a standard and card orientation,
// makes a device turned to match, and calls LayoutSheet for one slot at a time. The layout leaves
// its result in the device's window and viewport, which SlotOnDevice reads back. Slot rectangles
// are therefore in device pixels, while marks and lines are in card units measured from the card's
// own corner.
constexpr int kPortrait = 0;
constexpr int kLandscape = 1;

// Both edges are in tenths of a millimetre: 540 by 856 is 54 mm by 85.6 mm.
struct CardSize {
    const char* standard;
    int shortSide;
    int longSide;
};

constexpr CardSize kCardSizes[] = {
    {"CR-80", 540, 856},         {"CR-90", 620, 920},       {"CR-100", 670, 985},
    {"Layer-88x56", 560, 880},   {"Layer-93x63", 630, 930}, {"Layer-102x72", 720, 1020},
    {"Layer-122x87", 870, 1220},
};

// The card rectangle the document gives a card of this standard and orientation.
CRect CardOf(const char* standard, int orientation) {
    for (const CardSize& size : kCardSizes)
        if (CString(standard) == size.standard)
            return orientation == kLandscape ? CRect(0, 0, size.longSide, size.shortSide)
                                             : CRect(0, 0, size.shortSide, size.longSide);
    // Names not in the table still get a card, so a test can build a sheet for a standard that has
    // no layout.
    return CRect(0, 0, 1000, 600);
}

CLaminationSheet SheetOf(const char* standard, int orientation) {
    return CLaminationSheet(standard, orientation, CardOf(standard, orientation));
}

// A printing device of the sheet's turn; portrait is its size as a portrait sheet.
template <class DC = CRecordingDC>
std::unique_ptr<DC> SheetDevice(const CLaminationSheet& sheet, CSize portrait = CSize(2100, 2970)) {
    const bool landscape = sheet.GetSheetOrientation() == kLandscape;
    // A landscape sheet swaps the two sizes, so 2100 by 2970 becomes 2970 by 2100 and the callers
    // always pass the portrait size.
    auto dc = landscape ? std::make_unique<DC>(portrait.cy, portrait.cx)
                        : std::make_unique<DC>(portrait.cx, portrait.cy);
    dc->m_bPrinting = TRUE;
    // GDI's fixed-scale modes ignore window and viewport extents, and the extents are how the
    // layout places and scales a card.
    dc->SetMapMode(MM_ANISOTROPIC);
    return dc;
}

// Where the layout put the card: its viewport in device pixels.
CRect SlotOnDevice(const CDC& dc) {
    // The layout makes the window extent the card's size, so the viewport covers exactly the area
    // the card fills.
    const CPoint origin = dc.GetViewportOrg();
    const CSize extent = dc.GetViewportExt();
    return CRect(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy);
}

// Lays out one slot with marks and cutting lines off, and drops the clip region. The device keeps
// the slot's mapping afterwards. Callers go on using the same device for other slots, so each
// layout has to replace the mapping and must not build on the one before.
CRect LayOut(const CLaminationSheet& sheet, CDC& dc, int slot) {
    CRgn clip;
    sheet.LayoutSheet(&dc, slot, FALSE, FALSE, clip);
    return SlotOnDevice(dc);
}

struct Row {
    const char* standard;
    int orientation;
};

// The fourteen standard and card orientation pairs that lie on a sheet.
constexpr Row kSheetRows[] = {
    {"CR-100", kLandscape},      {"Layer-102x72", kLandscape}, {"Layer-122x87", kLandscape},
    {"CR-100", kPortrait},       {"Layer-102x72", kPortrait},  {"Layer-122x87", kPortrait},
    {"CR-90", kLandscape},       {"CR-90", kPortrait},         {"CR-80", kLandscape},
    {"Layer-88x56", kLandscape}, {"Layer-93x63", kLandscape},  {"CR-80", kPortrait},
    {"Layer-88x56", kPortrait},  {"Layer-93x63", kPortrait},
};

std::string NameOf(const char* standard, int orientation) {
    return std::string(standard) + (orientation == kLandscape ? " landscape" : " portrait");
}

TEST(LaminationSheet, StandardsGiveTheirCardsPerSheetAndSheetTurn) {
    struct Case {
        const char* standard;
        int orientation;
        int cards;
        int sheet;
    };
    // Cards that go eight or ten to a sheet lie on a sheet turned the other way from the card;
    // those that go four or six lie on one turned the same way. Names must match exactly: other
    // letter case, a trailing blank or an empty name gives no cards and a portrait sheet.
    const Case cases[] = {
        {"CR-80", kLandscape, 10, kPortrait},
        {"CR-80", kPortrait, 10, kLandscape},
        {"Layer-88x56", kLandscape, 10, kPortrait},
        {"Layer-88x56", kPortrait, 10, kLandscape},
        {"Layer-93x63", kLandscape, 8, kPortrait},
        {"Layer-93x63", kPortrait, 8, kLandscape},
        {"CR-90", kLandscape, 6, kLandscape},
        {"CR-90", kPortrait, 6, kPortrait},
        {"CR-100", kLandscape, 4, kLandscape},
        {"CR-100", kPortrait, 4, kPortrait},
        {"Layer-102x72", kLandscape, 4, kLandscape},
        {"Layer-102x72", kPortrait, 4, kPortrait},
        {"Layer-122x87", kLandscape, 4, kLandscape},
        {"Layer-122x87", kPortrait, 4, kPortrait},
        {"SelDefineSize", kLandscape, 0, kPortrait},
        {"SelDefineSize", kPortrait, 0, kPortrait},
        {"cr-80", kLandscape, 0, kPortrait},
        {"CR-80 ", kPortrait, 0, kPortrait},
        {"", kLandscape, 0, kPortrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.standard, c.orientation));
        const CLaminationSheet sheet = SheetOf(c.standard, c.orientation);
        // The static count needs only the name, and the sheet object has to agree with it.
        EXPECT_EQ(CLaminationSheet::GetCardsPerSheet(c.standard), c.cards);
        EXPECT_EQ(sheet.GetCardsPerSheet(), c.cards);
        EXPECT_EQ(sheet.GetSheetOrientation(), c.sheet);
    }
}

// The slot 1 and the last slot of every row, in device pixels of the sheet.
TEST(LaminationSheet, EveryRowPlacesItsSlotsOnTheSheet) {
    struct Case {
        Row row;
        int lastSlot;
        CRect slot1;
        CRect last;
    };
    // Each slot is a little larger than its card, which is stretched to fill it: CR-100 landscape
    // gets 1350 - 300 = 1050 by 1815 - 1070 = 745 for a card of 985 by 670. Slot 1 and the last
    // slot are both odd and lie in the same far row or column, so their rectangles share a top or
    // a left edge.
    const Case cases[] = {
        {{"CR-100", kLandscape}, 3, {300, 1070, 1350, 1815}, {1600, 1070, 2650, 1815}},
        {{"Layer-102x72", kLandscape}, 3, {350, 1070, 1400, 1820}, {1670, 1070, 2720, 1820}},
        {{"Layer-122x87", kLandscape}, 3, {160, 1090, 1420, 1990}, {1590, 1090, 2850, 1990}},
        {{"CR-100", kPortrait}, 3, {1085, 400, 1800, 1415}, {1085, 1665, 1800, 2680}},
        {{"Layer-102x72", kPortrait}, 3, {1090, 350, 1840, 1400}, {1090, 1650, 1840, 2700}},
        {{"Layer-122x87", kPortrait}, 3, {1082, 150, 1994, 1410}, {1082, 1600, 1994, 2860}},
        {{"CR-90", kLandscape}, 5, {50, 1075, 1000, 1720}, {1970, 1075, 2920, 1720}},
        {{"CR-90", kPortrait}, 5, {1080, 50, 1730, 995}, {1080, 1970, 1730, 2915}},
        {{"CR-80", kLandscape}, 9, {1091, 20, 2002, 595}, {1091, 2380, 2002, 2955}},
        {{"Layer-88x56", kLandscape}, 9, {1094, 20, 2018, 595}, {1094, 2360, 2018, 2935}},
        {{"Layer-93x63", kLandscape}, 7, {1055, 100, 2025, 750}, {1055, 2140, 2025, 2790}},
        {{"CR-80", kPortrait}, 9, {20, 1120, 595, 2026}, {2380, 1120, 2955, 2026}},
        {{"Layer-88x56", kPortrait}, 9, {20, 1100, 600, 2020}, {2380, 1100, 2960, 2020}},
        {{"Layer-93x63", kPortrait}, 7, {120, 1050, 770, 2020}, {2160, 1050, 2810, 2020}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.row.standard, c.row.orientation));
        const CLaminationSheet sheet = SheetOf(c.row.standard, c.row.orientation);
        // Ties the table to the class: the last slot is the card count less one, as slots start at
        // 0.
        ASSERT_EQ(sheet.GetCardsPerSheet() - 1, c.lastSlot);
        auto dc = SheetDevice(sheet);
        EXPECT_EQ(LayOut(sheet, *dc, 1), c.slot1);
        EXPECT_EQ(dc->GetWindowExt(), CardOf(c.row.standard, c.row.orientation).Size());
        EXPECT_EQ(LayOut(sheet, *dc, c.lastSlot), c.last);
    }
}

// The corners the layout cuts to whole millimetres first, and those it scales as they are.
TEST(LaminationSheet, CornersCutToWholeMillimetresWhereTheLayoutSaysSo) {
    // Odd slots make up the lower row, and each of them must get the same cut, or the row would
    // not lie level.
    for (int slot : {1, 3}) {
        const CLaminationSheet sheet = SheetOf("CR-100", kLandscape);
        auto dc = SheetDevice(sheet);
        EXPECT_EQ(LayOut(sheet, *dc, slot).top, 1070) << "CR-100 landscape slot " << slot;
    }
    for (int slot : {1, 3, 5, 7, 9}) {
        const CLaminationSheet sheet = SheetOf("CR-80", kPortrait);
        auto dc = SheetDevice(sheet);
        EXPECT_EQ(LayOut(sheet, *dc, slot).top, 1120) << "CR-80 portrait slot " << slot;
    }
    // On a 300 dpi sheet the cut and the plain scaling give different pixels.
    struct Case {
        Row row;
        int slot;
        CRect device;
    };
    // Corner and size are scaled and cut to whole pixels separately. For CR-100 landscape the top
    // is 1070 * 2480 / 2100 = 1263.6, so 1263, and the height 745 gives 879.8, so 879; the bottom
    // is 1263 + 879 = 2142, where scaling 1815 directly would give 2143. The left edges 1085 and
    // 1091 are not whole millimetres and are scaled as they are.
    const Case cases[] = {
        {{"CR-100", kLandscape}, 1, {354, 1263, 1594, 2142}},
        {{"CR-80", kPortrait}, 1, {23, 1322, 702, 2391}},
        {{"CR-100", kPortrait}, 1, {1281, 472, 2125, 1670}},
        {{"CR-80", kLandscape}, 9, {1288, 2811, 2363, 3490}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.row.standard, c.row.orientation));
        const CLaminationSheet sheet = SheetOf(c.row.standard, c.row.orientation);
        auto dc = SheetDevice(sheet, CSize(2480, 3508));
        EXPECT_EQ(LayOut(sheet, *dc, c.slot), c.device);
    }
}

// Slots fill the sheet in the columns and rows of the standard, never overlapping.
TEST(LaminationSheet, SlotsFormTheirGridInsideTheSheet) {
    struct Case {
        Row row;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {{"CR-100", kLandscape}, 2, 2},       {{"Layer-102x72", kLandscape}, 2, 2},
        {{"Layer-122x87", kLandscape}, 2, 2}, {{"CR-100", kPortrait}, 2, 2},
        {{"Layer-102x72", kPortrait}, 2, 2},  {{"Layer-122x87", kPortrait}, 2, 2},
        {{"CR-90", kLandscape}, 3, 2},        {{"CR-90", kPortrait}, 2, 3},
        {{"CR-80", kLandscape}, 2, 5},        {{"Layer-88x56", kLandscape}, 2, 5},
        {{"Layer-93x63", kLandscape}, 2, 4},  {{"CR-80", kPortrait}, 5, 2},
        {{"Layer-88x56", kPortrait}, 5, 2},   {{"Layer-93x63", kPortrait}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.row.standard, c.row.orientation));
        const CLaminationSheet sheet = SheetOf(c.row.standard, c.row.orientation);
        auto dc = SheetDevice(sheet);
        const CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        std::vector<CRect> slots;
        // Distinct left and top edges count the columns and rows. This works only while the slots
        // of a column share exactly the same left edge and those of a row the same top, so a slot
        // one pixel off raises the count and fails the test.
        std::set<LONG> lefts, tops;
        for (int s = 0; s < sheet.GetCardsPerSheet(); ++s) {
            const CRect slot = LayOut(sheet, *dc, s);
            CRect inside;
            // The intersection equals the slot only when the whole slot lies on the page.
            EXPECT_TRUE(inside.IntersectRect(slot, page) && inside == slot) << "slot " << s;
            // Comparing with the earlier slots alone covers each pair once.
            for (std::size_t t = 0; t < slots.size(); ++t)
                EXPECT_FALSE(inside.IntersectRect(slot, slots[t])) << "slots " << t << "," << s;
            slots.push_back(slot);
            lefts.insert(slot.left);
            tops.insert(slot.top);
        }
        EXPECT_EQ(static_cast<int>(lefts.size()), c.columns);
        EXPECT_EQ(static_cast<int>(tops.size()), c.rows);
    }
    // Slots run down a column before moving to the next one here: 0 and 1 are the first column, 2
    // and 3 the second, so slot 3 shares its left edge with slot 2 and lies lower than slot 0.
    const CLaminationSheet sheet = SheetOf("CR-80", kPortrait);
    auto dc = SheetDevice(sheet);
    const CRect first = LayOut(sheet, *dc, 0), second = LayOut(sheet, *dc, 2);
    const CRect slot3 = LayOut(sheet, *dc, 3);
    EXPECT_EQ(slot3.left, second.left) << "slot 3 in column 1";
    EXPECT_GT(slot3.top, first.top) << "slot 3 in row 1";
}

// Turning the printed sheet over (the small cards about its vertical axis, the others about
// its horizontal one) must bring each card's back onto its front.
TEST(LaminationSheet, EachBackLiesBehindItsFront) {
    for (const Row& row : kSheetRows) {
        SCOPED_TRACE(NameOf(row.standard, row.orientation));
        const CLaminationSheet sheet = SheetOf(row.standard, row.orientation);
        auto dc = SheetDevice(sheet);
        const int width = dc->GetDeviceCaps(HORZRES), height = dc->GetDeviceCaps(VERTRES);
        // Eight or more cards on a sheet marks the small standards, whose sheet is turned about
        // the vertical axis; this picks the coordinate mirrored below.
        const bool smallCards = sheet.GetCardsPerSheet() >= 8;
        const int n = sheet.GetCardsPerSheet();
        std::vector<CPoint> centres;
        for (int s = 0; s < n; ++s)
            centres.push_back(LayOut(sheet, *dc, s).CenterPoint());
        // The offset says which card of the batch a slot holds. For both sides the offsets must be
        // 0 to n - 1 with none repeated: n different values, the smallest 0 and the largest n - 1.
        // Otherwise a card would be printed twice or left out.
        std::set<int> fronts, backs;
        for (int s = 0; s < n; ++s) {
            fronts.insert(sheet.GetSlotOffset(s, FALSE));
            backs.insert(sheet.GetSlotOffset(s, TRUE));
        }
        ASSERT_EQ(static_cast<int>(fronts.size()), n);
        ASSERT_EQ(fronts, backs);
        ASSERT_EQ(*fronts.begin(), 0);
        ASSERT_EQ(*fronts.rbegin(), n - 1);
        for (int front = 0; front < n; ++front) {
            const int offset = sheet.GetSlotOffset(front, FALSE);
            int back = 0;
            // Finds the back slot holding the same card. The search has no bound of its own and
            // ends because the two sets of offsets were found equal above.
            while (sheet.GetSlotOffset(back, TRUE) != offset)
                ++back;
            // Mirrors the back's centre to where it lies once the sheet has been turned over, seen
            // from the front.
            CPoint turned = centres[back];
            if (smallCards)
                turned.x = width - turned.x;
            else
                turned.y = height - turned.y;
            const auto distance = [&](const CPoint& p) {
                const long dx = p.x - turned.x, dy = p.y - turned.y;
                return dx * dx + dy * dy;
            };
            // Takes the nearest front centre and does not ask for an equal one, so margins that
            // differ slightly between opposite edges do not fail the test. Squared distances are
            // enough for finding the smallest.
            const auto nearest = std::min_element(
                centres.begin(), centres.end(),
                [&](const CPoint& a, const CPoint& b) { return distance(a) < distance(b); });
            EXPECT_EQ(nearest - centres.begin(), front) << "offset " << offset;
        }
    }
}

TEST(LaminationSheet, LandscapeCR80FillsColumnsAndSwapsThemOnTheBack) {
    const CLaminationSheet sheet = SheetOf("CR-80", kLandscape);
    auto dc = SheetDevice(sheet);
    const CRect left = LayOut(sheet, *dc, 0), right = LayOut(sheet, *dc, 1);
    // Slots 0 and 1 must be side by side, since their left edges serve as the two columns in the
    // loop below.
    ASSERT_LT(left.left, right.left);
    for (int s = 0; s < 10; ++s) {
        const int offset = sheet.GetSlotOffset(s, FALSE);
        const CRect slot = LayOut(sheet, *dc, s);
        EXPECT_EQ(slot.left, offset < 5 ? left.left : right.left) << "front slot " << s;
        // Slots go left, right, then down a row, so slot 2 * row is the left one of that row,
        // while offsets go down the left column first. Slot 3 is in the right column of row 1: its
        // offset is 6, which is at least 5, and 6 % 5 = 1 leads to the top of slot 2.
        EXPECT_EQ(slot.top, LayOut(sheet, *dc, 2 * (offset % 5)).top) << "front slot " << s;
    }
    // On the back the right column takes the first five cards and the left column the rest, so
    // slot 1 starts with card 0 and slot 0 with card 5.
    EXPECT_EQ(sheet.GetSlotOffset(1, TRUE), 0);
    EXPECT_EQ(sheet.GetSlotOffset(0, TRUE), 5);
    // A slot just outside 0 to 9 at either end gives -1, not an offset.
    for (int slot : {-1, 10})
        EXPECT_EQ(sheet.GetSlotOffset(slot, FALSE), -1) << "slot " << slot;
}

// One mark: the ring, then the vertical and the horizontal stroke through its centre.
std::vector<CDrawCall> MarkAt(CPoint c, int r, int l) {
    std::vector<CDrawCall> calls(3);
    calls[0].name = "Ellipse";
    // l is half the ring's width and r half a stroke's length. With r = 23 and l = 14 the strokes
    // reach 9 units beyond the ring.
    calls[0].rect = CRect(c.x - l, c.y - l, c.x + l, c.y + l);
    calls[1].name = calls[2].name = "Polyline";
    // The order of the points matters because the recorded points are compared as a list: the
    // vertical stroke runs downwards, the horizontal one from right to left.
    calls[1].points = {CPoint(c.x, c.y - r), CPoint(c.x, c.y + r)};
    calls[2].points = {CPoint(c.x + r, c.y), CPoint(c.x - r, c.y)};
    return calls;
}

// Compares the number, names, order and geometry of the calls, but not pen or brush. A differing
// count ends only this helper, and the calling test carries on, so a caller that indexes the calls
// has to check them itself.
void ExpectCalls(const std::vector<CDrawCall>& actual, const std::vector<CDrawCall>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("call " + std::to_string(k));
        EXPECT_EQ(actual[k].name, expected[k].name);
        if (expected[k].name == "Polyline")
            EXPECT_EQ(actual[k].points, expected[k].points);
        else
            EXPECT_EQ(actual[k].rect, expected[k].rect);
    }
}

TEST(LaminationSheet, PositioningMarksSitOutsideTheOuterCards) {
    struct Case {
        Row row;
        int slot;
        int r, l;
        std::vector<CPoint> centres;
    };
    // Centres are in card units, so negative values lie left of or above the card. For CR-80
    // landscape, 856 by 540, the marks sit at half the height, 270, and at -23 and 856 + 23 = 879,
    // where a stroke of half length 23 just touches the card's edge. CR-90 landscape has three
    // columns of two slots: 0 and 1 get the left mark, 4 and 5 the right one, and 2 and 3 in the
    // middle get none.
    const Case cases[] = {
        {{"CR-80", kLandscape}, 0, 23, 14, {{-23, 270}, {879, 270}}},
        {{"CR-80", kLandscape}, 7, 23, 14, {{-23, 270}, {879, 270}}},
        {{"CR-80", kPortrait}, 3, 23, 14, {{270, -33}, {270, 889}}},
        {{"Layer-88x56", kLandscape}, 4, 23, 14, {{-33, 280}, {913, 280}}},
        {{"Layer-88x56", kPortrait}, 0, 23, 14, {{280, -33}, {280, 913}}},
        {{"Layer-93x63", kLandscape}, 2, 23, 14, {{-23, 315}}},
        {{"Layer-93x63", kLandscape}, 3, 23, 14, {{953, 315}}},
        {{"Layer-93x63", kPortrait}, 0, 23, 14, {{315, -33}}},
        {{"Layer-93x63", kPortrait}, 1, 23, 14, {{315, 963}}},
        {{"CR-90", kLandscape}, 0, 24, 14, {{-24, 310}}},
        {{"CR-90", kLandscape}, 1, 24, 14, {{-24, 310}}},
        {{"CR-90", kLandscape}, 2, 24, 14, {}},
        {{"CR-90", kLandscape}, 3, 24, 14, {}},
        {{"CR-90", kLandscape}, 4, 24, 14, {{944, 310}}},
        {{"CR-90", kLandscape}, 5, 24, 14, {{944, 310}}},
        // The portrait CR-90 measures its marks on the slot's height, CR-100 on its width.
        {{"CR-90", kPortrait}, 1, 24, 14, {{310, -24}}},
        {{"CR-90", kPortrait}, 4, 24, 14, {{310, 944}}},
        {{"CR-100", kLandscape}, 0, 23, 14, {{-23, 335}}},
        {{"CR-100", kLandscape}, 3, 23, 14, {{1008, 335}}},
        {{"CR-100", kPortrait}, 0, 23, 14, {{335, -23}}},
        {{"CR-100", kPortrait}, 2, 23, 14, {{335, 1008}}},
        {{"Layer-102x72", kLandscape}, 1, 24, 14, {{-274, 360}}},
        {{"Layer-102x72", kLandscape}, 2, 24, 14, {{1194, 360}}},
        {{"Layer-102x72", kPortrait}, 1, 24, 14, {{360, -224}}},
        {{"Layer-102x72", kPortrait}, 3, 24, 14, {{360, 1194}}},
        {{"Layer-122x87", kLandscape}, 1, 24, 14, {{-124, 435}}},
        {{"Layer-122x87", kLandscape}, 2, 24, 14, {{1314, 435}}},
        {{"Layer-122x87", kPortrait}, 0, 23, 14, {{435, -93}}},
        {{"Layer-122x87", kPortrait}, 3, 23, 14, {{435, 1293}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.row.standard, c.row.orientation) + " slot " + std::to_string(c.slot));
        const CLaminationSheet sheet = SheetOf(c.row.standard, c.row.orientation);
        auto dc = SheetDevice(sheet);
        CRgn clip;
        sheet.LayoutSheet(dc.get(), c.slot, TRUE, FALSE, clip);
        std::vector<CDrawCall> expected;
        // Each mark adds three calls in the order of the table; an empty list demands that nothing
        // is drawn.
        for (const CPoint& centre : c.centres) {
            const std::vector<CDrawCall> mark = MarkAt(centre, c.r, c.l);
            expected.insert(expected.end(), mark.begin(), mark.end());
        }
        ExpectCalls(dc->Calls(), expected);
    }
}

// A single line is recorded as a polyline of two points, so its direction is part of the
// comparison.
CDrawCall LineCall(CPoint from, CPoint to) {
    CDrawCall call;
    call.name = "Polyline";
    call.points = {from, to};
    return call;
}

CDrawCall RectangleCall(CRect rect) {
    CDrawCall call;
    call.name = "Rectangle";
    call.rect = rect;
    return call;
}

TEST(LaminationSheet, CuttingLinesFollowTheFamily) {
    struct Case {
        Row row;
        std::vector<CDrawCall> calls;
    };
    // The left and top lines lie 2 units outside the card, the right and bottom ones on its edge:
    // for CR-80 landscape at -2, -2, 856 and 540. CR-90 differs: in landscape it is one rectangle
    // reaching 2 units past every edge, 920 + 2 by 620 + 2, and in portrait four lines are
    // followed by a rectangle over the same corners, with the bottom at 921.
    const Case cases[] = {
        {{"CR-80", kLandscape},
         {LineCall({-2, 0}, {-2, 540}), LineCall({0, -2}, {856, -2}),
          LineCall({856, 0}, {856, 540}), LineCall({0, 540}, {856, 540})}},
        {{"Layer-93x63", kPortrait},
         {LineCall({-2, 0}, {-2, 930}), LineCall({0, -2}, {630, -2}),
          LineCall({630, 0}, {630, 930}), LineCall({0, 930}, {630, 930})}},
        // Only the large landscape cards run the top and bottom lines to the left line.
        {{"CR-100", kLandscape},
         {LineCall({-2, 0}, {-2, 670}), LineCall({-2, -2}, {985, -2}),
          LineCall({985, 0}, {985, 670}), LineCall({-2, 670}, {985, 670})}},
        {{"Layer-122x87", kPortrait},
         {LineCall({-2, 0}, {-2, 1220}), LineCall({0, -2}, {870, -2}),
          LineCall({870, 0}, {870, 1220}), LineCall({0, 1220}, {870, 1220})}},
        {{"CR-90", kLandscape}, {RectangleCall({-2, -2, 922, 622})}},
        {{"CR-90", kPortrait},
         {LineCall({-2, -2}, {-2, 921}), LineCall({-2, -2}, {622, -2}),
          LineCall({622, -2}, {622, 921}), LineCall({622, 921}, {-2, 921}),
          RectangleCall({-2, -2, 622, 921})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.row.standard, c.row.orientation));
        const CLaminationSheet sheet = SheetOf(c.row.standard, c.row.orientation);
        auto dc = SheetDevice(sheet);
        CRgn clip;
        sheet.LayoutSheet(dc.get(), 1, FALSE, TRUE, clip);
        ExpectCalls(dc->Calls(), c.calls);
    }
}

TEST(LaminationSheet, CR90CutIsARectangleInTheCurrentPenAndBrushBeforeTheMarks) {
    const CLaminationSheet sheet = SheetOf("CR-90", kLandscape);
    auto dc = SheetDevice(sheet);
    // Colours chosen to be recognised in the recorded call, which shows that the layout draws the
    // cut with the caller's pen and brush and selects none of its own before it.
    CPen pen(PS_SOLID, 3, RGB(200, 0, 0));
    CBrush brush(RGB(0, 0, 200));
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    CRgn clip;
    sheet.LayoutSheet(dc.get(), 0, TRUE, TRUE, clip);
    std::vector<CDrawCall> expected = {RectangleCall({-2, -2, 922, 622})};
    const std::vector<CDrawCall> mark = MarkAt({-24, 310}, 24, 14);
    expected.insert(expected.end(), mark.begin(), mark.end());
    ExpectCalls(dc->Calls(), expected);
    // ExpectCalls can fail and still return here, so this guards the access to the first call.
    ASSERT_FALSE(dc->Calls().empty());
    EXPECT_EQ(dc->Calls()[0].pen.Colour(), RGB(200, 0, 0));
    EXPECT_EQ(dc->Calls()[0].brush.Colour(), RGB(0, 0, 200));
}

TEST(LaminationSheet, ClipHoldsTheSlotAlone) {
    for (const Row& row : kSheetRows) {
        SCOPED_TRACE(NameOf(row.standard, row.orientation));
        const CLaminationSheet sheet = SheetOf(row.standard, row.orientation);
        auto dc = SheetDevice(sheet);
        CRgn clip;
        // Starts with another shape in the region, so the test notices if a layout adds to it
        // instead of replacing it. The region then passes from slot to slot and must hold a single
        // rectangle each time.
        clip.CreateEllipticRgn(0, 0, 50, 50);
        for (int s = 0; s < sheet.GetCardsPerSheet(); ++s) {
            sheet.LayoutSheet(dc.get(), s, FALSE, FALSE, clip);
            const CRect slot = SlotOnDevice(*dc);
            ASSERT_EQ(clip.Shapes().size(), 1u) << "slot " << s;
            EXPECT_EQ(clip.Shapes()[0].form, CRgn::Shape::Form::Rect) << "slot " << s;
            EXPECT_EQ(clip.Shapes()[0].box, slot) << "slot " << s;
            CRect box;
            dc->GetClipBox(&box);
            // GetClipBox answers in logical units, here card units, so the box is mapped back to
            // pixels before it is compared with the slot.
            dc->LPtoDP(&box);
            EXPECT_EQ(box, slot) << "slot " << s;
        }
        EXPECT_TRUE(dc->Calls().empty()) << "no lines nor marks with both off";
    }
}

// The last slot's clip must not hide the next slot's marks, which lie outside both cards.
TEST(LaminationSheet, MarksOfTheNextSlotShowThroughTheLastClip) {
    const CLaminationSheet sheet = SheetOf("CR-80", kLandscape);
    // Needs a device with real pixels, since recorded calls would not show what a clip hides.
    auto dc = SheetDevice<CImageDC>(sheet);
    dc->Pixels().Fill(RGB(255, 255, 255));
    CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
    dc->SelectObject(&pen);
    CRgn clip;
    // Slot 0 goes first so that its clip is in force when slot 1 is laid out; unless the layout
    // lifts it, the mark beside slot 1 is lost.
    sheet.LayoutSheet(dc.get(), 0, TRUE, FALSE, clip);
    sheet.LayoutSheet(dc.get(), 1, TRUE, FALSE, clip);
    // The vertical stroke of the mark right of slot 1, a little above its centre.
    CPoint stroke(879, 260);
    // Maps the point with the mapping slot 1 has just left on the device, so no other layout may
    // come in between.
    dc->LPtoDP(&stroke);
    EXPECT_EQ(dc->Pixels().GetPixel(stroke.x, stroke.y), RGB(255, 0, 0));
    // Confirms that the red pixel is outside the slot, where only a mark drawn beyond the card can
    // have put it.
    EXPECT_FALSE(SlotOnDevice(*dc).PtInRect(stroke));
}

TEST(LaminationSheet, StandardWithoutASheetLeavesTheDeviceAlone) {
    for (const char* standard : {"SelDefineSize", "CR-81"}) {
        SCOPED_TRACE(standard);
        const CLaminationSheet sheet(standard, kLandscape, CRect(0, 0, 900, 500));
        CRecordingDC dc(2100, 2970);
        dc.m_bPrinting = TRUE;
        dc.SetMapMode(MM_ANISOTROPIC);
        // Gives the device a known mapping and the region a known rectangle, so any change shows.
        // Marks and lines are both asked for, yet a standard without a sheet must draw nothing,
        // keep the mapping and the region as they are, and give -1 even for slot 0.
        dc.SetWindowExt(900, 500);
        dc.SetViewportExt(2100, 2970);
        CRgn clip;
        clip.CreateRectRgn(10, 10, 20, 20);
        sheet.LayoutSheet(&dc, 0, TRUE, TRUE, clip);
        EXPECT_TRUE(dc.Calls().empty());
        EXPECT_EQ(SlotOnDevice(dc), CRect(0, 0, 2100, 2970));
        ASSERT_EQ(clip.Shapes().size(), 1u);
        EXPECT_EQ(clip.Shapes()[0].box, CRect(10, 10, 20, 20));
        EXPECT_EQ(sheet.GetSlotOffset(0, FALSE), -1);
    }
}

}  // namespace
