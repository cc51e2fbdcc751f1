/*
 * Checks that a no-print area shows an outline and a grid of dots in design, turns into a plain
 * white block in production, blanks its rectangle on a printed card and adds nothing to the base
 * record when saved. The drawing tests examine the calls kept by a recording DC, while the print
 * test reads real pixels.
 */
#include <gtest/gtest.h>

#include "objects/NoPrintArea.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// Keeps the drawing order, so a comparison also checks the order of the dots.
std::vector<CPoint> Dots(const CRecordingDC& dc) {
    std::vector<CPoint> dots;
    for (const CDrawCall& call : dc.Calls())
        if (call.name == "SetPixel")
            dots.push_back(call.points.at(0));
    return dots;
}

TEST(NoPrintArea, DesignDrawingShowsOutlineAndDots) {
    CNoPrintArea area;
    area.SetRect(CRect(100, 100, 135, 122), 0);
    CRecordingDC dc(200, 200);
    area.OnDraw(&dc);
    // Dots start 9 units in from the top left corner and repeat every 10, row by row. The next
    // column, 139, and the next row, 129, would lie beyond the edges at 135 and 122.
    EXPECT_EQ(Dots(dc),
              (std::vector<CPoint>{
                  {109, 109}, {119, 109}, {129, 109}, {109, 119}, {119, 119}, {129, 119}}));
    EXPECT_EQ(dc.Calls()[0].pen.Colour(), RGB(0, 0, 0));
}

TEST(NoPrintArea, ProductionDrawingIsPlainWhite) {
    CNoPrintArea area;
    area.SetRect(CRect(100, 100, 135, 122), 0);
    area.SetSelect(1);
    area.SetDrawMode(DrawModeProduction);
    CRecordingDC dc;
    area.OnDraw(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].pen.Colour(), RGB(255, 255, 255));
    EXPECT_EQ(dc.Calls()[0].brush.Colour(), RGB(255, 255, 255));
}

TEST(NoPrintArea, SmallAreaHasNoDotsAndDefaultSize) {
    CNoPrintArea area;
    EXPECT_EQ(area.GetDefaultSize(), CSize(100, 100));
    // At a width of 9 the first dot would fall at x = 9, on the right edge and no longer inside.
    area.SetRect(CRect(0, 0, 9, 50), 0);
    CRecordingDC dc;
    area.OnDraw(&dc);
    EXPECT_TRUE(Dots(dc).empty());
    EXPECT_EQ(area.OnContextMenu(nullptr), nullptr);
}

TEST(NoPrintArea, PrintingBlanksTheAreaOverAPicture) {
    CPixelBuffer card(856, 540);
    card.Fill(RGB(10, 20, 30));
    CImageDC dc(card);
    CNoPrintArea area;
    area.m_rcCanvas = CRect(0, 0, 856, 540);
    area.SetRect(CRect(0, 0, 100, 100), 0);
    // Reverted printing turns the area half round within the canvas: 856 - 100 = 756 and 540 - 100
    // = 440, so white begins at (756, 440) and the original corner keeps the card's colour.
    area.SetRevertPrint(1);
    area.OnPrint(&dc, nullptr);
    EXPECT_EQ(card.GetPixel(800, 500), RGB(255, 255, 255));
    EXPECT_EQ(card.GetPixel(756, 440), RGB(255, 255, 255));
    EXPECT_EQ(card.GetPixel(755, 439), RGB(10, 20, 30));
    EXPECT_EQ(card.GetPixel(50, 50), RGB(10, 20, 30));
}

TEST(NoPrintArea, RecordIsTheBaseRecordOnly) {
    CSideFile file;
    CNoPrintArea area;
    area.SetRect(CRect(5, 6, 70, 80), 0);
    int counter = 2;
    ASSERT_EQ(area.SaveToDoc(file.Side(), counter, 0), 1);
    IStorage* side = file.Reopen();
    const std::string bytes = file.StreamBytes("2");
    ASSERT_EQ(bytes.size(), 84u);
    // The rectangle fills the last 16 bytes, 68 + 16 = 84, so no field of the area's own follows
    // it.
    EXPECT_EQ(bytes.substr(68), Le32(5) + Le32(6) + Le32(70) + Le32(80));
    CNoPrintArea back;
    ASSERT_EQ(back.LoadFromDoc(side, "2", 1.0f), 1);
    EXPECT_EQ(back.m_rect, CRect(5, 6, 70, 80));
}

}  // namespace
