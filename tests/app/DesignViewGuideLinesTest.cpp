// The guide lines and ruler marks the design view draws over the card: which lines a
// guide pair and the pointer's mark give, where they run and with which pen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/workspace/designview/DesignPainter.h"
#include "platform/gdi/RecordingDC.h"

namespace {

// One drawn segment in card units with its pen style. The defaulted comparison lets EXPECT_EQ
// compare whole vectors of them.
struct Line {
    CPoint from, to;
    int style;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Line. Without it
// a failure would print raw bytes.
void PrintTo(const Line& l, std::ostream* os) {
    *os << "(" << l.from.x << "," << l.from.y << ")-(" << l.to.x << "," << l.to.y << ") pen "
        << l.style;
}

// Keeps the two-point polylines in drawing order and passes over other calls, so the expected
// lists fix the order too.
std::vector<Line> Lines(const CRecordingDC& dc) {
    std::vector<Line> out;
    for (const CDrawCall& call : dc.Calls())
        if (call.name == "Polyline" && call.points.size() == 2)
            out.push_back({call.points[0], call.points[1], call.pen.Style()});
    return out;
}

TEST(DesignViewGuideLines, AbsentLinesAndHalfMarksDrawNothing) {
    // At zoom 100 the guide lines start at minus o, here -50 and -60, and run to the right or
    // bottom of e. The marks start at minus so, (-40, -30), and are 10 units long. A coordinate of
    // 0 means that the line is absent.
    const CPoint so(40, 30), o(50, 60);
    const CRect e(0, 0, 1856, 1540);
    const struct {
        const char* name;
        CPoint guide1, guide2, mark;
        BOOL rulers;
        std::vector<Line> lines;
    } cases[] = {
        {"nothing placed", {}, {}, {}, TRUE, {}},
        {"pair 1 vertical only", {120, 0}, {}, {}, TRUE, {{{120, -60}, {120, 1540}, PS_DASHDOT}}},
        {"pair 2 horizontal only", {}, {0, 80}, {}, TRUE, {{{-50, 80}, {1856, 80}, PS_DASHDOT}}},
        {"mark with one coordinate 0", {}, {}, {200, 0}, TRUE, {}},
        {"mark with the rulers hidden", {}, {}, {200, 100}, FALSE, {}},
        {"mark along the window's top and left edges",
         {},
         {},
         {200, 100},
         TRUE,
         {{{200, -30}, {200, -20}, PS_DASHDOTDOT}, {{-40, 100}, {-30, 100}, PS_DASHDOTDOT}}},
        {"both pairs around the mark",
         {120, 90},
         {300, 0},
         {200, 100},
         TRUE,
         {{{120, -60}, {120, 1540}, PS_DASHDOT},
          {{-50, 90}, {1856, 90}, PS_DASHDOT},
          {{200, -30}, {200, -20}, PS_DASHDOTDOT},
          {{-40, 100}, {-30, 100}, PS_DASHDOTDOT},
          {{300, -60}, {300, 1540}, PS_DASHDOT}}},
    };
    for (const auto& c : cases) {
        CRecordingDC dc;
        DesignPaintState state;
        state.guide1 = c.guide1;
        state.guide2 = c.guide2;
        state.rulerMark = c.mark;
        state.showRulers = c.rulers;
        DrawGuideLines(&dc, state, so, o, e, 100);
        EXPECT_EQ(Lines(dc), c.lines) << c.name;
    }
}

// At zoom 200 the window's corner lies at half the scrolled origin in card units.
TEST(DesignViewGuideLines, MarksFollowTheWindowEdgeAtEveryZoom) {
    CRecordingDC dc;
    DesignPaintState state;
    state.rulerMark = CPoint(200, 100);
    // The scrolled origin (-81, 40) puts the window's corner at 81 / 2 = 40 and -40 / 2 = -20 in
    // card units, with the half cut off. The marks stay 10 card units long, so they run from 40 to
    // 50 and from -20 to -10.
    DrawGuideLines(&dc, state, CPoint(-81, 40), CPoint(100, 50), CRect(0, 0, 1856, 1540), 200);
    EXPECT_EQ(Lines(dc), (std::vector<Line>{{{200, -20}, {200, -10}, PS_DASHDOTDOT},
                                            {{40, 100}, {50, 100}, PS_DASHDOTDOT}}));
}

}  // namespace
