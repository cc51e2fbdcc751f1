// The rules of production's print commands, without a display: the settings they switch
// and mark, the run each starts and the mode the framework's print command repeats, the
// side mode kept in the profile, and a print refused when no printer is installed.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/production/printing/PrintCommands.h"
#include "app/res/Resource.h"
#include "platform/ui/ProfileStore.h"
#include "tests/app/DocumentFixture.h"

namespace {

// The commands write into m_settings, which the test owns, so a test can read a result there
// directly as well as through IsChecked. GoogleTest builds a new fixture for each test, so no
// setting carries over.
class PrintCommandsTest : public CDocumentTest {
protected:
    SPrintSettings m_settings;
};

// One commands object runs through all rows, so each row starts from the settings the earlier ones
// left. Side and lamination are exclusive choices, where marking one clears its siblings; the two
// kinds of lines are switched independently.
TEST_F(PrintCommandsTest, SettingsCommandsSwitchAndMarkTheirSettings) {
    CPrintCommands commands(*m_doc, m_settings);
    struct Case {
        int command;
        int marked;
        std::vector<int> unmarked;
    };
    // The last row lists nothing as unmarked because the positioning lines from the row before are
    // still on. The click after the loop relies on that: it is their second, and turns them off.
    const Case cases[] = {
        {ID_PRINT_BACK_ONLY, ID_PRINT_BACK_ONLY, {ID_PRINT_FRONT_ONLY, ID_PRINT_BOTH_SIDES}},
        {ID_PRINT_BOTH_SIDES, ID_PRINT_BOTH_SIDES, {ID_PRINT_FRONT_ONLY, ID_PRINT_BACK_ONLY}},
        {ID_LAMINATION_ADAPTIVE, ID_LAMINATION_ADAPTIVE, {ID_LAMINATION_NONE}},
        {ID_LAMINATION_NONE, ID_LAMINATION_NONE, {ID_LAMINATION_ADAPTIVE}},
        {ID_POSITIONING_LINES, ID_POSITIONING_LINES, {ID_CUTTING_LINES}},
        {ID_CUTTING_LINES, ID_CUTTING_LINES, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commands.OnCommand(c.command), PrintRun::None) << c.command;
        EXPECT_EQ(commands.IsChecked(c.marked), true) << c.command;
        for (int id : c.unmarked)
            EXPECT_EQ(commands.IsChecked(id), false) << c.command << " marks " << id;
    }
    commands.OnCommand(ID_POSITIONING_LINES);
    EXPECT_EQ(commands.IsChecked(ID_POSITIONING_LINES), false) << "a second click takes them off";
    // IsChecked has three answers: a command that starts a run is no setting, so it gives nullopt
    // instead of false.
    EXPECT_EQ(commands.IsChecked(ID_PRINT_CURRENT), std::nullopt);
    EXPECT_TRUE(m_prompts.Messages().empty());
}

// The refusal leaves the settings as they were: one message appears, lamination stays 0 and the
// "none" item keeps its mark.
TEST_F(PrintCommandsTest, ACustomSizedCardIsNotLaminated) {
    m_doc->m_strStandard = "SelDefineSize";
    CPrintCommands commands(*m_doc, m_settings);
    commands.OnCommand(ID_LAMINATION_ADAPTIVE);
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages().back(), U8("自定义尺寸不能层压打印"));
    EXPECT_EQ(m_settings.m_bLamination, 0);
    EXPECT_EQ(commands.IsChecked(ID_LAMINATION_NONE), true);
}

TEST_F(PrintCommandsTest, ThePrintCommandRepeatsTheModeOfTheLastRun) {
    CPrintCommands commands(*m_doc, m_settings);
    struct Case {
        int command;
        PrintRun run;
        int batch;
    };
    // The order of the rows is the test. Each ID_FILE_PRINT expects the batch value of the row
    // before it: after ID_PREVIEW_ALL it prints with 1, after ID_FILE_PRINT_PREVIEW with 0, after
    // ID_PRINT_BATCH with 1 again. A preview therefore sets the mode just as a print does.
    const Case cases[] = {
        {ID_PREVIEW_ALL, PrintRun::Preview, 1},        {ID_FILE_PRINT, PrintRun::Print, 1},
        {ID_FILE_PRINT_PREVIEW, PrintRun::Preview, 0}, {ID_FILE_PRINT, PrintRun::Print, 0},
        {ID_PRINT_BATCH, PrintRun::Print, 1},          {ID_FILE_PRINT, PrintRun::Print, 1},
        {ID_PRINT_CURRENT, PrintRun::Print, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commands.OnCommand(c.command), c.run) << c.command;
        EXPECT_EQ(m_settings.m_bBatch, c.batch) << c.command;
    }
}

TEST_F(PrintCommandsTest, TheSideModeComesFromTheProfileAndGoesBackToIt) {
    // The stored 2 loads as both sides, and choosing the back only is stored as 1.
    TheProfile().WriteProfileInt("Settings", "DOUBLEPAGE", 2);
    CPrintCommands::LoadSideMode(m_settings);
    EXPECT_EQ(m_settings.m_nPrintSide, PrintSideBoth);
    // The commands object is a temporary; the choice outlives it in m_settings, from which
    // SaveSideMode then writes.
    CPrintCommands(*m_doc, m_settings).OnCommand(ID_PRINT_BACK_ONLY);
    CPrintCommands::SaveSideMode(m_settings);
    // The default of -1 is no value this test stores, so a missing entry cannot pass for a saved
    // one.
    EXPECT_EQ(TheProfile().GetProfileInt("Settings", "DOUBLEPAGE", -1), 1);
}

TEST_F(PrintCommandsTest, APrintWithoutAnInstalledPrinterSaysSo) {
    // A CUPS that answers nowhere, as on a machine without printers.
    setenv("CUPS_SERVER", m_config.File("no-cups.sock").c_str(), 1);
    // Expected, not asserted, so that a failure still reaches the unsetenv below and the dead
    // server address does not leak into later tests of the process.
    EXPECT_FALSE(CPrintCommands::CheckPrinter());
    unsetenv("CUPS_SERVER");
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages().back(), U8("没有安装打印机"));
}

}  // namespace
