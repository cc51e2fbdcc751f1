// A save that fails anywhere leaves the old file byte for byte and no temporary file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/FaultyFileOperations.h"
#include "tests/support/TestSupport.h"

namespace {

using Fault = CFaultyFileOperations::Fault;

// Each row makes one file operation fail during a save, with afterBytes saying how much may be
// written first. One test saves over an existing file and must find the old bytes afterwards; the
// other saves for the first time, must find nothing, and then saves again with working operations.
// Both read the result only after the faulty operations are out of use.
struct FaultCase {
    const char* name;
    Fault fault;
    std::size_t afterBytes;
    StgResult expected;
};

// Both tests save well over 30000 bytes, so even the limit of 20000 is reached before the data is
// complete.
const FaultCase kFaults[] = {
    {"first write fails", Fault::WriteFails, 0, StgResult::WriteFault},
    {"write fails after 1000 bytes", Fault::WriteFails, 1000, StgResult::WriteFault},
    {"write fails inside a large stream", Fault::WriteFails, 20000, StgResult::WriteFault},
    {"disk full after 3000 bytes", Fault::DiskFull, 3000, StgResult::MediumFull},
    {"sync fails", Fault::SyncFails, 0, StgResult::WriteFault},
    {"close fails", Fault::CloseFails, 0, StgResult::WriteFault},
    {"rename fails", Fault::RenameFails, 0, StgResult::WriteFault},
    {"temporary file cannot be made", Fault::CreateFails, 0, StgResult::AccessDenied},
};

const std::vector<CfbElement> kOriginal = {{"Card.ini", Repeated(60, 1)},
                                           {"face/0", Repeated(30000, 2)}};

TEST(CompoundFaults, FailedSaveOfAnOpenedFileKeepsTheOriginal) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        const std::string file = folder.File("card.qelmap");
        WriteCompoundFile(file, kOriginal);
        const std::string original = ReadFileBytes(file);

        IStoragePtr root;
        ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), 0x12, &root), StgResult::Ok);
        AddElements(*root, {{"face/1", Repeated(50000, 3)}, {"DB.ini", "db"}});
        StgResult released;
        {
            CFaultyFileOperations faulty(c.fault, c.afterBytes);
            // The faulty operations apply while this scope lives. It is declared after them, so it
            // ends first and never refers to an object that is gone.
            CFileOperationsScope scope(faulty);
            EXPECT_EQ(root->Commit(), c.expected);
            // Released while the fault is still active, so the failed commit cannot be made good
            // here, and the caller must be told again.
            released = root->Release();
        }
        EXPECT_EQ(released, c.expected) << "the release reports the failure too";
        EXPECT_EQ(ReadFileBytes(file), original);
        // The exact list of names also catches a temporary file left beside the original.
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"card.qelmap"});
    }
}

TEST(CompoundFaults, FailedFirstSaveLeavesNoFileAndCanBeRetried) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        const std::string file = folder.File("new.qelmap");
        IStoragePtr root;
        ASSERT_EQ(StgCreateDocfile(CString::FromUTF8(file), 0x1012, &root), StgResult::Ok);
        AddElements(*root, kOriginal);
        {
            CFaultyFileOperations faulty(c.fault, c.afterBytes);
            CFileOperationsScope scope(faulty);
            EXPECT_EQ(root->Commit(), c.expected);
        }
        // Checked before Release, which will create the file.
        EXPECT_TRUE(FolderEntries(folder.Path()).empty());
        // The scope has ended, so this release saves with the normal operations. It needs the
        // elements that were added before the failed commit, without their being added again.
        EXPECT_EQ(root->Release(), StgResult::Ok) << "the tree is still whole in memory";
        EXPECT_TRUE(SameElements(OlefileManifest(file), ManifestOf(kOriginal)));
    }
}

}  // namespace
