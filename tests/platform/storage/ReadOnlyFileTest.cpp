// A file without write permission is never replaced, also by a process (root) that could.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Takes write permission from a saved file and checks that creating over it and opening it for
// writing are refused, while opening for reading still works. Root passes the system's permission
// checks, so the refusal must come from looking at the file's mode. A missing file does not count
// as read-only.
TEST(ReadOnlyFile, IsOpenedForReadingOnly) {
    CTempFolder folder;
    const std::string file = folder.File("card.qelmap");
    WriteCompoundFile(file, {{"Card.ini", "card"}});
    const CString path = CString::FromUTF8(file);
    EXPECT_FALSE(IsReadOnlyFile(path));
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(IsReadOnlyFile(path));
    IStoragePtr root;
    EXPECT_EQ(StgCreateDocfile(path, 0x1012, &root), StgResult::AccessDenied);
    EXPECT_EQ(StgOpenStorage(path, 0x12, &root), StgResult::AccessDenied);
    EXPECT_EQ(StgOpenStorage(path, 0x10, &root), StgResult::Ok);
    EXPECT_FALSE(IsReadOnlyFile(CString::FromUTF8(folder.File("missing.qelmap"))));
}

}  // namespace
