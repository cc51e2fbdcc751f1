// Stepping through the sample's records in the real program with the ribbon's buttons:
// each step has the window paint again only around the bound objects, and the picture
// the window keeps is then the whole paint of the record shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/production/CreateCardView.h"
#include "app/res/Resource.h"
#include "platform/gdi/ImageDC.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"

namespace fs = std::filesystem;

namespace {

// Clicks through the sample's records with the ribbon and, after each step, compares the picture
// the canvas keeps with a full paint of the card into memory. A paint handler bound for the test
// meanwhile tracks the smallest update box, as proof that some paint was partial.
class ProductionStepRepaintGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        m_view = StartOnSampleInProduction();
        ASSERT_NE(m_view, nullptr) << "F9 did not enter production";
    }
    // A failed assertion here leaves only Click, not the test; the record index checked after the
    // call then stops it.
    void Click(int id) {
        wxRibbonButtonBar* bar = FindRibbonButtonBar(m_app->GetMainFrame()->GetRibbonBar(), id);
        ASSERT_TRUE(bar && bar->IsShownOnScreen()) << id;
        ClickAt(RibbonButtonCentre(bar, id));
    }

    CCreateCardView* m_view = nullptr;
};

TEST_F(ProductionStepRepaintGuiTest, RibbonStepsRepaintTheBoundObjectsAsAWholePaintWould) {
    CProductionCanvas* canvas = m_view->GetCanvas();
    const wxSize client = canvas->GetClientSize();
    // Starts at the whole client area, so full repaints leave it unchanged.
    long smallest = static_cast<long>(client.x) * client.y;
    const auto note = [&smallest](wxPaintEvent& event) {
        auto* window = static_cast<wxWindow*>(event.GetEventObject());
        const wxRect box = window->GetUpdateRegion().GetBox();
        smallest = std::min(smallest, static_cast<long>(box.width) * box.height);
        // A handler bound later runs first, so the event must be passed on for the canvas to paint
        // at all.
        event.Skip();
    };
    canvas->Bind(wxEVT_PAINT, note);
    const struct {
        int id;
        int shown;  // the record index after the click
    } steps[] = {
        {ID_RECORD_NEXT, 1},
        {ID_RECORD_NEXT, 2},
        {ID_RECORD_NEXT, 3},
        {ID_RECORD_PREV, 2},
        {ID_RECORD_LAST, m_view->GetMaxRecordCount() - 1},
        {ID_RECORD_FIRST, 0},
    };
    for (const auto& step : steps) {
        Click(step.id);
        ASSERT_EQ(m_view->GetCurrentRecordIndex(), step.shown) << step.id;
        const CPixelBuffer* shown = canvas->Painted();
        ASSERT_NE(shown, nullptr);
        CImageDC whole(shown->Width(), shown->Height());
        m_view->PaintCard(&whole);
        EXPECT_TRUE(whole.Pixels() == *shown) << "after the step to record " << step.shown + 1;
    }
    // The handler refers to a local that ends with this test, while the canvas lives on until
    // TearDown.
    canvas->Unbind(wxEVT_PAINT, note);
    // One small paint is enough: a client area of 800 by 600 is 480000 pixels, so some update box
    // must stay below 240000.
    EXPECT_LT(smallest, static_cast<long>(client.x) * client.y / 2)
        << "no step painted less than half the window";
    const fs::path folder(VELLINO_ARTEFACT_DIR);
    fs::create_directories(folder);
    RunCommand("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >'" +
               (folder / "production-steps.png").string() + "' 2>/dev/null");
}

}  // namespace
