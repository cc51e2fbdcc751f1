/*
 * Checks that GetExeFolder names the folder of the running test program and that SetExeFolder can
 * override it. The setter returns the previous override, empty if there was none, and an empty
 * argument brings the program's own folder back.
 */
#include <gtest/gtest.h>
#include <wx/filename.h>

#include "common/ProgramFolder.h"

namespace {

TEST(GetExeFolder, IsTheTestProgramsFolderWithTrailingSlash) {
    const CString folder = GetExeFolder();
    ASSERT_TRUE(folder.EndsWith("/"));
    EXPECT_TRUE(wxFileName::DirExists(folder));
    const CString buffer = folder + "Image/buffer.bmp";
    EXPECT_EQ(wxFileName(buffer).GetPath(wxPATH_GET_SEPARATOR), folder + "Image/");
    EXPECT_TRUE(wxFileExists(folder + "common_tests"));
}

}  // namespace

namespace {

TEST(SetExeFolder, PutsTheProgramFolderElsewhereUntilEmptied) {
    const CString own = GetExeFolder();
    EXPECT_TRUE(SetExeFolder("/tmp/elsewhere").empty());
    EXPECT_EQ(GetExeFolder(), "/tmp/elsewhere/");
    EXPECT_EQ(SetExeFolder(CString()), "/tmp/elsewhere/");
    EXPECT_EQ(GetExeFolder(), own);
}

}  // namespace
