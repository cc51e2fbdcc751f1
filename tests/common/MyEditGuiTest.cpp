#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "common/MyEdit.h"

namespace {

constexpr int kSelectAllCommand = 31001;

class MyEditTest : public testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "edit", wxPoint(0, 0), wxSize(400, 200));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_edit = new CMyEdit(m_frame, wxID_ANY, "hello world");
        m_other = new wxTextCtrl(m_frame, wxID_ANY, "other");
        sizer->Add(m_edit, 0, wxEXPAND);
        sizer->Add(m_other, 0, wxEXPAND);
        m_frame->SetSizer(sizer);
        // The frame's own Ctrl+A must not take the key from the edit box.
        wxAcceleratorEntry entry(wxACCEL_CTRL, 'A', kSelectAllCommand);
        m_frame->SetAcceleratorTable(wxAcceleratorTable(1, &entry));
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++m_acceleratorHits; }, kSelectAllCommand);
        m_frame->Show();
        m_frame->Raise();
        Settle();
    }
    void TearDown() override {
        m_frame->Destroy();
        Settle();
    }

    static void Settle() {
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    bool SendCtrlKey(wxWindow* target, int key) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.m_controlDown = true;
        event.SetEventObject(target);
        return target->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    CMyEdit* m_edit = nullptr;
    wxTextCtrl* m_other = nullptr;
    int m_acceleratorHits = 0;
};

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
    EXPECT_FALSE(m_edit->GetEventHandler()->ProcessEvent(plain)) << "A without Ctrl is typed as usual";
    EXPECT_FALSE(m_edit->HandleControlKey('B'));
}

TEST_F(MyEditTest, CutAndPasteGoThroughTheClipboard) {
    m_edit->SetSelection(0, 5);
    EXPECT_TRUE(SendCtrlKey(m_edit, 'X'));
    EXPECT_EQ(m_edit->GetValue(), " world");
    m_edit->SetInsertionPointEnd();
    EXPECT_TRUE(SendCtrlKey(m_edit, 'V'));
    Settle();
    EXPECT_EQ(m_edit->GetValue(), " worldhello");
}

TEST_F(MyEditTest, UndoSwapsWithTheTextBeforeTheLastChange) {
    m_edit->SetValue("first");
    m_edit->SetValue("second");
    EXPECT_TRUE(SendCtrlKey(m_edit, 'Z'));
    EXPECT_EQ(m_edit->GetValue(), "first");
    EXPECT_TRUE(SendCtrlKey(m_edit, 'Z'));
    EXPECT_EQ(m_edit->GetValue(), "second") << "a second undo redoes, as the edit control does";
}

TEST_F(MyEditTest, RealKeystrokeBeatsTheFramesAccelerator) {
    m_edit->SetFocus();
    Settle();
    if (!m_edit->HasFocus()) GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    Settle();
    long from = 0, to = 0;
    m_edit->GetSelection(&from, &to);
    EXPECT_EQ(to - from, m_edit->GetLastPosition());
    EXPECT_EQ(m_acceleratorHits, 0);
    EXPECT_EQ(m_edit->GetValue(), "hello world");

    m_other->SetFocus();
    Settle();
    sim.Char('a', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(m_acceleratorHits, 1) << "with the focus elsewhere the frame gets the key";
}

}  // namespace
