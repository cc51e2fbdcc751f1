// The field binding pages in the real program on a copy of the sample: a dynamic text
// and a photo inserted from the ribbon, bound through the task pane's pages with the
// mouse and the keyboard, then F9 and the ribbon to record 7, whose values they show.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>

#include "app/production/CreateCardView.h"
#include "app/properties/FieldListBox.h"
#include "app/properties/ImageFieldPro.h"
#include "app/properties/TextFieldProDlg.h"
#include "app/res/Resource.h"
#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/designview/DesignCanvas.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"
#include "tests/app/database/DialogScript.h"

namespace {

// Starts each test with the program open on the sample and gives it helpers that work through the
// screen: they click at real positions and then read the document's objects to see what the clicks
// did.
class BindingPagesGui : public CProgramFixture {
protected:
    // The view pointer is checked before use. The scale is set to 100 and the scroll sizes are
    // recomputed from it, and the long settle lets the window finish laying out before a test aims
    // clicks at card positions.
    void SetUp() override {
        CProgramFixture::SetUp();
        ASSERT_TRUE(StartOnSample());
        m_frame = m_app->GetMainFrame();
        m_frame->Raise();
        m_view = m_doc->m_pDesignView;
        ASSERT_NE(m_view, nullptr);
        m_doc->SetScaleRate(100);
        UpdateCardScrollSizes(m_view, m_doc);
        ::Settle(300);
    }

    CTaskPane& Pane() { return m_frame->m_bars.m_wndTaskPane; }
    // Finds the bar that holds the command and brings its page to the front before clicking,
    // because a button on an inactive page has no place on screen to aim at. A failed ASSERT
    // leaves this helper but not the calling test.
    void ClickRibbonButton(int id) {
        wxRibbonButtonBar* bar = FindRibbonButtonBar(m_frame->GetRibbonBar(), id);
        ASSERT_TRUE(bar) << id;
        // The bar's parent is its panel and the panel's parent is the page, hence the two steps
        // up.
        m_frame->GetRibbonBar()->SetActivePage(
            wxDynamicCast(bar->GetParent()->GetParent(), wxRibbonPage));
        ::Settle();
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        ClickAt(RibbonButtonCentre(bar, id));
    }
    // Returns the inserted object by way of the selection, so it relies on the command leaving the
    // new object as the single selected one. With none or several selected it gives null, which
    // the callers' dynamic_cast passes on to their ASSERT_NE.
    CBaseObject* InsertAt(int id, CPoint card) {
        ClickAtCard(card);
        ClickRibbonButton(id);
        CPtrArray* selection = m_doc->GetSelection();
        return selection->GetSize() == 1 ? static_cast<CBaseObject*>(selection->GetAt(0)) : nullptr;
    }
    // The entry picked in the field list's drop-down with the keyboard.
    void ChooseField(wxComboBox* list, const char* name) {
        Click(list);
        // The simulator's Select acts on the control that has the focus, so the list must hold it
        // before the name is picked.
        list->SetFocus();
        ::Settle();
        wxUIActionSimulator().Select(U8(name));
        ::Settle();
    }

