/*
 * Runs SelFolder against scripted answers and calls GetCtrlRect without a dialog. The answers are
 * used up in the order they were queued, so the three pair with the three calls.
 */
#include <gtest/gtest.h>

#include "common/WindowHelpers.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SelFolder, ResultsOfEachAnswer) {
    CScriptedPromptService prompts;
    prompts.AnswerCancel();
    prompts.AnswerFolder("/data/photos");
    prompts.AnswerFolder("");

    // A value left from before shows that cancelling clears the path.
    CString out = "previous";
    EXPECT_TRUE(SelFolder(out, U8("选择文件夹")));
    EXPECT_TRUE(out.empty()) << "cancel: TRUE with an empty path";
    EXPECT_TRUE(SelFolder(out, U8("选择文件夹")));
    EXPECT_EQ(out, "/data/photos");
    EXPECT_FALSE(SelFolder(out, U8("选择文件夹"))) << "an empty chosen path";
    EXPECT_EQ(prompts.Prompted()[0].text, U8("选择文件夹"));
}

TEST(GetCtrlRect, NoDialogGivesAnEmptyRectangle) {
    EXPECT_TRUE(GetCtrlRect(nullptr, 1021).IsRectNull());
}

}  // namespace
