// The main frame's keys, typed through the display: object commands only while no edit
// field has the focus, the key always going on to the focused window; F8 refused during
// table edit and preview.
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/res/Resource.h"
#include "app/workspace/designview/VellinoView.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/ChildFrame.h"
#include "app/workspace/frame/MainFrame.h"
#include "tests/app/ProgramFixture.h"

namespace {

// Typed in the field "abc" with the selection given, in this order: what is cut or
// copied is pasted by the rows after it.
struct KeyCase {
    const char* name;
    int key;
    int modifiers;
    int command;  // sent while the focus is outside the text field
    long from, to;
    const char* edited;  // the text field's text after the key
};

constexpr KeyCase kKeys[] = {
    {"Delete", WXK_DELETE, wxMOD_NONE, ID_DELETE_SELECTION, 0, 0, "bc"},
    {"Ctrl+X", 'X', wxMOD_CONTROL, ID_EDIT_UNDO, 1, 2, "ac"},
    {"Ctrl+V", 'V', wxMOD_CONTROL, ID_EDIT_UNDO, 0, 0, "babc"},
    {"Shift+Delete", WXK_DELETE, wxMOD_SHIFT, ID_EDIT_UNDO, 2, 3, "ab"},
    {"Shift+Insert", WXK_INSERT, wxMOD_SHIFT, ID_EDIT_UNDO, 3, 3, "abcc"},
    {"Ctrl+C", 'C', wxMOD_CONTROL, ID_EDIT_UNDO, 0, 1, "abc"},
    {"Ctrl+Insert", WXK_INSERT, wxMOD_CONTROL, ID_EDIT_UNDO, 1, 2, "abc"},
    {"Ctrl+V after Ctrl+Insert", 'V', wxMOD_CONTROL, ID_EDIT_UNDO, 0, 0, "babc"},
    {"Ctrl+Z", 'Z', wxMOD_CONTROL, ID_EDIT_UNDO, 3, 3, "abc"},
    {"Alt+Backspace", WXK_BACK, wxMOD_ALT, ID_EDIT_UNDO, 0, 0, "abc"},
    {"Ctrl+A", 'A', wxMOD_CONTROL, ID_SELECT_ALL, 0, 0, "abc"},
};

class MainFrameKeys : public CProgramFixture {
protected:
    void StartProgram() {
        ASSERT_TRUE(Start());
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(TakeFirstDocument(), nullptr);
        // The object-editing accelerators of the ribbon, each standing in for its
        // command by the one undo command the document has.
        std::vector<wxAcceleratorEntry> accelerators;
        for (const KeyCase& k : kKeys)
            if (k.command == ID_EDIT_UNDO)
                accelerators.emplace_back(k.modifiers, k.key, ID_EDIT_UNDO);
        m_frame->SetAcceleratorTable(
            wxAcceleratorTable(static_cast<int>(accelerators.size()), accelerators.data()));
        m_text = new wxTextCtrl(m_frame->m_bars.m_wndTaskPane.GetWindow(), wxID_ANY, "abc",
                                wxPoint(10, 10), wxSize(200, -1));
        for (int id : {ID_DELETE_SELECTION, ID_EDIT_UNDO, ID_SELECT_ALL})
            m_doc->Bind(
                wxEVT_MENU, [this](wxCommandEvent& e) { OnObjectCommand(e); }, id);
        // Two texts on the card, the second one selected, one undo step after each.
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(m_doc->CreateCardObject(2, nullptr, nullptr), nullptr);
            m_doc->m_undo.SaveState();
        }
        Settle();
    }

    // The object commands' work on the card, done by the document's own operations.
    void OnObjectCommand(wxCommandEvent& event) {
        m_commands.push_back(event.GetId());
        if (event.GetId() == ID_DELETE_SELECTION)
            m_doc->m_objects.DeleteSelection();
        else if (event.GetId() == ID_EDIT_UNDO)
            m_doc->m_undo.Undo();
        else
            SelectAllObjects();
    }

    void SelectAllObjects() {
        CPtrArray* selection = m_doc->GetSelection();
        CPtrArray* objects = m_doc->GetCurrentSideObjects();
        selection->RemoveAll();
        for (int i = kFixedItemCount; i < objects->GetSize(); ++i)
            selection->Add((*objects)[i]);
    }

    // The card's objects and the selection, as counts.
    std::pair<int, int> CardState() const {
        return {m_doc->GetCurrentSideObjects()->GetSize(), m_doc->GetSelection()->GetSize()};
    }

    bool Focus(wxWindow* window) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
        Settle();
        window->SetFocus();
        Settle();
        return wxWindow::FindFocus() == window;
    }

    CMainFrame* m_frame = nullptr;
    wxTextCtrl* m_text = nullptr;
    std::vector<int> m_commands;
};

TEST_F(MainFrameKeys, KeysTypedInATextFieldChangeNoCardObject) {
    StartProgram();
    for (const KeyCase& k : kKeys) {
        m_text->ChangeValue("abc");
        if (!Focus(m_text))
            GTEST_SKIP() << "the display gives no keyboard focus";
        m_text->SetSelection(k.from, k.to);  // taking the focus selected the whole text
        Settle();
        m_commands.clear();
        const std::pair<int, int> before = CardState();
        ASSERT_EQ(before, std::make_pair(kFixedItemCount + 2, 1));
        wxUIActionSimulator keys;
        keys.Char(k.key, k.modifiers);
        Settle();
        EXPECT_TRUE(m_commands.empty()) << k.name << " became a command";
        EXPECT_EQ(CardState(), before) << k.name;
        EXPECT_EQ(m_text->GetValue(), wxString(k.edited)) << k.name << " did not reach the field";
    }
}

TEST_F(MainFrameKeys, KeysTypedElsewhereBecomeObjectCommands) {
    StartProgram();
    wxWindow* card = m_doc->m_pDesignView->GetFrame();
    ASSERT_NE(card, nullptr);
    for (const KeyCase& k : kKeys) {
        if (!Focus(card))
            GTEST_SKIP() << "the display gives no keyboard focus";
        m_commands.clear();
        wxUIActionSimulator keys;
        keys.Char(k.key, k.modifiers);
        Settle();
        EXPECT_EQ(m_commands, std::vector<int>{k.command}) << k.name;
        m_doc->m_undo.SaveState();  // a step back for the next undo
    }
}

TEST_F(MainFrameKeys, F8IsRefusedDuringTableEditAndPreview) {
    StartProgram();
    int returns = 0;
    m_doc->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++returns; }, ID_RETURN_TO_DESIGN);
    struct Case {
        BOOL tableEdit, preview;
        int returnsAfter;
    };
    const Case cases[] = {{TRUE, FALSE, 0}, {FALSE, TRUE, 0}, {FALSE, FALSE, 1}};
    for (const Case& c : cases) {
        if (!Focus(m_doc->m_pDesignView->GetFrame()))
            GTEST_SKIP() << "the display gives no keyboard focus";
        returns = 0;
        m_frame->m_bTableEditOpen = c.tableEdit;
        m_frame->m_bPreviewActive = c.preview;
        wxUIActionSimulator keys;
        keys.Char(WXK_F8);
        Settle();
        EXPECT_EQ(returns, c.returnsAfter)
            << "table edit " << c.tableEdit << " preview " << c.preview;
        wxCommandEvent design(wxEVT_MENU, ID_CARD_DESIGN);
        m_frame->ProcessWindowEvent(design);
        EXPECT_EQ(returns, 2 * c.returnsAfter) << "the command follows the key";
    }
}

}  // namespace
