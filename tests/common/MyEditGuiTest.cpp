/*
 * Drives the control keys of CMyEdit with synthetic events. Select all, cut, paste and undo must
 * be consumed by the edit box, while other keys are left to normal processing.
 */
#include "tests/common/MyEditFixture.h"

namespace {

TEST_F(MyEditTest, ControlKeysAreTakenByTheEditBox) {
    EXPECT_TRUE(SendCtrlKey(m_edit, 'A'));
    long from = 0, to = 0;
    m_edit->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, m_edit->GetLastPosition());
    EXPECT_EQ(m_acceleratorHits, 0);
}

TEST_F(MyEditTest, OtherKeysAndPlainLettersPassOn) {
    wxKeyEvent plain(wxEVT_CHAR_HOOK);
    plain.m_keyCode = 'A';
    plain.SetEventObject(m_edit);
    EXPECT_FALSE(m_edit->GetEventHandler()->ProcessEvent(plain))
        << "A without Ctrl is typed as usual";
    EXPECT_FALSE(m_edit->HandleControlKey('B'));
}

TEST_F(MyEditTest, CutAndPasteGoThroughTheClipboard) {
    m_edit->SetSelection(0, 5);
    EXPECT_TRUE(SendCtrlKey(m_edit, 'X'));
    EXPECT_EQ(m_edit->GetValue(), " world");
    // The cut leaves " world" behind; moving to the end makes the pasted "hello" land after it.
    m_edit->SetInsertionPointEnd();
    EXPECT_TRUE(SendCtrlKey(m_edit, 'V'));
    Settle();
    EXPECT_EQ(m_edit->GetValue(), " worldhello");
}

TEST_F(MyEditTest, UndoSwapsWithTheTextBeforeTheLastChange) {
    m_edit->SetValue("first");
    m_edit->SetValue("second");
    // The text kept for undo is now "first". Undo exchanges it with the current "second", so the
    // next undo brings "second" back.
    EXPECT_TRUE(SendCtrlKey(m_edit, 'Z'));
    EXPECT_EQ(m_edit->GetValue(), "first");
    EXPECT_TRUE(SendCtrlKey(m_edit, 'Z'));
    EXPECT_EQ(m_edit->GetValue(), "second") << "a second undo redoes, as the edit control does";
}

}  // namespace
