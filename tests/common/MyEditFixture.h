/*
 * Lets a test find out who receives a control key. The accelerator's handler counts its calls in
 * m_acceleratorHits, while CMyEdit shows the effect of a key in its own text and selection. Keys
 * can be sent straight to a window with SendCtrlKey, or come from real input, after which Settle
 * must run.
 */
#pragma once
// A frame with an accelerator for Ctrl+A, a CMyEdit and a second edit box.

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "common/MyEdit.h"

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
        m_frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++m_acceleratorHits; }, kSelectAllCommand);
        m_frame->Show();
        m_frame->Raise();
        Settle();
    }
    void TearDown() override {
        // Destroy defers the deletion of a top-level window, so Settle follows to let it happen
        // before the next test.
        m_frame->Destroy();
        Settle();
    }

    // Twenty rounds of 10 ms give the window system about 200 ms to deliver events that arrive
    // asynchronously.
    static void Settle() {
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    // Hands a synthetic event directly to target, so no keyboard focus is needed and the
    // accelerator table is not consulted. The result tells whether a handler took the event.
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
