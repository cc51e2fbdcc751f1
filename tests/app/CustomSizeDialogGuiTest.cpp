// The custom size command on the display: the real dialog, typed into through the X
// server as an operator does, sizes the card and the saved document keeps it.
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/res/Resource.h"
#include "app/workspace/dialogs/DlgSize.h"
#include "tests/app/DocumentFixture.h"

namespace fs = std::filesystem;

namespace {

wxDialog* ShownDialog(const CString& title) {
    // The list holds frames as well as dialogs, so the cast filters by type before visibility and
    // title are compared. Null means that no such dialog is up.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog && dialog->IsShown() && dialog->GetTitle() == title)
            return dialog;
    return nullptr;
}

void ClickOn(wxUIActionSimulator& sim, wxWindow* window) {
    // The point lies 8 pixels in from the left edge at half height. The move is settled before the
    // click so that the click lands on this window.
    sim.MouseMove(window->GetScreenRect().GetLeftTop() + wxPoint(8, window->GetSize().y / 2));
    SettleWindowEvents();
    sim.MouseClick();
    SettleWindowEvents();
}

// Selects what the focused edit holds and types over it.
void TypeOver(wxUIActionSimulator& sim, const char* text) {
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text);
    SettleWindowEvents();
}

class CustomSizeDialogGuiTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        // The real dialog takes the place of the installed one, which is kept so that TearDown can
        // put it back before m_dialog is destroyed.
        m_previousDialog = InstallCardSizeDialog(&m_dialog);
    }
    void TearDown() override {
        InstallCardSizeDialog(m_previousDialog);
        CDocumentTest::TearDown();
    }

    CDlgSizePrompt m_dialog;
    ICardSizeDialog* m_previousDialog = nullptr;
};

TEST_F(CustomSizeDialogGuiTest, SizeTypedIntoTheDialogSizesTheCardAndIsSaved) {
    CBaseObject* object = Add(CardObjectRectangle, CRect(100, 100, 200, 150));
    CString shownFirst, shownSecond;
    bool typed = false;
    // Queued before the command is sent, since the modal dialog holds ProcessEvent until it closes
    // and its event loop then runs this. The captured locals stay alive for that time.
    wxTheApp->CallAfter([&] {
        SettleWindowEvents();
        wxDialog* dialog = ShownDialog(U8("自定义大小"));
        if (!dialog)
            return;
        // The first edit is the card's height and the second its width: 600 and then 900 give a
        // card rectangle of 900 by 600.
        auto* first = static_cast<wxTextCtrl*>(dialog->FindWindow(IDC_CARD_FIRST_EDIT));
        auto* second = static_cast<wxTextCtrl*>(dialog->FindWindow(IDC_CARD_SECOND_EDIT));
        shownFirst = first->GetValue();
        shownSecond = second->GetValue();
        wxUIActionSimulator sim;
        // A click into the first edit, then Tab on to the second.
        ClickOn(sim, first);
        TypeOver(sim, "600");
        sim.Char(WXK_TAB);
        SettleWindowEvents();
        TypeOver(sim, "900");
        // The shell redirection below cannot create a missing folder. The status checked is that
        // of the last command in the pipe.
        fs::create_directories(VELLINO_ARTEFACT_DIR);
        const std::string shot = "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >" +
                                 (fs::path(VELLINO_ARTEFACT_DIR) / "custom-size.png").string();
        EXPECT_EQ(std::system(shot.c_str()), 0);
        ClickOn(sim, dialog->FindWindow(wxID_OK));
        // Set only after OK is clicked, so the early return for a missing dialog leaves it false
        // and the test fails on it.
        typed = true;
        // A dialog the keys did not reach must not hold the test.
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    });
    wxCommandEvent command(wxEVT_MENU, ID_CUSTOM_SIZE);
    ASSERT_TRUE(m_doc->ProcessEvent(command));
    ASSERT_TRUE(typed) << "the dialog was not shown";
    EXPECT_EQ(shownFirst, "540");
    EXPECT_EQ(shownSecond, "856");
    EXPECT_EQ(m_doc->m_rcCard, CRect(0, 0, 900, 600));
    EXPECT_EQ(m_doc->m_strStandard, "SelDefineSize");
    // Resizing the card leaves the objects on it where they were.
    EXPECT_EQ(object->GetRect(), CRect(100, 100, 200, 150));
    EXPECT_TRUE(m_doc->IsModified());

    const CString path = CString::FromUTF8(m_config.File("sized.qelmap"));
    // The answer is queued before the save, which asks for a file name.
    m_prompts.AnswerFile(path);
    wxCommandEvent save(wxEVT_MENU, ID_FILE_SAVE);
    ASSERT_TRUE(m_doc->ProcessEvent(save));
    // A second document reads the file, so the size can only come from what was stored.
    CVellinoDoc reopened;
    ASSERT_TRUE(reopened.ReadDocumentFile(path));
    EXPECT_EQ(reopened.m_rcCard, CRect(0, 0, 900, 600));
    EXPECT_EQ(reopened.m_strStandard, "SelDefineSize");
}

}  // namespace
