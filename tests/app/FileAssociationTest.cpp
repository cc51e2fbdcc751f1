/*
 * Checks how a program path is quoted for registration and for a desktop entry, and what
 * registering the file type leaves on disk. The fixture hands out two temporary folders through
 * Paths(), one for data and one for settings, so a run writes there and not into the user's own
 * desktop setup. The registration tests call RegisterFileType, some of them twice or over a
 * prepared mimeapps.list, then read the files back and compare text, inode or picture.
 */
#include <gtest/gtest.h>
#include <wx/image.h>

#include <sys/stat.h>

#include "app/workspace/application/FileAssociation.h"
#include "tests/support/TestSupport.h"

namespace {

// Tells a file replaced by a new one from a file left alone, which equal contents cannot show. The
// zeroed struct makes the result 0 when stat fails.
ino_t Inode(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

TEST(QuotePathForRegistration, DoublesBackslashesInsideQuotes) {
    // Without the C++ escapes, C:\A\b.ocx becomes "C:\\A\\b.ocx", with the quotes part of the
    // result.
    EXPECT_EQ(QuotePathForRegistration("C:\\A\\b.ocx"), "\"C:\\\\A\\\\b.ocx\"");
    EXPECT_EQ(QuotePathForRegistration("/opt/my cards/CanonOcx/canonocx.ocx"),
              "\"/opt/my cards/CanonOcx/canonocx.ocx\"");
    EXPECT_EQ(QuotePathForRegistration(""), "\"\"");
}

TEST(DesktopExecQuote, QuotesWhatTheDesktopWouldSplitOrExpand) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping add up here: the quoted argument needs one backslash before a dollar,
    // quote or backslash, and the entry file's string format doubles each backslash again. So a
    // dollar gets two in front, and a single backslash in the path ends as four. A percent sign is
    // doubled because it would otherwise start a field code such as %f.
    const Case cases[] = {
        {"/opt/my cards/Vellino", "\"/opt/my cards/Vellino\""},
        {"/opt/$HOME/Vellino", "\"/opt/\\\\$HOME/Vellino\""},
        {"/opt/100%/Vellino", "\"/opt/100%%/Vellino\""},
        {"/opt/a\"b/Vellino", "\"/opt/a\\\\\"b/Vellino\""},
        {"/opt/a\\b/Vellino", "\"/opt/a\\\\\\\\b/Vellino\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecQuote(U8(c.path)), U8(c.exec)) << c.path;
}

class RegisterFileTypeTest : public testing::Test {
protected:
    // wxImage reads PNG only after its handler is registered, and the icon check below loads one.
    void SetUp() override { wxInitAllImageHandlers(); }
    CTempFolder m_data, m_config;
    FileAssociationPaths Paths() const { return {m_data.PathString(), m_config.PathString()}; }
    std::string Entry() const { return m_data.Path() + "/applications/vellino.desktop"; }
    std::string MimeApps() const { return m_config.File("mimeapps.list"); }
};

TEST_F(RegisterFileTypeTest, WritesTypeEntryIconAndDefault) {
    ASSERT_TRUE(RegisterFileType("/opt/my cards/Vellino", Paths()));
    const std::string entry = ReadFileBytes(Entry());
    // The %f stands outside the quotes, where the desktop replaces it with the file to open.
    EXPECT_NE(entry.find("Exec=\"/opt/my cards/Vellino\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-qelmap;\n"), std::string::npos);
    const std::string mime = ReadFileBytes(m_data.Path() + "/mime/packages/vellino-qelmap.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.qelmap\"/>"), std::string::npos);
    // Loading the icon proves that it decodes as a picture, not just that a file exists.
    EXPECT_TRUE(wxImage(m_data.Path() + "/icons/hicolor/48x48/apps/vellino.png").IsOk());
    EXPECT_EQ(ReadFileBytes(MimeApps()),
              "[Default Applications]\napplication/x-qelmap=vellino.desktop\n");
}

TEST_F(RegisterFileTypeTest, UnchangedFilesAreNotRewritten) {
    ASSERT_TRUE(RegisterFileType("/opt/Vellino", Paths()));
    const ino_t before = Inode(Entry());
    ASSERT_TRUE(RegisterFileType("/opt/Vellino", Paths()));
    EXPECT_EQ(Inode(Entry()), before);
    ASSERT_TRUE(RegisterFileType("/opt/moved/Vellino", Paths()));
    EXPECT_NE(ReadFileBytes(Entry()).find("/opt/moved/Vellino"), std::string::npos)
        << "a moved program updates it";
}

TEST_F(RegisterFileTypeTest, TakesTheDefaultBackAndKeepsOtherSettings) {
    // The same key stands in two sections. Only the line under [Default Applications] may change,
    // and it keeps its place between the other two.
    WriteFileBytes(
        MimeApps(),
        "[Added Associations]\napplication/x-qelmap=other.desktop;\n"
        "[Default Applications]\ntext/plain=editor.desktop\napplication/x-qelmap=other.desktop\n"
        "image/png=viewer.desktop\n");
    ASSERT_TRUE(RegisterFileType("/opt/Vellino", Paths()));
    EXPECT_EQ(
        ReadFileBytes(MimeApps()),
        "[Added Associations]\napplication/x-qelmap=other.desktop;\n"
        "[Default Applications]\ntext/plain=editor.desktop\napplication/x-qelmap=vellino.desktop\n"
        "image/png=viewer.desktop\n");

    // With no line for the type yet, the new one must go at the end of its section, before
    // [Other], since a line added at the end of the file would belong to [Other].
    WriteFileBytes(MimeApps(), "[Default Applications]\ntext/plain=editor.desktop\n[Other]\nx=y\n");
    ASSERT_TRUE(RegisterFileType("/opt/Vellino", Paths()));
    EXPECT_EQ(
        ReadFileBytes(MimeApps()),
        "[Default Applications]\ntext/plain=editor.desktop\napplication/x-qelmap=vellino.desktop\n"
        "[Other]\nx=y\n");
}

TEST_F(RegisterFileTypeTest, UnwritableDataFolderIsReportedNotFatal) {
    // A plain file in the folder's place makes creating anything below it fail whatever the user's
    // rights, which removed write permission would not do for root.
    const std::string blocked = m_data.File("blocked");
    WriteFileBytes(blocked, "a file where a folder should be");
    EXPECT_FALSE(
        RegisterFileType("/opt/Vellino", {CString::FromUTF8(blocked), m_config.PathString()}));
}

}  // namespace
