// The undo history's folder in the temporary folder: a copy of the program that crashed
// leaves its folder behind, and the next history that starts removes it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/workspace/document/UndoHistory.h"
#include "platform/storage/OwnedFolder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Points the temporary folder at a private one for its lifetime.
class CPrivateTemp {
public:
    CPrivateTemp() {
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    ~CPrivateTemp() {
        if (m_previous.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_previous.c_str(), 1);
    }
    std::set<std::string> Folders() const {
        std::set<std::string> out;
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
            out.insert(entry.path().string());
        return out;
    }

private:
    CTempFolder m_folder;
    std::string m_previous;
};

std::string FolderOf(CUndoHistory& history) {
    return fs::path(history.SnapshotPath(0).utf8_string()).parent_path().string();
}

TEST(UndoFolder, FolderOfACrashedCopyGoesWhenTheNextHistoryStarts) {
    CPrivateTemp temp;
    CUndoHistory running;
    const std::string own = FolderOf(running);
    long recorded = 0;
    std::ifstream(fs::path(own) / kFolderOwnerFile) >> recorded;
    EXPECT_EQ(recorded, getpid()) << "the folder names its process";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends as a crash does: nothing is cleaned up.
        CUndoHistory crashed;
        _exit(FolderOf(crashed).empty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(temp.Folders().size(), 2u) << "the crashed copy's folder is left";

    CUndoHistory next;
    const std::string started = FolderOf(next);
    EXPECT_EQ(temp.Folders(), (std::set<std::string>{own, started}));
}

}  // namespace
