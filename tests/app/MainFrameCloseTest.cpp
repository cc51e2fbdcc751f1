// Closing the main frame: an open print preview or table edit closes instead of the
// program; otherwise the frame closes with its documents.
#include <gtest/gtest.h>

#include "app/res/Resource.h"
#include "app/workspace/frame/MainFrame.h"
#include "app/workspace/frame/ShortcutsBar.h"
#include "tests/app/ProgramFixture.h"

namespace {

class MainFrameClose : public CProgramFixture {};

TEST_F(MainFrameClose, PreviewOrTableEditClosesInsteadOfTheProgram) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->GetMainFrame();
    std::vector<int> received;
    // The handlers only record the id and do not call Skip(), so a command ends here and closes
    // nothing. The frame's flags therefore stay as each case sets them.
    for (int id : {AFX_ID_PREVIEW_CLOSE, ID_TABLE_EDIT_CLOSE})
        m_app->Bind(
            wxEVT_MENU, [&](wxCommandEvent& e) { received.push_back(e.GetId()); }, id);
    struct Case {
        const char* name;
        BOOL preview, tableEdit;
        int command;
        bool sentAtOnce;  // sent, or posted for later
    };
    const Case cases[] = {
        {"preview", TRUE, FALSE, AFX_ID_PREVIEW_CLOSE, false},
        {"table edit", FALSE, TRUE, ID_TABLE_EDIT_CLOSE, true},
        {"both: the preview first", TRUE, TRUE, AFX_ID_PREVIEW_CLOSE, false},
    };
    for (const Case& c : cases) {
        received.clear();
        frame->m_bPreviewActive = c.preview;
        frame->m_bTableEditOpen = c.tableEdit;
        // Close() returns false when the close event is vetoed.
        EXPECT_FALSE(frame->Close()) << c.name << ": the frame stays open";
        // This has to be checked before Settle() runs the waiting events: a sent command is
        // already in the list, a posted one is not. Afterwards exactly one command must have
        // arrived, also when both flags are set.
        EXPECT_EQ(received.empty(), !c.sentAtOnce) << c.name;
        Settle();
        EXPECT_EQ(received, std::vector<int>{c.command}) << c.name;
        EXPECT_TRUE(frame->IsShown()) << c.name;
        EXPECT_FALSE(frame->IsBeingDeleted()) << c.name;
        EXPECT_EQ(m_app->GetDocManager()->GetDocuments().size(), 1u) << c.name;
    }

    frame->m_bPreviewActive = frame->m_bTableEditOpen = FALSE;
    // Hidden first, so that the last check can only pass if closing shows the bar again.
    frame->ShowShortcutsBar(FALSE);
    received.clear();
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(m_app->GetDocManager()->GetDocuments().empty()) << "closed with the frame";
    // The frame can still be read because wx deletes a closed top-level window later, from the
    // event loop; a Settle() before this line could leave the pointer dangling.
    EXPECT_TRUE(frame->m_wndShortcutsBar->IsShown()) << "shown again before closing";
}

}  // namespace
