// In production the nudge commands are the arrow keys of the control with the focus:
// the objects stay where they are.
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/frame/ChildFrame.h"
#include "tests/app/DocumentFixture.h"

namespace {

using ProductionArrowKeysGuiTest = CDocumentTest;

// Sends the four nudge commands to a document that has a production frame and records the key
// events a focused text control receives. Each command must arrive as a key-down and then a key-up
// of the matching arrow. The selected rectangle must keep its place and the document must stay
// unmodified.
TEST_F(ProductionArrowKeysGuiTest, NudgesBecomeArrowKeysOfTheFocusedControl) {
    CBaseObject* object = Add(CardObjectRectangle, CRect(100, 100, 200, 150));
    Store().SelectOnly(object);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "production");
    auto* page = new CChildFrame(frame, m_doc.get(), nullptr);
    auto* edit = new wxTextCtrl(page, wxID_ANY, "abc");
    std::vector<std::pair<wxEventType, int>> keys;
    const auto record = [&keys](wxKeyEvent& event) {
        keys.emplace_back(event.GetEventType(), event.GetKeyCode());
    };
    edit->Bind(wxEVT_KEY_DOWN, record);
    edit->Bind(wxEVT_KEY_UP, record);
    frame->Show();
    frame->Raise();
    edit->SetFocus();
    SettleWindowEvents();
    ASSERT_EQ(wxWindow::FindFocus(), edit);
    m_doc->m_pProductionFrame = page;
    // Starts from a cleared flag, so that the check at the end answers for the nudges alone.
    m_doc->Modify(false);
    const struct {
        int command;
        int key;
    } cases[] = {{ID_NUDGE_UP, WXK_UP},
                 {ID_NUDGE_DOWN, WXK_DOWN},
                 {ID_NUDGE_LEFT, WXK_LEFT},
                 {ID_NUDGE_RIGHT, WXK_RIGHT}};
    for (const auto& c : cases) {
        // Without this the second command would be compared with four events instead of two.
        keys.clear();
        wxCommandEvent command(wxEVT_MENU, c.command);
        ASSERT_TRUE(m_doc->ProcessEvent(command));
        EXPECT_EQ(keys, (std::vector<std::pair<wxEventType, int>>{{wxEVT_KEY_DOWN, c.key},
                                                                  {wxEVT_KEY_UP, c.key}}))
            << c.command;
    }
    EXPECT_EQ(object->GetRect(), CRect(100, 100, 200, 150));
    EXPECT_FALSE(m_doc->IsModified());
    // The document lets go of the frame before it is destroyed; wx defers the deletion of a
    // top-level window, so the events are settled once more.
    m_doc->m_pProductionFrame = nullptr;
    frame->Destroy();
    SettleWindowEvents();
}

}  // namespace
