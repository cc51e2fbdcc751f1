// The help commands: each opens its file of the program folder's "help" with the
// desktop's default application; the last one shows the company about box.
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "app/res/Resource.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/ProgramFolder.h"
#include "tests/app/ProgramFixture.h"

namespace {

class MainFrameHelp : public CProgramFixture {
protected:
    // The desktop's opener, as wx finds it on the path: it writes down what it was given.
    void InstallOpener() {
        const std::string opener = m_files.File("xdg-open");
        WriteFileBytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"" + Opened() + "\"\n");
        chmod(opener.c_str(), 0755);
        setenv("PATH", (m_files.Path() + ":" + getenv("PATH")).c_str(), 1);
    }
    std::string Opened() const { return m_files.File("opened.txt"); }

    // The lines the opener wrote, once there are as many as expected (or after a while).
    std::string WaitForOpened(size_t lines) {
        for (int i = 0; i < 250; ++i) {
            const std::string text = PathExists(Opened()) ? ReadFileBytes(Opened()) : "";
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines)
                return text;
            Settle();
        }
        return PathExists(Opened()) ? ReadFileBytes(Opened()) : "";
    }

    void Send(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_app->GetMainFrame()->ProcessWindowEvent(command);
    }
};

// One test in its program: wx does not take the openers' ends well across two starts of
// the application in one process.
TEST_F(MainFrameHelp, EachTopicOpensItsFileOfTheHelpFolderAndAboutShowsTheBox) {
    InstallOpener();
    ASSERT_TRUE(Start());

    wxString shown;
    m_app->CallAfter([&] {
        auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(IDD_ABOUT_NEW));
        if (dialog && dialog->IsModal()) {
            shown = dialog->GetTitle();
            dialog->EndModal(wxID_CANCEL);
        }
    });
    Send(ID_HELP_ABOUT);
    EXPECT_EQ(shown, U8("关于"));
    Settle();
    EXPECT_FALSE(PathExists(Opened()));

    struct Topic {
        int command;
        const char* file;
    };
    const Topic topics[] = {
        {ID_HELP_DESIGN, "design.html"},         {ID_HELP_PRODUCTION, "production.html"},
        {ID_HELP_ASK, "askhelp.html"},           {ID_HELP_NEWS, "news.html"},
        {ID_HELP_UPDATE, "update.html"},         {ID_HELP_DATABASE, "database.html"},
        {ID_HELP_EXTENSIONS, "extensions.html"}, {ID_HELP_DEVICES, "devices.html"},
        {ID_HELP_MANUAL, "说明书.pdf"},          {ID_HELP_ERRORS, "error.html"},
        {ID_HELP_KNOWLEDGE, "knowledge.html"},
    };
    std::string expected;
    size_t count = 0;
    for (const Topic& t : topics) {
        Send(t.command);
        expected += std::string((GetExeFolder() + "help/").utf8_str()) + t.file + "\n";
        EXPECT_EQ(WaitForOpened(++count), expected) << t.file;
    }
}

}  // namespace
