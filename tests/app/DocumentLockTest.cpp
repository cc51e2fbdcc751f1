// A document open in one program is refused to every other program until it is closed,
// also after saves have replaced its file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "tests/app/DocumentFixture.h"

namespace {

class DocumentLockTest : public CDocumentTest {
protected:
    // What a second program reports when it opens the file.
    static std::string OtherProgramOpens(const CString& path) {
        return RunCommand(std::string(DOCUMENT_OPENER) + " '" + path.utf8_string() + "'")
            .value_or("the second program failed");
    }
    static std::string InUse(const CString& path) {
        return InUseMessage(path).utf8_string() + "\n";
    }

    CTempFolder m_files;
    CString m_path = CString::FromUTF8(m_files.File("card.qelmap"));
};

TEST_F(DocumentLockTest, ASecondProgramIsRefusedUntilTheDocumentIsClosed) {
    // Fault: two programs had the same document open, and each save lost the other's edits.
    ASSERT_TRUE(m_doc->SaveDocumentFile(m_path));
    EXPECT_EQ(OtherProgramOpens(m_path), InUse(m_path)) << "a new document once saved";

    auto here = std::make_unique<CVellinoDoc>();
    ASSERT_TRUE(here->ReadDocumentFile(m_path)) << "this program may open it again";
    m_doc.reset();
    EXPECT_EQ(OtherProgramOpens(m_path), InUse(m_path)) << "still open here";
    ASSERT_TRUE(here->SaveDocumentFile(m_path));
    ASSERT_TRUE(here->SaveDocumentFile(m_path));
    EXPECT_EQ(OtherProgramOpens(m_path), InUse(m_path)) << "saves replaced the file";
    here.reset();
    EXPECT_EQ(OtherProgramOpens(m_path), "opened\n") << "closed here";

    here = std::make_unique<CVellinoDoc>();
    ASSERT_TRUE(here->ReadDocumentFile(m_path));
    ASSERT_TRUE(here->OnNewDocument());
    EXPECT_EQ(OtherProgramOpens(m_path), "opened\n") << "a new document in its place";
    EXPECT_TRUE(m_prompts.Messages().empty());
}

TEST_F(DocumentLockTest, SavingOverADocumentOpenElsewhereIsRefused) {
    // Fault: a save under the name of a document open elsewhere replaced it all the same.
    ASSERT_TRUE(m_doc->SaveDocumentFile(m_path));
    m_doc = std::make_unique<CVellinoDoc>();
    ASSERT_TRUE(m_doc->OnNewDocument());
    // The lock another program holds on the file.
    const int elsewhere = open(m_path.utf8_string().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(elsewhere, LOCK_EX | LOCK_NB), 0);
    const std::string before = ReadFileBytes(m_path.utf8_string());
    Add(CardObjectRectangle);

    EXPECT_FALSE(m_doc->SaveDocumentFile(m_path));
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{InUseMessage(m_path)});
    EXPECT_TRUE(ReadFileBytes(m_path.utf8_string()) == before) << "the file stays as it was";
    close(elsewhere);
    EXPECT_TRUE(m_doc->SaveDocumentFile(m_path));
}

}  // namespace
