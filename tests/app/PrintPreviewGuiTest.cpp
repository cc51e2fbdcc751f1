// The print preview in the real program on a copy of the sample: F9 into production, the
// operator clicks "预览当前", the preview window shows the card (a screenshot) with the
// property pane hidden, and closing it shows the pane again.

#include <wx/aui/aui.h>
#include <wx/image.h>
#include <wx/prntbase.h>
#include <wx/ribbon/bar.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "app/production/CreateCardView.h"
#include "app/production/printing/CardPrintout.h"
#include "app/res/Resource.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "tests/app/PrintPreviewWindows.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"

namespace fs = std::filesystem;

namespace {

class PrintPreviewGuiTest : public CProgramFixture {
protected:
    // The base set-up comes first, and the main frame is fetched only once the program has
    // started. Raising it keeps other windows from covering the places clicked.
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(StartOnSample());
        m_frame = m_app->GetMainFrame();
        m_frame->Raise();
        Settle();
    }
    // Asks the AUI manager that holds the pane for its state; a missing pane window counts as not
    // shown.
    bool PaneShown() const {
        wxWindow* pane = m_frame->m_bars.m_wndTaskPane.GetWindow();
        return pane && wxAuiManager::GetManager(pane)->GetPane(pane).IsShown();
    }

    CMainFrame* m_frame = nullptr;
};

TEST_F(PrintPreviewGuiTest, PreviewCurrentShowsTheCardAndClosingItShowsThePaneAgain) {
    m_frame->SetFocus();
    // The simulated key goes to whichever window has the focus, hence the SetFocus before it.
    wxUIActionSimulator().Char(WXK_F9);
    Settle();
    ASSERT_NE(m_doc->m_pProductionFrame, nullptr) << "F9 did not enter production";
    // Establishes that the pane was visible beforehand, so its absence later can be put down to
    // the preview.
    ASSERT_TRUE(PaneShown());
    wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(bar && bar->IsShownOnScreen());
    ClickAt(RibbonButtonCentre(bar, ID_FILE_PRINT_PREVIEW));

    CCardPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr) << "no preview window";
    for (int i = 0; i < 20 && !preview->IsShownOnScreen(); ++i)
        Settle();
    // A fixed size and zoom keep the area that the pixel count below depends on the same from run
    // to run.
    preview->SetSize(wxRect(0, 0, 1400, 1000));
    preview->GetControlBar()->GetPrintPreview()->SetZoom(200);
    Settle();
    Settle();
    EXPECT_TRUE(m_frame->m_bPreviewActive);
    EXPECT_FALSE(PaneShown()) << "the pane stays hidden while the preview is open";
    wxPreviewCanvas* canvas = FindCanvas(preview);
    ASSERT_NE(canvas, nullptr);

    const fs::path folder(VELLINO_ARTEFACT_DIR);
    fs::create_directories(folder);
    const std::string shot = (folder / "print-preview.png").string();
    RunCommand("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >'" + shot + "' 2>/dev/null");
    wxImage screen;
    ASSERT_TRUE(screen.LoadFile(shot, wxBITMAP_TYPE_PNG));
    // The screenshot covers the whole root window, so screen coordinates serve as image
    // coordinates; the intersection drops any part of the canvas beyond the image.
    const wxRect area =
        canvas->GetScreenRect().Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    // A pixel counts when its largest and smallest channels differ by more than 60: grey (200,
    // 200, 200) gives 0 and is skipped, blue (30, 90, 180) gives 150 and counts.
    EXPECT_GT(ColouredPixels(screen, area), 2000) << "the preview shows no card";

    wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
    ASSERT_NE(close, nullptr);
    ClickAt(close->GetScreenRect().GetPosition() + close->GetSize() / 2);
    Settle();
    // OpenPreview searches the top-level windows without regard to visibility, so null means the
    // frame has left that list, not merely been hidden.
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_FALSE(m_frame->m_bPreviewActive);
    EXPECT_TRUE(PaneShown()) << "closing the preview shows the pane again";
}

}  // namespace
