// Scratch folders that record their owning process: only this user's folders of the
// prefix whose process has ended are removed, never a link, another name or a folder
// whose owner cannot be told.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/storage/OwnedFolder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Makes folders with different owner records, runs one sweep over their parent and checks which
// are gone. A record holds a process id and a start value; both must match a running process for
// the folder to count as in use. Whatever cannot be judged, such as a missing or malformed record,
// is kept.
constexpr const char* kPrefix = "vellino-undo-";

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit leaves without running the exit handlers copied from the test process or flushing its
    // buffers a second time.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child stays a zombie and its id still counts as existing.
    waitpid(child, nullptr, 0);
    return child;
}

// An existing folder is kept and its record replaced, so a second call changes the owner.
void WriteOwner(const fs::path& folder, const std::string& record) {
    fs::create_directory(folder);
    std::ofstream(folder / kFolderOwnerFile) << record;
}

std::string OwnerRecord(const fs::path& folder) {
    return ReadFileBytes((folder / kFolderOwnerFile).string());
}

TEST(OwnedFolder, RecordsThisProcessAndStaysWhileItRuns) {
    CTempFolder parent;
    const std::string folder = MakeOwnedFolder(parent.Path(), kPrefix);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(parent.Path()));
    EXPECT_EQ(fs::path(folder).filename().string().rfind(kPrefix, 0), 0u);
    EXPECT_EQ(OwnerRecord(folder).rfind(std::to_string(getpid()) + " ", 0), 0u);
    RemoveAbandonedFolders(parent.Path(), kPrefix);
    EXPECT_TRUE(fs::exists(folder));
}

TEST(OwnedFolder, OnlyAbandonedFoldersOfThisUserAreRemoved) {
    CTempFolder parent;
    const fs::path root(parent.Path());
    const std::string live = MakeOwnedFolder(parent.Path(), kPrefix);
    ASSERT_FALSE(live.empty());
    const std::string liveRecord = OwnerRecord(live);
    const std::string liveStart = liveRecord.substr(liveRecord.find(' ') + 1);
    const std::string ended = std::to_string(EndedProcess()) + " 1\n";
    // The id of this running process with a start value one too high: if the record is "4711 500",
    // this gives "4711 501". It stands for an id that was given out again after the owner ended,
    // so the folder must go.
    const std::string reused =
        std::to_string(getpid()) + " " + std::to_string(std::stoull(liveStart) + 1) + "\n";

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool removed;
    };
    // The names that qualify have six characters after the prefix; "toolong" has seven and is kept
    // although its owner has ended. The copied live record shows that the record decides, not the
    // folder's name.
    const Case cases[] = {
        {"vellino-undo-ended1", [&](const fs::path& p) { WriteOwner(p, ended); }, true},
        {"vellino-undo-reuse1", [&](const fs::path& p) { WriteOwner(p, reused); }, true},
        {"vellino-undo-copy01", [&](const fs::path& p) { WriteOwner(p, liveRecord); }, false},
        {"vellino-undo-nobody", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"vellino-undo-bad001", [](const fs::path& p) { WriteOwner(p, "none\n"); }, false},
        {"vellino-undo-zero01", [](const fs::path& p) { WriteOwner(p, "0 0\n"); }, false},
        {"vellino-undo-other1",
         [&](const fs::path& p) {
             // Only root can give the folder to another user. Otherwise the live record takes the
             // place of the ended one, and the folder is kept for that reason instead.
             WriteOwner(p, ended);
             if (getuid() == 0)
                 ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
             else
                 WriteOwner(p, liveRecord);  // no other user to give it to
         },
         false},
        {"vellino-undo-link01",
         [&](const fs::path& p) {
             // The target's owner has ended, so a sweep that followed the link would have a reason
             // to delete it.
             WriteOwner(root / "target", ended);
             fs::create_directory_symlink(root / "target", p);
         },
         false},
        {"vellino-undo-file01", [](const fs::path& p) { WriteFileBytes(p.string(), ""); }, false},
        {"vellino-undo-toolong", [&](const fs::path& p) { WriteOwner(p, ended); }, false},
        {"other-undo-ended1", [&](const fs::path& p) { WriteOwner(p, ended); }, false},
    };
    for (const Case& c : cases)
        c.make(root / c.name);

    RemoveAbandonedFolders(parent.Path(), kPrefix);
    // symlink_status looks at the link itself, so the link case does not depend on its target.
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(root / c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(root / "target" / kFolderOwnerFile)) << "a link is never followed";
    EXPECT_TRUE(fs::exists(live));
}

}  // namespace
