// A root closed with Abandon writes nothing: a half-built document never replaces a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Abandons a root twice, once for a file that does not exist yet and once for a saved file with an
// element added, and checks the disk after the pointer is reset. The first must leave no file, the
// second the old bytes.
TEST(AbandonedRoot, NeitherANewFileNorAChangedOneIsWritten) {
    CTempFolder folder;
    const std::string created = folder.File("new.qelmap");
    IStoragePtr root;
    ASSERT_EQ(StgCreateDocfile(CString::FromUTF8(created), 0x1012, &root), StgResult::Ok);
    AddElements(*root, {{"face/0", Repeated(5000)}});
    EXPECT_EQ(root->Abandon(), StgResult::Ok);
    root.reset();
    EXPECT_FALSE(std::filesystem::exists(created));

    const std::string existing = folder.File("old.qelmap");
    WriteCompoundFile(existing, {{"Card.ini", "card"}});
    const std::string before = ReadFileBytes(existing);
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(existing), 0x12, &root), StgResult::Ok);
    AddElements(*root, {{"DB.ini", "db"}});
    // Opened before Abandon, to show that a stream already handed out stops working too and does
    // not go on serving old data.
    IStreamPtr open;
    ASSERT_EQ(root->OpenStream("Card.ini", 0x10, &open), StgResult::Ok);
    EXPECT_EQ(root->Abandon(), StgResult::Ok);
    DWORD read = 0;
    char byte = 0;
    EXPECT_EQ(open->Read(&byte, 1, &read), StgResult::Reverted) << "what was open is reverted";
    root.reset();
    EXPECT_EQ(ReadFileBytes(existing), before);
    // One entry, old.qelmap, means that neither new.qelmap nor a temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
