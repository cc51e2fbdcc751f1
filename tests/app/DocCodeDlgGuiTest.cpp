/*
 * Shows, by queuing actions that run inside the modal loop, that text typed into the masked edit
 * reaches m_strCode on OK and not on a cancel.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "app/workspace/dialogs/DocCodeDlg.h"
#include "platform/ui/PromptService.h"
#include "tests/support/TestSupport.h"

TEST(DocCodeDlg, MaskedEntryIsTakenOnlyByOk) {
    CDocCodeDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), U8("请输入文档密码"));
    EXPECT_TRUE(dialog.CodeEdit()->HasFlag(wxTE_PASSWORD));
    dialog.CallAfter([&] {
        dialog.CodeEdit()->ChangeValue(U8("蛋白石 7731"));
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_strCode.empty());

    // The edit still holds the text typed before the cancel, so nothing is typed here.
    dialog.CallAfter([&] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OnOK(ok);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strCode, U8("蛋白石 7731"));
}
