// The card drawing helpers: printer clip rectangles, rounded regions, the anti-forgery
// patterns (recorded in logical units), the placeholder and the ruler bands.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/imaging/GDIHelper.h"
#include "common/res/GdiArtwork.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/RecordingDC.h"

namespace {

TEST(GDIHelper, ClipRectangleForPrinter) {
    CImageDC screen(10, 10);
    screen.SetMapMode(MM_ANISOTROPIC);
    screen.SetWindowExt(1000, 1000);
    screen.SetViewportExt(4724, 4724);
    const CRect r(10, 20, 110, 220);
    EXPECT_EQ(CGDIHelper::GetClipingRectForPrinter(r, &screen), r);
    EXPECT_EQ(CGDIHelper::GetClipingRectForPrinter(r, nullptr), r);

    CImageDC printer(10, 10, 1200);
    printer.m_bPrinting = TRUE;
    printer.SetMapMode(MM_ANISOTROPIC);
    printer.SetWindowExt(1000, 1000);
    printer.SetViewportExt(4724, 4724);
    EXPECT_EQ(CGDIHelper::GetClipingRectForPrinter(r, &printer), CRect(47, 94, 519, 1039));
    printer.SetViewportOrg(-30, 12);
    EXPECT_EQ(CGDIHelper::GetClipingRectForPrinter(r, &printer), CRect(17, 106, 489, 1051));
    // Truncation toward zero for negative coordinates too.
    printer.SetViewportOrg(0, 0);
    EXPECT_EQ(CGDIHelper::GetClipingRectForPrinter(CRect(-10, -10, 0, 0), &printer).left, -47);
}

TEST(GDIHelper, RoundRegionCornersComeFromTheWidth) {
    CRgn region;
    CGDIHelper::CreateRoundRectRgn(CRect(0, 0, 200, 100), region, 10);
    ASSERT_EQ(region.Shapes().size(), 1u);
    EXPECT_EQ(region.Shapes()[0].corner, CSize(20, 20));
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(10, 0));
    // A divisor of 0 gives square corners instead of a division by zero.
    CGDIHelper::CreateRoundRectRgn(CRect(0, 0, 200, 100), region, 0);
    EXPECT_TRUE(region.PtInRegion(0, 0));
}

TEST(GDIHelper, ZigzagInOneColour) {
    CRecordingDC dc(100, 100);
    const COLORREF colour = RGB(10, 20, 30);
    CGDIHelper::DrawAntiFakeLine(dc, CRect(0, 0, 40, 10), colour, FALSE, TRUE);
    // 20 steps x 2 rows x 2 columns, and the third column (x = 40) for step 0 only.
    ASSERT_EQ(dc.Calls().size(), 20u * 2 * 2 + 2);
    int thirdColumn = 0;
    for (const CDrawCall& call : dc.Calls()) {
        EXPECT_EQ(call.pen.Colour(), colour);
        ASSERT_EQ(call.points.size(), 2u);
        if (call.points[0].x >= 40) {
            ++thirdColumn;
            EXPECT_EQ(call.points[0], call.points[1]);  // step 0: no length
        }
        // Every row lies between its base line and 10 units above it.
        const int y = call.points[1].y;
        EXPECT_TRUE((y >= 0 && y <= 10) || (y >= 10 && y <= 20)) << y;
    }
    EXPECT_EQ(thirdColumn, 2);
    // Even columns fall from 10 above the row to it; odd ones rise from it.
    EXPECT_EQ(dc.Calls()[6].points[0], CPoint(0, 0));
    EXPECT_EQ(dc.Calls()[6].points[1], CPoint(1, 0));
    EXPECT_EQ(dc.Calls()[7].points[0], CPoint(20, 10));
    EXPECT_EQ(dc.Calls()[7].points[1], CPoint(21, 10));
    EXPECT_EQ(dc.Calls().back().points[1], CPoint(39, 11));
}

