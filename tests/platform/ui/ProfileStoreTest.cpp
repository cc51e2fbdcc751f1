/*
 * Checks that settings written through one CProfileStore come back from another one opened on the
 * same folder, key and name. Each test works in its own temporary folder, so no real settings are
 * touched. The tests also cover defaults for absent entries, values full of punctuation, a folder
 * that cannot be created, and the choice of the default folder from the environment.
 */
#include <gtest/gtest.h>

#include "platform/ui/ProfileStore.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ProfileStore, ValuesSurviveANewStore) {
    CTempFolder folder;
    const CString key = U8("应用程序向导生成的本地应用程序");
    {
        CProfileStore store(folder.PathString(), key, "Plenova");
        EXPECT_EQ(store.GetProfileInt("Settings", "SCALERATE", 100), 100)
            << "default before any write";
        EXPECT_TRUE(store.WriteProfileInt("Settings", "SCALERATE", 150));
        EXPECT_TRUE(store.WriteProfileString("DEFAULT SIZE", "STANDARD", U8("CR-80 卡")));
    }
    const std::string file = folder.Path() + "/" + key.utf8_string() + "/Plenova.ini";
    // The path is put together by hand from folder, key and name, which pins the layout on disk as
    // well as the round trip, with a key outside ASCII.
    ASSERT_TRUE(PathExists(file)) << "the file lies under the registry key";

    CProfileStore reread(folder.PathString(), key, "Plenova");
    EXPECT_EQ(reread.GetProfileInt("Settings", "SCALERATE", 100), 150);
    EXPECT_EQ(reread.GetProfileString("DEFAULT SIZE", "STANDARD"), U8("CR-80 卡"));
    // An absent entry gives back the caller's own default. The negative number in the next check
    // shows that the default's sign is kept.
    EXPECT_EQ(reread.GetProfileString("DEFAULT SIZE", "MISSING", "x"), "x");
    EXPECT_EQ(reread.GetProfileInt("Settings", "MISSING", -7), -7);
}

TEST(ProfileStore, ValuesWithSeparatorsAndEnvironmentSyntaxStayAsWritten) {
    CTempFolder folder;
    CProfileStore store(folder.PathString(), "key", "App");
    // Expanding $HOME, cutting at ; or #, or splitting at the second = would each change this
    // value, so one comparison catches them all.
    const CString value = "$HOME/a;b=c # not a comment";
    ASSERT_TRUE(store.WriteProfileString("Settings", "Path", value));
    CProfileStore reread(folder.PathString(), "key", "App");
    EXPECT_EQ(reread.GetProfileString("Settings", "Path"), value);
}

TEST(ProfileStore, UnwritableFolderReportsFailure) {
    CTempFolder folder;
    // A plain file holding the folder's name makes creating the folder fail even for root, whom
    // permission bits would not stop.
    WriteFileBytes(folder.File("key"), "a file where the key's folder belongs");
    CProfileStore store(folder.PathString(), "key", "App");
    EXPECT_FALSE(store.WriteProfileInt("Settings", "SCALERATE", 1));
    EXPECT_EQ(ReadFileBytes(folder.File("key")), "a file where the key's folder belongs");
}

TEST(ProfileStore, DefaultFolderFollowsXdgConfigHome) {
    CTempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    EXPECT_EQ(DefaultProfileFolder(), folder.PathString());
    // The XDG rules call for an absolute path, so a relative one is passed over for .config in the
    // home folder. Only the ending is compared, since the home folder differs between machines.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_TRUE(DefaultProfileFolder().EndsWith("/.config"));
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
