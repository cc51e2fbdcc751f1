// The look the profile's style id selects at start, and the look buttons.
#include <gtest/gtest.h>

#include "app/res/Resource.h"
#include "app/workspace/frame/Looks.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/imaging/ImageOper.h"
#include "platform/ui/VisualTheme.h"
#include "tests/app/ProgramFixture.h"

namespace {

// Starts the whole program through the fixture and checks which look the main frame takes from the
// stored style id and what its look buttons change. The buttons' commands and update-UI events are
// built by hand and given to the frame directly, so no focus or real click is needed. Results are
// read back from the frame's look id and workspace picture, from the profile and from the current
// theme, and the program must be started before the frame is asked for.
class MainFrameLook : public CProgramFixture {
protected:
    bool Checked(int look) {
        // A new update event carries no check, so a true result can only come from a handler that
        // set it.
        wxUpdateUIEvent update(look);
        m_app->GetMainFrame()->ProcessWindowEvent(update);
        return update.GetChecked();
    }
    void Press(int look) {
        wxCommandEvent command(wxEVT_MENU, look);
        m_app->GetMainFrame()->ProcessWindowEvent(command);
    }
};

TEST_F(MainFrameLook, NoStoredStyleGivesTheDefaultLookWrittenBack) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->GetMainFrame();
    EXPECT_EQ(frame->m_nLookId, 4211);
    EXPECT_EQ(TheProfile().GetProfileInt("Workspace", "styleid", 0), 4211);
    ASSERT_NE(frame->m_pWorkspacePicture, nullptr);
    EXPECT_TRUE(frame->m_pWorkspacePicture->m_bLoaded) << "PNG 130";
    EXPECT_EQ(CurrentVisualTheme().background, ThemeForLook(4211, wxColour()).background);
    EXPECT_FALSE(Checked(ID_LOOK_GREY));
    EXPECT_FALSE(Checked(ID_LOOK_BLUE));
}

TEST_F(MainFrameLook, TheLookButtonsSwitchAndMarkTheLook) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->GetMainFrame();
    Press(ID_LOOK_GREY);
    EXPECT_EQ(frame->m_nLookId, 3993);
    EXPECT_TRUE(Checked(ID_LOOK_GREY));
    EXPECT_FALSE(Checked(ID_LOOK_BLUE));
    EXPECT_EQ(TheProfile().GetProfileInt("Workspace", "styleid", 0), 3993);
    EXPECT_EQ(CurrentVisualTheme().background, ThemeForLook(3993, wxColour()).background);
    // Kept so that the second press can be judged by the picture's address, which must stay the
    // same.
    const CImageOper* grey = frame->m_pWorkspacePicture;
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->m_bLoaded) << "PNG 131";

    Press(ID_LOOK_GREY);
    EXPECT_EQ(frame->m_pWorkspacePicture, grey) << "the active look's button does nothing";

    Press(ID_LOOK_BLUE);
    EXPECT_EQ(frame->m_nLookId, 3994);
    EXPECT_TRUE(Checked(ID_LOOK_BLUE));
    EXPECT_FALSE(Checked(ID_LOOK_GREY));
    EXPECT_EQ(TheProfile().GetProfileInt("Workspace", "styleid", 0), 3994);
}

TEST_F(MainFrameLook, AStoredStyleIsTakenAtStart) {
    // The style id must be in the saved profile before the frame is made, so it is written and
    // flushed in the start's callback.
    ASSERT_TRUE(Start({}, [&] {
        CProfileStore stored = SavedProfile();
        stored.WriteProfileInt("Workspace", "styleid", 4212);
        stored.Flush();
    }));
    CMainFrame* frame = m_app->GetMainFrame();
    EXPECT_EQ(frame->m_nLookId, 4212);
    EXPECT_EQ(frame->m_pWorkspacePicture, nullptr) << "the black look has no picture";
}

}  // namespace
