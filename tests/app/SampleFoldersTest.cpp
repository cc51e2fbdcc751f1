// The bundled sample names no folder of the machine that made it: its database is named
// where an installation keeps it, in the committed files and in the generator's output
// wherever it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/database/DbConnectManager.h"
#include "objects/StreamRecord.h"
#include "platform/core/RecordWriter.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/app/DocumentFixture.h"
#include "tools/sample/SampleCard.h"

namespace {

namespace fs = std::filesystem;

// A failed read is reported without ending the test, and the bytes are returned as they stand, so
// the comparison in the caller is still made.
std::string Stream(IStorage* root, const char* name) {
    std::string bytes;
    EXPECT_TRUE(ReadStorageStream(root, name, bytes)) << name;
    return bytes;
}

// Every stream of a storage and of the storages in it, one after the other.
std::string AllStreams(IStorage* storage) {
    std::vector<STATSTG> elements;
    EXPECT_EQ(storage->EnumElements(&elements), StgResult::Ok);
    std::string out;
    // The bytes are joined with no mark between streams, so the result serves for searching and
    // not for telling one stream from another.
    for (const STATSTG& element : elements) {
        std::string bytes;
        IStoragePtr inner;
        if (element.type != STGTY_STORAGE)
            EXPECT_TRUE(ReadStorageStream(storage, element.pwcsName, bytes));
        else if (storage->OpenStorage(element.pwcsName, STGM_SHARE_EXCLUSIVE | STGM_READ, &inner) ==
                 StgResult::Ok)
            bytes = AllStreams(inner.get());
        out += bytes;
    }
    return out;
}

// Building the string from a range keeps zero bytes, which a C string would stop at.
std::string Text(const CRecordWriter& record) {
    return std::string(record.Bytes().begin(), record.Bytes().end());
}

class SampleFoldersTest : public CDocumentTest {};

TEST_F(SampleFoldersTest, NoFolderOfTheMakingMachineAndTheDatabaseInTheInstalledOne) {
    // The two constants are joined directly, so the folder must bring its own trailing separator.
    const CString installed = CString::FromUTF8(kInstalledSampleFolder) + kSampleDatabaseName;
    CRecordWriter binding;
    // The expected bytes come from a record writer, so strings are compared in their stored form,
    // not as bare text.
    binding.WriteString(CDbConnectManager::ConnectStringFor(DbKindAccess, installed));
    CRecordWriter where;
    where.WriteString(kSampleDatabaseName);
    where.WriteString(installed);

    // Must outlive the loop below, whose second case opens the document made here.
    CTempFolder made;
    CString error;
    ASSERT_TRUE(MakeSample(made.PathString(), error)) << error;
    // Pairs a document with the folder text that none of its streams may contain.
    struct Case {
        fs::path document;
        std::string madeIn;
    };
    const Case cases[] = {
        {fs::path(VELLINO_SOURCE_DIR) / "samples" / kSampleDocumentName, "/sample-staging"},
        {fs::path(made.Path()) / kSampleDocumentName, made.Path()},
    };
    for (const auto& [document, madeIn] : cases) {
        IStoragePtr root;
        ASSERT_EQ(StgOpenStorage(CString::FromUTF8(document.string()),
                                 STGM_SHARE_EXCLUSIVE | STGM_READ, &root),
                  StgResult::Ok);
        EXPECT_EQ(AllStreams(root.get()).find(madeIn), std::string::npos) << document;
        // Only the start of DB.ini is compared, so whatever follows the connection string is free
        // to change. A stream shorter than that gives a shorter substring and fails the comparison
        // without throwing.
        EXPECT_EQ(Stream(root.get(), "DB.ini").substr(0, binding.Bytes().size()), Text(binding))
            << document;
        // This stream is compared whole: the bare file name, then the installed path, and nothing
        // after them.
        EXPECT_EQ(Stream(root.get(), "MDBPATH.ini"), Text(where)) << document;
    }
}

}  // namespace
