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
