/*
 * Runs a range validator inside a real wxDialog, from variable to text box and back, with scripted
 * prompts taking its error messages.
 */
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "platform/ui/DataValidation.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(IntRangeValidator, OutOfRangeShowsTheMessageAndKeepsTheValue) {
    int rows = 10;
    wxDialog dialog(nullptr, wxID_ANY, "rows");
    auto* box = new wxTextCtrl(&dialog, wxID_ANY);
    // wx keeps its own clone of the validator, which still points at rows, so rows must outlive
    // the dialog.
    box->SetValidator(CIntRangeValidator(&rows, 3, 90));
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ(box->GetValue(), "10");

    CScriptedPromptService prompts;
    // 2 and 91 lie just outside 3 to 90, and x is no number, hence the different third message.
    for (const char* bad : {"2", "91", "x"}) {
        box->ChangeValue(bad);
        EXPECT_FALSE(dialog.Validate()) << bad;
    }
    EXPECT_EQ(rows, 10) << "nothing is written while a check fails";
    EXPECT_EQ(
        prompts.Messages(),
        (std::vector<CString>{IntRangeMessage(3, 90), IntRangeMessage(3, 90), IntParseMessage()}));

    box->ChangeValue("90");
    EXPECT_TRUE(dialog.Validate());
    EXPECT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(rows, 90);
}

}  // namespace
