/*
 * Checks the button rules of message boxes and the scripted service that stands in for a user.
 * Constructing a CScriptedPromptService makes it the one that Prompts() and AfxMessageBox reach,
 * and its destruction brings back the one before. A test therefore queues its answers first, then
 * calls the prompts as application code would, and last looks at what was recorded.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/PromptService.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(PromptService, ButtonsAndDefaultsOfEachStyle) {
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int defaultButton;
    };
    // The MB_DEFBUTTON flags pick by position, not by meaning: MB_YESNO with MB_DEFBUTTON2 gives
    // IDNO, while MB_ABORTRETRYIGNORE with the same flag gives IDRETRY.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDOK},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
        {MB_OK | MB_DEFBUTTON3,
         {IDOK},
         IDOK},  // a default past the buttons falls back to the first
    };
    for (const Case& c : cases) {
        const CArrayOf<int> buttons = MessageBoxButtons(c.type);
        EXPECT_EQ(std::vector<int>(buttons.begin(), buttons.end()), c.buttons) << c.type;
        EXPECT_EQ(MessageBoxDefaultButton(c.type), c.defaultButton) << c.type;
    }
}

TEST(PromptService, ScriptAnswersInOrderAndRecordsWhatWasShown) {
    CScriptedPromptService prompts;
    // One queue serves all kinds of prompt, so these three answers must stand in the order in
    // which the message, file and folder prompts come below.
    prompts.AnswerMessage(IDNO);
    prompts.AnswerFile("/tmp/a.qelmap");
    prompts.AnswerCancel();

    EXPECT_EQ(AfxMessageBox(U8("文档已经修改，是否保存？"), MB_YESNOCANCEL), IDNO);
    CStringArray paths;
    FileDialogRequest request;
    request.title = "Open";
    ASSERT_TRUE(Prompts().ChooseFiles(request, paths));
    EXPECT_EQ(paths[0], "/tmp/a.qelmap");
    // Starts with text in it, so that a cancelled dialog that cleared or replaced the value would
    // be noticed.
    CString folder = "kept";
    EXPECT_FALSE(Prompts().ChooseFolder("Pick", folder));
    EXPECT_EQ(folder, "kept") << "a cancelled dialog changes nothing";

    ASSERT_EQ(prompts.Prompted().size(), 3u);
    EXPECT_EQ(prompts.Messages(), std::vector<CString>{U8("文档已经修改，是否保存？")});
    EXPECT_EQ(prompts.Prompted()[0].type, MB_YESNOCANCEL);
    // Zero left over shows that each queued answer was used; a prompt that never appeared would
    // leave its answer here.
    EXPECT_EQ(prompts.Unused(), 0u);
}

TEST(PromptService, UnscriptedPromptsTakeTheDefaultOrCancel) {
    CScriptedPromptService prompts;
    EXPECT_EQ(AfxMessageBox("saved", MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox("delete?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    COLORREF colour = 5;
    EXPECT_FALSE(Prompts().ChooseColour(0, colour));
    EXPECT_EQ(colour, 5u);
    // The answered flag tells a fallback from a scripted reply, which the returned IDOK alone
    // could not.
    EXPECT_FALSE(prompts.Prompted()[0].answered);
}

TEST(PromptService, CancelAnswersAMessageWithItsCancelButton) {
    CScriptedPromptService prompts;
    prompts.AnswerCancel();
    EXPECT_EQ(AfxMessageBox("save?", MB_YESNOCANCEL), IDCANCEL);
}

TEST(PromptService, WrongScriptIsAnErrorNotASilentAnswer) {
    CScriptedPromptService prompts;
    prompts.AnswerMessage(IDYES);
    // IDYES is not a button of an MB_OK box, so the script does not fit the prompt and the call
    // throws.
    EXPECT_THROW(AfxMessageBox("only OK", MB_OK), std::logic_error);
    prompts.AnswerColour(RGB(1, 2, 3));
    CString folder;
    // A folder prompt can use neither a message answer nor a colour, so this throws whether or not
    // the failed call above used up its answer.
    EXPECT_THROW(Prompts().ChooseFolder("t", folder), std::logic_error);
}

TEST(PromptService, ScriptedServiceRestoresThePreviousOne) {
    // Kept as an address, because the test is about which object is installed and not how it
    // behaves.
    IPromptService* real = &Prompts();
    {
        CScriptedPromptService outer;
        {
            CScriptedPromptService inner;
            EXPECT_EQ(&Prompts(), &inner);
        }
        EXPECT_EQ(&Prompts(), &outer);
    }
    EXPECT_EQ(&Prompts(), real);
}

}  // namespace
