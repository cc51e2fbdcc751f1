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
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"

namespace fs = std::filesystem;

namespace {

wxPreviewCanvas* FindCanvas(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* canvas = dynamic_cast<wxPreviewCanvas*>(child))
            return canvas;
        if (wxPreviewCanvas* found = FindCanvas(child))
            return found;
    }
    return nullptr;
}

CCardPreviewFrame* OpenPreview() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* preview = dynamic_cast<CCardPreviewFrame*>(window))
            return preview;
    }
    return nullptr;
}

class PrintPreviewGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        for (const char* name : {"StaffCard.qelmap", "StaffCard.db"})
            fs::copy_file(fs::path(VELLINO_SOURCE_DIR) / "samples" / name,
                          fs::path(m_files.Path()) / name);
        ASSERT_TRUE(Start({m_files.File("StaffCard.qelmap")}));
        m_frame = m_app->GetMainFrame();
        m_doc = wxDynamicCast(m_app->GetDocManager()->GetDocuments().front(), CVellinoDoc);
        ASSERT_NE(m_doc, nullptr);
        m_frame->Raise();
        Settle();
    }
    void TearDown() override {
        if (m_doc)
            m_doc->Modify(false);
        CProgramFixture::TearDown();
    }
    void Click(const wxPoint& point) {
        wxUIActionSimulator sim;
        sim.MouseMove(point);
        Settle();
        sim.MouseClick();
        Settle();
    }
    bool PaneShown() const {
        wxWindow* pane = m_frame->m_bars.m_wndTaskPane.GetWindow();
        return pane && wxAuiManager::GetManager(pane)->GetPane(pane).IsShown();
    }

    CMainFrame* m_frame = nullptr;
    CVellinoDoc* m_doc = nullptr;
};

// Coloured pixels inside the preview's canvas: the card's blue header and photo, not the
// grey around the page or the white of an empty page.
int ColouredPixels(const wxImage& screen, const wxRect& area) {
    int coloured = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            const int r = screen.GetRed(x, y), g = screen.GetGreen(x, y), b = screen.GetBlue(x, y);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60)
                ++coloured;
        }
    }
    return coloured;
}

TEST_F(PrintPreviewGuiTest, PreviewCurrentShowsTheCardAndClosingItShowsThePaneAgain) {
    m_frame->SetFocus();
    wxUIActionSimulator().Char(WXK_F9);
    Settle();
    ASSERT_NE(m_doc->m_pProductionFrame, nullptr) << "F9 did not enter production";
    ASSERT_TRUE(PaneShown());
    wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(bar && bar->IsShownOnScreen());
    Click(RibbonButtonCentre(bar, ID_FILE_PRINT_PREVIEW));

    CCardPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr) << "no preview window";
    for (int i = 0; i < 20 && !preview->IsShownOnScreen(); ++i)
        Settle();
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
    const wxRect area =
        canvas->GetScreenRect().Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    EXPECT_GT(ColouredPixels(screen, area), 2000) << "the preview shows no card";

    wxWindow* close = preview->FindWindow(wxID_PREVIEW_CLOSE);
    ASSERT_NE(close, nullptr);
    Click(close->GetScreenRect().GetPosition() + close->GetSize() / 2);
    Settle();
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_FALSE(m_frame->m_bPreviewActive);
    EXPECT_TRUE(PaneShown()) << "closing the preview shows the pane again";
}

}  // namespace
