// Card production of the sample in the real program on the display: F9, the records
// stepped through with the ribbon, a department typed into the task pane and saved into
// the database file, F8 back to design; a screenshot on record 7.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/production/CreateCardView.h"
#include "app/production/ProductionPainter.h"
#include "app/res/Resource.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/gdi/ImageDC.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class ProductionViewGuiTest : public CProgramFixture {
protected:
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(StartOnSample());
        m_frame = m_app->GetMainFrame();
        m_frame->Raise();
        Settle();
    }

    void ClickRibbonButton(int id) {
        wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), id);
        ASSERT_TRUE(bar) << id;
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        ClickAt(RibbonButtonCentre(bar, id));
    }
    CInputCtrl* Input(CCreateCardView& view, const char* column) const {
        CInputList& inputs = view.GetInputs();
        for (int i = 0; i < inputs.GetSize(); ++i)
            if (inputs.GetColumn(i) == U8(column))
                return inputs.GetAt(i);
        return nullptr;
    }
    // What the window shows against the card painted in memory for the same client area.
    void ExpectWindowShowsCurrentRecord(CCreateCardView& view) {
        view.InvalidateAll();
        view.GetCanvas()->Update();
        Settle();
        const CPixelBuffer* shown = view.GetCanvas()->Painted();
        ASSERT_NE(shown, nullptr);
        CImageDC reference(shown->Width(), shown->Height());
        view.PaintCard(&reference);
        EXPECT_TRUE(reference.Pixels() == *shown);
    }
    // The status bar's panes once the frame has had its idle time.
    std::vector<std::string> StatusTexts() const {
        wxTheApp->ProcessIdle();
        wxStatusBar* bar = m_frame->m_bars.GetStatusBar();
        std::vector<std::string> texts;
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            texts.push_back(bar->GetStatusText(i).utf8_string());
        return texts;
    }

    CMainFrame* m_frame = nullptr;
};

TEST_F(ProductionViewGuiTest, F9StepsSavesAndF8ReturnsToDesign) {
    CChildFrame* design = m_doc->m_pDesignView->GetChildFrame();
    PressKey(WXK_F9);
    CCreateCardView* view = ProductionView();
    ASSERT_NE(view, nullptr) << "F9 did not enter production";
    EXPECT_EQ(m_frame->GetActiveChildFrame(), m_doc->m_pProductionFrame);
    EXPECT_EQ(m_doc->m_pDesignFrame, design);
    EXPECT_EQ(view->GetCurrentRecordIndex(), 0);
    EXPECT_EQ(view->GetMaxRecordCount(), std::stoi(Sqlite("select count(*) from 员工")));
    ASSERT_NE(Input(*view, "姓名"), nullptr);
    EXPECT_EQ(Input(*view, "姓名")->GetText(), U8("朱欣怡"));
    ExpectWindowShowsCurrentRecord(*view);
    const CPixelBuffer first = *view->GetCanvas()->Painted();

    // F9 again changes nothing.
    PressKey(WXK_F9);
    EXPECT_EQ(ProductionView(), view);

    for (int i = 0; i < 6; ++i)
        ClickRibbonButton(ID_RECORD_NEXT);
    EXPECT_EQ(view->GetCurrentRecordIndex(), 6);
    EXPECT_EQ(Input(*view, "姓名")->GetText(), U8("何霞"));
    EXPECT_EQ(Input(*view, "编号")->GetText(), U8("20260007"));
    ExpectWindowShowsCurrentRecord(*view);
    const std::string count = Sqlite("select count(*) from 员工");
    // Side, position, size, colour, record, after the message pane.
    const std::vector<std::string> panes = StatusTexts();
    ASSERT_GE(panes.size(), 6u);
    EXPECT_EQ(panes[1], "正面");
    EXPECT_EQ(panes[2], "") << "no position in production";
    EXPECT_EQ(panes[3], "宽:85.60mm 高:54.00mm");
    EXPECT_EQ(panes[5], "总共" + count.substr(0, count.size() - 1) + "条记录 目前第7条");
    EXPECT_FALSE(first == *view->GetCanvas()->Painted()) << "record 7 looks like record 1";
    const fs::path folder(VELLINO_ARTEFACT_DIR);
    fs::create_directories(folder);
    RunCommand("xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >'" +
               (folder / "production-view.png").string() + "' 2>/dev/null");

    // The department typed into its input and saved with the pane's button.
    CInputCtrl* department = Input(*view, "部门");
    ASSERT_NE(department, nullptr);
    wxWindow* edit = department->GetWindow();
    ASSERT_TRUE(edit && edit->IsShownOnScreen());
    // The pane's window keeps the focus from a click; the keys themselves go through X.
    edit->SetFocus();
    Settle();
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    sim.Text("QA Lab");
    Settle();
    EXPECT_EQ(department->GetText(), "QA Lab");
    wxButton* save = m_frame->m_bars.m_wndTaskPane.m_btnSave;
    ASSERT_TRUE(save && save->IsShownOnScreen());
    ClickAt(save->GetScreenRect().GetPosition() + save->GetSize() / 2);
    EXPECT_EQ(Sqlite("select 部门 from 员工 where ID = 7"), "QA Lab\n");
    EXPECT_EQ(Sqlite("select 部门 from 员工 where ID = 6"), "人事部\n");

    // Some object selected, then F8: design again, with an empty selection.
    m_doc->m_objects.SelectOnly(CCardObjectStore::At(*m_doc->GetCurrentSideObjects(), 3));
    PressKey(WXK_F8);
    Settle();
    EXPECT_EQ(m_doc->m_pProductionFrame, nullptr);
    EXPECT_EQ(m_frame->GetActiveChildFrame(), design);
    EXPECT_TRUE(m_doc->GetSelection()->IsEmpty());
    for (void* item : *m_doc->GetCurrentSideObjects())
        EXPECT_EQ(static_cast<CBaseObject*>(item)->m_nDrawMode, DrawModeDesign);
}

}  // namespace