TEST(GDIHelper, ZigzagColoursCarryOver) {
    CRecordingDC dc(100, 100);
    CPen start(PS_SOLID, 1, RGB(1, 1, 1));
    dc.SelectObject(&start);
    CGDIHelper::DrawAntiFakeLine(dc, CRect(0, 0, 40, 10), RGB(10, 20, 30), FALSE, FALSE);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dc.Calls()[i].pen.Colour(), RGB(10, 20, 30)) << i;
    // Step 1: column 0 (d = 0) keeps the colour and column 1 (d = 1) moves it on; the
    // third column is beyond the edge but still moves it (d = 2), and the next row starts
    // from there.
    EXPECT_EQ(dc.Calls()[6].pen.Colour(), RGB(10, 20, 30));
    EXPECT_EQ(dc.Calls()[7].pen.Colour(), RGB(18, 24, 32));
    EXPECT_EQ(dc.Calls()[8].pen.Colour(), RGB(34, 32, 36));
    EXPECT_EQ(dc.Calls()[9].pen.Colour(), RGB(42, 36, 38));
    // Step 2: column 0 keeps, column 1 adds d = 2.
    EXPECT_EQ(dc.Calls()[10].pen.Colour(), RGB(58, 44, 42));
    EXPECT_EQ(dc.Calls()[11].pen.Colour(), RGB(74, 52, 46));
    // The pen selected before is selected again afterwards.
    dc.ClearCalls();
    dc.MoveTo(0, 0);
    dc.LineTo(1, 1);
    EXPECT_EQ(dc.Calls()[0].pen.Colour(), RGB(1, 1, 1));
}

TEST(GDIHelper, SineRowsAndAlternateSteps) {
    CRecordingDC dc;
    CGDIHelper::DrawAntiFakeSin(dc, CRect(0, 0, 180, 15), RGB(0, 0, 0), FALSE, TRUE);
    ASSERT_FALSE(dc.Calls().empty());
    for (const CDrawCall& call : dc.Calls())
        for (CPoint p : call.points) {
            const int base = p.y < 15 ? 7 : 22;  // rows at (j + 0.5) x 15
            EXPECT_LE(std::abs(p.y - base), 7);
        }
    EXPECT_EQ(dc.Calls()[0].points[0], CPoint(0, 7));

    CRecordingDC alternate;
    CGDIHelper::DrawAntiFakeSin(alternate, CRect(0, 0, 180, 15), RGB(0, 0, 0), TRUE, TRUE);
    EXPECT_LT(alternate.Calls().size(), dc.Calls().size() / 2 + 10);
    for (const CDrawCall& call : alternate.Calls())
        EXPECT_EQ(call.points[1].x % 90 % 2, 1);
}

TEST(GDIHelper, RulerBandCapsAndMiddle) {
    CRecordingDC dc;
    CRect wide(0, 0, 30, 15);
    CGDIHelper::DrawRulerBackground(&dc, &wide, TRUE);
    ASSERT_EQ(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[0].rect, CRect(0, 0, 10, 15));
    EXPECT_EQ(dc.Calls()[1].rect, CRect(10, 0, 20, 15));
    EXPECT_EQ(dc.Calls()[1].points[0], CPoint(10, 0));
    EXPECT_EQ(dc.Calls()[1].points[1], CPoint(451, 15));
    EXPECT_EQ(dc.Calls()[2].rect, CRect(20, 0, 30, 15));

    // Twenty wide: the middle has no width and only the two caps show.
    CImageDC narrow(20, 15);
    CRect caps(0, 0, 20, 15);
    CGDIHelper::DrawRulerBackground(&narrow, &caps, TRUE);
    const CPixelBuffer band = DrawRulerBand(true);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(narrow.Pixels().GetPixel(x, 5), band.GetPixel(x, 5));
        EXPECT_EQ(narrow.Pixels().GetPixel(10 + x, 5), band.GetPixel(451 + x, 5));
    }

    CRecordingDC standing;
    CRect tall(0, 0, 15, 100);
    CGDIHelper::DrawRulerBackground(&standing, &tall, FALSE);
    ASSERT_EQ(standing.Calls().size(), 1u);
    EXPECT_EQ(standing.Calls()[0].points[1], CPoint(15, 461));
}

TEST(GDIHelper, PlaceholderIsStretchedIntoTheBox) {
    CImageDC dc(143, 177);
    CRect box(0, 0, 143, 177);
    CGDIHelper::DrawDynamicImage(&dc, box);
    EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
    const CPixelBuffer placeholder = DrawPortraitPlaceholder();
    EXPECT_EQ(dc.Pixels().GetPixel(0, 0), placeholder.GetPixel(0, 0));
    EXPECT_EQ(dc.Pixels().GetPixel(71, 170), placeholder.GetPixel(142, 340));
}

}  // namespace
