/*
 * Exercises RecursiveCreateDirectory and both forms of IsFilesExist on real temporary folders.
 * Every test has its own CTempFolder, so nothing one test creates is seen by another. The creation
 * tests fix a limit of twenty missing levels. The IsFilesExist tests expect the index of the first
 * missing entry, or -1 when nothing is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/DirectoryHelpers.h"
#include "tests/support/TestSupport.h"

namespace {

// Only builds the text and does not touch the disk: base "/t" with count 2 gives "/t/l1/l2".
std::string Levels(const std::string& base, int count) {
    std::string path = base;
    for (int i = 1; i <= count; ++i)
        path += "/l" + std::to_string(i);
    return path;
}

TEST(RecursiveCreateDirectory, CreatesUpToTwentyMissingLevels) {
    CTempFolder folder;
    const std::string twenty = Levels(folder.Path(), 20);
    EXPECT_TRUE(RecursiveCreateDirectory(CString::FromUTF8(twenty), 0));
    EXPECT_TRUE(PathExists(twenty));
}

TEST(RecursiveCreateDirectory, TwentyOneMissingLevelsCreateNothing) {
    CTempFolder folder;
    EXPECT_FALSE(RecursiveCreateDirectory(CString::FromUTF8(Levels(folder.Path(), 21)), 0));
    // No deeper folder can exist without l1, so checking the top level alone shows that nothing
    // was created before the refusal.
    EXPECT_FALSE(PathExists(folder.Path() + "/l1"));
}

TEST(RecursiveCreateDirectory, ExistingFolderIsTrueWhateverTheDepth) {
    CTempFolder folder;
    EXPECT_TRUE(RecursiveCreateDirectory(folder.PathString(), 0));
    EXPECT_TRUE(RecursiveCreateDirectory(folder.PathString(), 1000));
}

TEST(RecursiveCreateDirectory, TrailingSlashCreatesTheFolderWithoutIt) {
    CTempFolder folder;
    EXPECT_TRUE(RecursiveCreateDirectory(CString::FromUTF8(folder.Path() + "/Image/"), 0));
    EXPECT_TRUE(PathExists(folder.Path() + "/Image"));
}

TEST(RecursiveCreateDirectory, FileInTheWayFails) {
    CTempFolder folder;
    WriteFileBytes(folder.File("file"), "x");
    EXPECT_FALSE(RecursiveCreateDirectory(CString::FromUTF8(folder.File("file") + "/sub"), 0));
    EXPECT_FALSE(RecursiveCreateDirectory(CString(), 0));
}

TEST(IsFilesExist, FirstMissingPathOrMinusOne) {
    CTempFolder folder;
    WriteFileBytes(folder.File("a"), "");
    WriteFileBytes(folder.File("b"), "");
    CStringArray paths;
    paths.Add(CString::FromUTF8(folder.File("a")));
    paths.Add(CString::FromUTF8(folder.File("b")));
    EXPECT_EQ(IsFilesExist(paths), -1);
    paths.Add(CString::FromUTF8(folder.File("c")));
    // The two files at indexes 0 and 1 exist, so the answer is the index of the entry just added.
    EXPECT_EQ(IsFilesExist(paths), 2);
}

TEST(IsFilesExist, SearchesFoldersBelowOnlyWithRecurse) {
    CTempFolder folder;
    ASSERT_TRUE(RecursiveCreateDirectory(CString::FromUTF8(folder.Path() + "/x/y"), 0));
    WriteFileBytes(folder.File("top.jpg"), "");
    WriteFileBytes(folder.Path() + "/x/y/deep.bmp", "");
    CStringArray names;
    names.Add("top.jpg");
    names.Add("deep.bmp");
    names.Add("*.jpg");
    // top.jpg at index 0 lies directly in the folder, but deep.bmp at index 1 lies two levels
    // down, so the flat search stops at 1.
    EXPECT_EQ(IsFilesExist(folder.PathString(), names, FALSE), 1);
    // With recursion deep.bmp is found as well, and the pattern *.jpg is met by top.jpg.
    EXPECT_EQ(IsFilesExist(folder.PathString(), names, TRUE), -1);
    names.Add("absent.png");
    EXPECT_EQ(IsFilesExist(folder.PathString(), names, TRUE), 3);
}

}  // namespace
