/*
 * Draws a ruler into a recording device context and reads the result back from the logged calls.
 * The first test sorts the log into tick lines and numbers and checks their positions. The second
 * expects an empty log when printing, and checks that even a selected ruler refuses hits and
 * drags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "objects/Ruler.h"
#include "platform/gdi/RecordingDC.h"

namespace {

TEST(Ruler, HorizontalScaleAtZoom100) {
    CRuler ruler;
    ruler.Create(1, CRect(0, 1241, 1856, 1256), 10.0f);
    ruler.SetDrawProperty(100, CPoint(72, 80));
    CRecordingDC dc;
    ruler.OnDraw(&dc);
    std::vector<LONG> ticks;
    std::vector<CString> numbers;
    // The tick ends have negative y, so the longest tick has the smallest value: longest runs down
    // from 0 and shortest up from -1000.
    LONG longest = 0, shortest = -1000;
    for (const CDrawCall& call : dc.Calls()) {
        if (call.name == "TextOut") {
            numbers.push_back(call.text);
            EXPECT_EQ(call.font.lfHeight, -8);
        } else if (call.points.size() == 2 && call.points[0].y == -67 && call.points[1].y != -78) {
            ticks.push_back(call.points[0].x);
            longest = std::min(longest, call.points[1].y);
            shortest = std::max(shortest, call.points[1].y);
        }
    }
    // 186 ticks from 0 to 1850 on the scale, then 8 from 0 back to -70 before it.
    ASSERT_EQ(ticks.size(), 186u + 8u);
    for (std::size_t i = 0; i < 186; ++i)
        EXPECT_EQ(ticks[i], static_cast<LONG>(10 * i));
    // The tick at 0 is recorded twice, since the second run starts at 0 again and ends at -70.
    for (std::size_t j = 0; j < 8; ++j)
        EXPECT_EQ(ticks[186 + j], -static_cast<LONG>(10 * j));
    EXPECT_EQ(longest, -72);
    EXPECT_EQ(shortest, -70);
    ASSERT_EQ(numbers.size(), 19u);
    EXPECT_EQ(numbers.front(), "0");
    EXPECT_EQ(numbers.back(), "18");
}

TEST(Ruler, IsNeverGrabbedOrPrinted) {
    CRuler ruler;
    ruler.Create(0, CRect(1001, 0, 1016, 1240), 10.0f);
    ruler.SetSelect(1);
    CRect proposal(0, 0, 100, 100);
    EXPECT_EQ(ruler.GetDragMode(CPoint(1005, 50)), DragModeNone);
    EXPECT_EQ(ruler.GetDragOper(CRect(0, 0, 856, 540), &proposal, DragModeMove), DragResultRefuse);
    EXPECT_EQ(ruler.HitTest(CPoint(1005, 50)), 0);
    CRecordingDC dc;
    dc.m_bPrinting = TRUE;
    ruler.OnDraw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
    // Only the left edge is taken over: the ruler keeps its width of 15 and its span from 0 to
    // 1240.
    ruler.SetRect(CRect(2000, 5, 2001, 6), 0);
    EXPECT_EQ(ruler.m_rect, CRect(2000, 0, 2015, 1240));
}

}  // namespace
