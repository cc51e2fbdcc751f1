// Where the design view puts the card and how its pixels and card units convert, its
// scroll sizes and the zoom range the document and the zoom commands keep to.
#include <wx/event.h>

#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/VellinoView.h"
#include "tests/app/DocumentFixture.h"

namespace {

// Keeps what the scroll code writes and hands it back: the size given to SetScrollSizes comes out
// of GetTotalSize, so what UpdateCardScrollSizes works out feeds the later origin calls without a
// real window.
class CScrollViewDouble : public ICardScrollView {
public:
    CRect client{0, 0, 1000, 700};
    CSize total;
    CPoint scroll;
    int invalidated = 0;
    CRect GetClientRect() const override { return client; }
    CSize GetTotalSize() const override { return total; }
    CPoint GetScrollPosition() const override { return scroll; }
    void SetScrollSizes(CSize size) override { total = size; }
    void InvalidateAll() override { ++invalidated; }
};

class DesignViewCoordinatesTest : public CDocumentTest {};

TEST_F(DesignViewCoordinatesTest, CardIsCentredInTheClientOrTheScrollArea) {
    ASSERT_EQ(m_doc->m_rcCard, CRect(0, 0, 856, 540));
    const struct {
        int zoom;
        // The client size as long as the card and its margins fit. At zoom 200 the card takes 1712
        // by 1080 pixels and the area grows to 1912 by 1180.
        CSize area;
        // Half of the space left over: (1000 - 856) / 2 = 72 and (700 - 540) / 2 = 80 at zoom 100,
        // (1912 - 1712) / 2 = 100 and (1180 - 1080) / 2 = 50 at zoom 200.
        CPoint origin;
    } cases[] = {
        {100, {1000, 700}, {72, 80}},
        {200, {1912, 1180}, {100, 50}},
        {50, {1000, 700}, {286, 215}},
    };
    for (const auto& c : cases) {
        // A new double for each zoom, so that the count of invalidations starts from 0.
        CScrollViewDouble view;
        m_doc->SetScaleRate(c.zoom);
        UpdateCardScrollSizes(&view, m_doc.get());
        EXPECT_EQ(view.total, c.area) << "zoom " << c.zoom;
        EXPECT_EQ(view.invalidated, 1) << "zoom " << c.zoom;
        EXPECT_EQ(GetCardOrigin(&view, m_doc.get()), c.origin) << "zoom " << c.zoom;
    }
}

TEST_F(DesignViewCoordinatesTest, ConversionsTruncateTowardZero) {
    CScrollViewDouble view;
    const struct {
        int zoom;
        CPoint fromOrigin;  // client pixels
        CPoint card;
    } toCard[] = {
        {50, {50, 50}, {100, 100}},
        {110, {33, 0}, {29, 0}},  // 33 / 1.1 is 29.999...
        {200, {-1, -1}, {0, 0}},
    };
    for (const auto& c : toCard) {
        m_doc->SetScaleRate(c.zoom);
        UpdateCardScrollSizes(&view, m_doc.get());
        // Measuring from the scrolled origin takes the centring out of the expected values and
        // leaves the division by the zoom: 50 pixels at zoom 50 are 100 units, and -1 pixel at 200
        // is -0.5, cut to 0.
        CPoint p = GetScrolledCardOrigin(&view, m_doc.get());
        p.Offset(c.fromOrigin.x, c.fromOrigin.y);
        ClientToCard(&p, &view, m_doc.get());
        EXPECT_EQ(p, c.card) << "zoom " << c.zoom;
    }
    m_doc->SetScaleRate(50);
    UpdateCardScrollSizes(&view, m_doc.get());
    CPoint p(100, 100);
    CardToClient(&p, &view, m_doc.get());
    // 100 units at zoom 50 are 50 pixels, added to the origin (286, 215).
    EXPECT_EQ(p, CPoint(336, 265));

    m_doc->SetScaleRate(70);
    CPoint units(90, -90);
    ScaleToClient(&units, &view, m_doc.get());
    // A length gets no origin added. The fraction is dropped toward zero on both signs, so -90
    // gives -62 and not -63.
    EXPECT_EQ(units, CPoint(62, -62)) << "not 63";
}

TEST_F(DesignViewCoordinatesTest, ScrolledOriginFollowsTheScrollPosition) {
    CScrollViewDouble view;
    m_doc->SetScaleRate(200);
    UpdateCardScrollSizes(&view, m_doc.get());
    view.scroll = CPoint(30, 40);
    // The origin (100, 50) at zoom 200 less the scroll position (30, 40).
    EXPECT_EQ(GetScrolledCardOrigin(&view, m_doc.get()), CPoint(70, 10));
    CRect r(10, 20, 30, 40);
    CardRectToClient(&r, &view, m_doc.get());
    // Each edge is doubled and then shifted by (70, 10): left 10 * 2 + 70 = 90, bottom 40 * 2 + 10
    // = 90.
    EXPECT_EQ(r, CRect(90, 50, 130, 90));
}

TEST_F(DesignViewCoordinatesTest, StoredZoomIsKeptInRange) {
    // Values outside 50 to 200 go to the nearer end. 55 stays as it is: a stored zoom need not be
    // a multiple of 10.
    for (const auto& [stored, kept] : {std::pair{0, 50}, {-30, 50}, {55, 55}, {900, 200}}) {
        TheProfile().WriteProfileInt("Settings", "SCALERATE", stored);
        CVellinoDoc doc;
        EXPECT_EQ(doc.GetScaleRate(), kept) << "stored " << stored;
    }
}

// The zoom commands step by 10 and stop at the ends, whatever zoom they start from.
TEST_F(DesignViewCoordinatesTest, ZoomCommandsStepAndClampWithTheirEnabling) {
    CVellinoView view;
    view.SetDocument(m_doc.get());
    const auto enabled = [&](int id, void (CVellinoView::*update)(wxUpdateUIEvent&)) {
        wxUpdateUIEvent event(id);
        (view.*update)(event);
        // A new wxUpdateUIEvent reads as disabled until a handler enables it, so a true result
        // comes from the handler.
        return event.GetEnabled();
    };
    const auto send = [&](int id, void (CVellinoView::*handler)(wxCommandEvent&)) {
        wxCommandEvent event(wxEVT_MENU, id);
        (view.*handler)(event);
        return m_doc->GetScaleRate();
    };
    m_doc->SetScaleRate(55);
    // Starting at 55 keeps the steps off the round values, so the last one, from 195, has to be
    // cut to 200.
    for (int expected : {65, 75, 85, 95, 105, 115, 125, 135, 145, 155, 165, 175, 185, 195, 200})
        EXPECT_EQ(send(ID_ZOOM_IN, &CVellinoView::OnZoomIn), expected);
    EXPECT_FALSE(enabled(ID_ZOOM_IN, &CVellinoView::OnUpdateZoomIn)) << "at 200";
    EXPECT_TRUE(enabled(ID_ZOOM_OUT, &CVellinoView::OnUpdateZoomOut));
    EXPECT_TRUE(enabled(ID_ZOOM_NORMAL, &CVellinoView::OnUpdateZoomNormal));
    EXPECT_EQ(send(ID_ZOOM_NORMAL, &CVellinoView::OnZoomNormal), 100);
    EXPECT_FALSE(enabled(ID_ZOOM_NORMAL, &CVellinoView::OnUpdateZoomNormal)) << "at 100";
    m_doc->SetScaleRate(55);
    // 55 - 10 would be 45, below the range, so the zoom stops at 50 and the next command leaves it
    // there.
    EXPECT_EQ(send(ID_ZOOM_OUT, &CVellinoView::OnZoomOut), 50);
    EXPECT_EQ(send(ID_ZOOM_OUT, &CVellinoView::OnZoomOut), 50);
    EXPECT_FALSE(enabled(ID_ZOOM_OUT, &CVellinoView::OnUpdateZoomOut)) << "at 50";
    EXPECT_TRUE(enabled(ID_ZOOM_IN, &CVellinoView::OnUpdateZoomIn));

    wxUpdateUIEvent rulers(ID_SHOW_RULERS);
    view.OnUpdateShowRulers(rulers);
    EXPECT_TRUE(rulers.GetChecked());
    wxCommandEvent toggle(wxEVT_MENU, ID_SHOW_RULERS);
    view.OnShowRulers(toggle);
    view.OnUpdateShowRulers(rulers);
    EXPECT_FALSE(rulers.GetChecked());

    // Has to come before release(), which leaves m_doc empty. After that the fixture no longer
    // deletes the document.
    m_doc->m_pDesignView = nullptr;
    m_doc.release();  // the framework deletes a document with its last view
}

}  // namespace
