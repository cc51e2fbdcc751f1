/*
 * Tests the store that keeps secrets in a file, and the choice of that store when no session bus
 * is there. Each test works in its own temporary folder. Values go in through one instance and are
 * read through another or after the file was changed from outside, so the file has to carry the
 * state.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/devices/FileSecretStore.h"
#include "platform/devices/SecretStore.h"
#include "tests/support/TestSupport.h"

namespace {

// The mask keeps the permission bits and drops the file type. If stat fails, the zeroed struct
// gives mode 0, which matches no expected value.
mode_t Mode(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(FileSecretStore, KeepsSecretsPrivatelyAcrossInstances) {
    CTempFolder folder;
    const std::string path = folder.Path() + "/vellino/secrets";
    // The key has spaces, quotes, "=" and non-ASCII characters, so the file format must keep them
    // apart from its own separators.
    const CString key = U8("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"/data/人员 库.accdb\"");
    {
        CFileSecretStore store(CString::FromUTF8(path));
        EXPECT_FALSE(store.Lookup(key));
        ASSERT_TRUE(store.Store(key, U8("pa ss;word=密")));
        ASSERT_TRUE(store.Store("other", "x"));
        // A second Store under the same key replaces the value; the reread below expects "y".
        ASSERT_TRUE(store.Store("other", "y"));
    }
    CFileSecretStore reread(CString::FromUTF8(path));
    EXPECT_EQ(reread.Lookup(key), U8("pa ss;word=密"));
    EXPECT_EQ(reread.Lookup("other"), "y");
    EXPECT_EQ(Mode(path), 0600u);
    // The folder did not exist before, so the store had to create it, open to its owner only.
    EXPECT_EQ(Mode(folder.Path() + "/vellino"), 0700u);
    EXPECT_EQ(ReadFileBytes(path).find("pa ss"), std::string::npos);

    ASSERT_TRUE(reread.Remove("other"));
    EXPECT_FALSE(reread.Lookup("other"));
    EXPECT_TRUE(reread.Lookup(key));
    // Removing a key that is absent counts as success.
    EXPECT_TRUE(reread.Remove("never stored"));
    EXPECT_FALSE(PathExists(path + ".tmp"));
}

TEST(FileSecretStore, DamagedLineLosesOnlyItself) {
    CTempFolder folder;
    const std::string path = folder.File("secrets");
    CFileSecretStore store(CString::FromUTF8(path));
    ASSERT_TRUE(store.Store("a", "1"));
    // One added line is no hex at all, the other has an odd number of digits. The entries before
    // and after them must still be found.
    WriteFileBytes(path, ReadFileBytes(path) + "zz not-hex\n6b 7\n");
    ASSERT_TRUE(store.Store("b", "2"));
    EXPECT_EQ(store.Lookup("a"), "1");
    EXPECT_EQ(store.Lookup("b"), "2");
}

TEST(FileSecretStore, UnwritablePlaceReportsFailure) {
    CTempFolder folder;
    // A plain file stands where a folder is needed, so the path cannot be created whatever rights
    // the user has.
    WriteFileBytes(folder.File("blocker"), "");
    CFileSecretStore store(CString::FromUTF8(folder.File("blocker") + "/secrets"));
    EXPECT_FALSE(store.Store("k", "v"));
    EXPECT_FALSE(store.Lookup("k"));
}

TEST(SecretStore, WithoutASessionBusTheUsersFileServes) {
    CTempFolder data;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    // The environment is prepared before this reset, so that the store picked on the next use
    // finds no bus and takes the data folder set above.
    SetSecretStore(nullptr);
    ASSERT_TRUE(TheSecretStore().Store("Driver=SQL Server;Server=db;Uid=card", "pw"));
    EXPECT_TRUE(PathExists(data.Path() + "/vellino/secrets"));
    EXPECT_EQ(TheSecretStore().Lookup("Driver=SQL Server;Server=db;Uid=card"), "pw");
    SetSecretStore(nullptr);
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