    CMainFrame* m_frame = nullptr;
    CVellinoView* m_view = nullptr;
};

TEST_F(BindingPagesGui, TextAndPhotoBoundThroughThePagesShowRecordSeven) {
    auto* text = dynamic_cast<CDynamicText*>(InsertAt(ID_INSERT_FIELD, CPoint(60, 480)));
    ASSERT_NE(text, nullptr) << "no dynamic text inserted";
    // The page set tells which pages the pane holds now, 3 for the text and 7 for the photo below;
    // the static_cast of the page relies on it.
    ASSERT_EQ(Pane().m_nPageSet, 3);
    auto* textPage = static_cast<CTextFieldProDlg*>(Pane().GetPage(EPropertyPage::TextField));
    ASSERT_TRUE(textPage && textPage->IsShownOnScreen());
    ChooseField(textPage->m_pField, "职务");
    EXPECT_EQ(textPage->m_pField->GetValue(), U8("职务"));
    Click(textPage->m_pApply);
    // The object is read after Apply has been clicked, since picking a field changes the page's
    // control and Apply carries it to the object.
    EXPECT_EQ(text->m_strFieldName, U8("职务"));
    EXPECT_TRUE(m_doc->IsModified());

    auto* photo = dynamic_cast<CDynamicImage*>(InsertAt(ID_INSERT_PHOTO, CPoint(600, 60)));
    ASSERT_NE(photo, nullptr) << "no photo inserted";
    ASSERT_EQ(Pane().m_nPageSet, 7);
    auto* imagePage = static_cast<CImageFieldPro*>(Pane().GetPage(EPropertyPage::ImageField));
    ASSERT_TRUE(imagePage && imagePage->IsShownOnScreen());
    // A photo not yet bound shows the entry for a new field, so the later choice is a real change.
    EXPECT_EQ(imagePage->m_pField->GetValue(), U8("<新建字段>"));
    ChooseField(imagePage->m_pField, "照片");
    SaveScreenshot(*Pane().GetWindow(), "binding-pages");
    Click(imagePage->m_pApply);
    EXPECT_EQ(photo->m_strFieldName, U8("照片"));
    EXPECT_EQ(photo->m_byStorage, PhotoStorageColumn);

    PressKey(WXK_F9);
    CCreateCardView* production = ProductionView();
    ASSERT_NE(production, nullptr) << "F9 did not enter production";
    // The record index counts from 0, so six steps from the first record end at index 6, which is
    // record 7.
    for (int i = 0; i < 6; ++i)
        ClickRibbonButton(ID_RECORD_NEXT);
    ASSERT_EQ(production->GetCurrentRecordIndex(), 6);
    EXPECT_EQ(text->m_strText, U8("主管"));
    // The bound photo holds its picture as a separate static image; both that object and its
    // bitmap must exist for the record to show.
    CStaticImage* picture = photo->GetCurrentImage();
    ASSERT_NE(picture, nullptr) << "the photo shows no picture of record 7";
    EXPECT_NE(picture->m_image.m_hBitmap, nullptr);
    production->InvalidateAll();
    ::Settle();
    SaveScreenshot(*m_frame, "binding-pages-record-7");
}

// The folder of photos named by a column comes from the chooser; a cancelled chooser
// keeps the folder shown.
TEST_F(BindingPagesGui, PhotosNamedByAColumnTakeTheirFolderFromTheChooser) {
    // Stands in for the real dialogs, so that no modal chooser blocks the test. An answer is
    // queued before the click that opens the chooser.
    CScriptedPromptService prompts;
    auto* photo = dynamic_cast<CDynamicImage*>(InsertAt(ID_INSERT_PHOTO, CPoint(600, 60)));
    ASSERT_NE(photo, nullptr) << "no photo inserted";
    auto* page = static_cast<CImageFieldPro*>(Pane().GetPage(EPropertyPage::ImageField));
    ASSERT_TRUE(page && page->IsShownOnScreen());
    // The folder button is off until the mode reads photos by file name; that mode turns the table
    // list off in return.
    EXPECT_FALSE(page->m_pBrowse->IsEnabled());
    ChooseEntry(page->m_pMode, U8("按文件命名"));
    ASSERT_EQ(page->m_pMode->GetSelection(), CImageFieldBinding::ModeFileName);
    EXPECT_TRUE(page->m_pBrowse->IsEnabled());
    EXPECT_TRUE(page->m_pFormat->IsEnabled());
    EXPECT_FALSE(page->m_pTable->IsEnabled());

    const CString folder = m_files.PathString();
    prompts.AnswerFolder(folder);
    Click(page->m_pBrowse);
    EXPECT_EQ(page->m_pFolder->GetValue(), folder);
    prompts.AnswerCancel();
    Click(page->m_pBrowse);
    EXPECT_EQ(page->m_pFolder->GetValue(), folder);
    // The cancelled chooser counts as a prompt too, hence two.
    ASSERT_EQ(prompts.Prompted().size(), 2u);
    EXPECT_EQ(prompts.Prompted().back().text, U8("选择图像文件"));

    ChooseField(page->m_pField, "编号");
    ChooseEntry(page->m_pFormat, "jpg");
    Click(page->m_pApply);
    // One Apply carries field, storage, folder and format together, so they are checked after it
    // and not after each choice.
    EXPECT_EQ(photo->m_strFieldName, U8("编号"));
    EXPECT_EQ(photo->m_byStorage, PhotoStorageFileName);
    EXPECT_EQ(photo->m_bFileNameMode, 1);
    EXPECT_EQ(photo->m_strFolder, folder);
    EXPECT_EQ(photo->m_strFormat, "jpg");
}

}  // namespace
