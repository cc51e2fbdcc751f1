// The storage operations and modes the card documents and undo snapshots use.
#include <gtest/gtest.h>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Each mode is a sum of flags, here 0x1000 to create or replace, 0x10 for exclusive sharing and
// 0x2 for read and write. All five constants carry 0x10, because the storage refuses elements
// opened without it.
constexpr DWORD kNewFile = 0x1012;      // create, read-write, exclusive
constexpr DWORD kOpenWrite = 0x12;      // read-write, exclusive
constexpr DWORD kOpenRead = 0x10;       // read, exclusive
constexpr DWORD kWriteStream = 0x1011;  // create, write, exclusive
constexpr DWORD kReadStream = 0x10;

// Every test starts from a new, empty root storage that is still open for writing. A test that
// needs the file itself must first release, commit or drop m_root, since nothing is on disk before
// that.
class StorageInterface : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use m_root without
    // checking it.
    void SetUp() override {
        ASSERT_EQ(StgCreateDocfile(CString::FromUTF8(m_file), kNewFile, &m_root), StgResult::Ok);
    }

    // The result is that of CreateStream alone. The stream closes on return, so the same name can
    // be opened again at once.
    StgResult WriteStream(IStorage& storage, const CString& name, const std::string& text,
                          DWORD mode = kWriteStream) {
        IStreamPtr stream;
        const StgResult result = storage.CreateStream(name, mode, &stream);
        if (result == StgResult::Ok)
            stream->Write(text.data(), static_cast<DWORD>(text.size()), nullptr);
        return result;
    }

    // Any failure to open gives "<missing>", a refused access as well as an absent name; tests
    // that care which one it was call OpenStream themselves.
    std::string ReadStream(IStorage& storage, const CString& name) {
        IStreamPtr stream;
        if (storage.OpenStream(name, kReadStream, &stream) != StgResult::Ok)
            return "<missing>";
        return StreamText(*stream);
    }

    // Must stay the first member: m_file is built from it, and as members are destroyed in reverse
    // order, m_root is dropped, and so saved, while the folder object still exists.
    CTempFolder m_folder;
    std::string m_file = m_folder.File("card.qelmap");
    IStoragePtr m_root;
};

TEST_F(StorageInterface, CreateReplacesOrFailsAsTheModeSays) {
    ASSERT_EQ(WriteStream(*m_root, "ObjList", "long old content"), StgResult::Ok);
    EXPECT_EQ(
        WriteStream(*m_root, "objlist", "x", STGM_FAILIFTHERE | STGM_WRITE | STGM_SHARE_EXCLUSIVE),
        StgResult::FileAlreadyExists)
        << "without STGM_CREATE an existing name fails, whatever its case";
    EXPECT_EQ(ReadStream(*m_root, "ObjList"), "long old content");
    ASSERT_EQ(WriteStream(*m_root, "OBJLIST", "new"), StgResult::Ok);
    // The old content has 16 bytes and the new one 3; without truncation this would read "newg old
    // content".
    EXPECT_EQ(ReadStream(*m_root, "ObjList"), "new") << "replaced and truncated";

    IStoragePtr face;
    ASSERT_EQ(m_root->CreateStorage("face", kNewFile, &face), StgResult::Ok);
    EXPECT_EQ(m_root->CreateStorage("FACE", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &face),
              StgResult::FileAlreadyExists);
    // Elements are held exclusively, so the handle is given up before the steps below look up,
    // destroy and reopen the same name.
    face.reset();
    EXPECT_EQ(ReadStream(*m_root, "face"), "<missing>") << "a storage is not a stream";
    IStreamPtr none;
    EXPECT_EQ(m_root->OpenStream("nothing", kReadStream, &none), StgResult::FileNotFound);
    // Asking for a stream by the name of a storage gives the same result as a name that does not
    // exist, not an error of its own.
    EXPECT_EQ(m_root->OpenStream("face", kReadStream, &none), StgResult::FileNotFound);
    EXPECT_EQ(m_root->DestroyElement("nothing"), StgResult::FileNotFound);
    EXPECT_EQ(m_root->DestroyElement("Face"), StgResult::Ok);
    EXPECT_EQ(m_root->OpenStorage("face", kOpenRead, &face), StgResult::FileNotFound);
}

TEST_F(StorageInterface, NamesAreCheckedAndFoundCaseInsensitively) {
    struct Case {
        CString name;
        StgResult expected;
    };
    const Case cases[] = {
        {"", StgResult::InvalidName},
        {CString('a', 31), StgResult::Ok},
        {CString('b', 32), StgResult::InvalidName},
        {"a/b", StgResult::InvalidName},
        {"a\\b", StgResult::InvalidName},
        {"a:b", StgResult::InvalidName},
        {"a!b", StgResult::InvalidName},
        {U8("背景图片.JPG"), StgResult::Ok},
        {U8("\U0001F600x"), StgResult::Ok},  // two UTF-16 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.utf8_string());
        EXPECT_EQ(WriteStream(*m_root, c.name, "v"), c.expected);
    }
    ASSERT_EQ(WriteStream(*m_root, U8("été"), "accents"), StgResult::Ok);
    EXPECT_EQ(ReadStream(*m_root, U8("ÉTÉ")), "accents") << "upper case beyond ASCII";
    // The surrogate pair has no other case and must survive folding unchanged; only the x after it
    // is matched as X.
    EXPECT_EQ(ReadStream(*m_root, U8("\U0001F600X")), "v");
    EXPECT_EQ(ReadStream(*m_root, CString('A', 31)), "v");
}

TEST_F(StorageInterface, StreamsReadAndWriteSequentiallyAndReportCounts) {
    IStreamPtr stream;
    ASSERT_EQ(
        m_root->CreateStream("s", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &stream),
        StgResult::Ok);
    DWORD moved = 0;
    ASSERT_EQ(stream->Write("hello ", 6, &moved), StgResult::Ok);
    EXPECT_EQ(moved, 6u);
    // The second write goes on where the first ended, which gives 6 + 5 = 11 bytes.
    ASSERT_EQ(stream->Write("world", 5, &moved), StgResult::Ok);
    STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat), StgResult::Ok);
    EXPECT_EQ(stat.cbSize, 11u);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.pwcsName, "s");
    stream.reset();

    // Reopening puts the position back at the start. The 11 bytes of "hello world" then arrive as
    // 8, 3 and 0.
    ASSERT_EQ(m_root->OpenStream("s", kReadStream, &stream), StgResult::Ok);
    char buffer[8] = {};
    ASSERT_EQ(stream->Read(buffer, 8, &moved), StgResult::Ok);
    EXPECT_EQ(moved, 8u);
    ASSERT_EQ(stream->Read(buffer, 8, &moved), StgResult::Ok);
    EXPECT_EQ(moved, 3u) << "a short read at the end";
    EXPECT_EQ(std::string(buffer, 3), "rld");
    // Reading at the end is still Ok and only the count of 0 tells it; StreamText ends its loop on
    // this.
    ASSERT_EQ(stream->Read(buffer, 8, &moved), StgResult::Ok);
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(stream->Write("x", 1, &moved), StgResult::AccessDenied) << "opened for reading";
    EXPECT_EQ(moved, 0u);
    stream.reset();
    ASSERT_EQ(m_root->CreateStream("w", kWriteStream, &stream), StgResult::Ok);
    EXPECT_EQ(stream->Read(buffer, 1, &moved), StgResult::AccessDenied)
        << "opened for writing only";
}

TEST_F(StorageInterface, WritesOverwriteFromThePositionAndExtendTheStream) {
    // Large streams of an opened file stay in the file until written: both kinds.
    m_root.reset();
    // Streams below 4096 bytes are kept in the mini stream and larger ones in sectors of their
    // own, so 6 and 10000 bytes take the two different paths.
    const std::string big = Repeated(10000, 1);
    // The fixture's root had to be dropped before this, because it would otherwise save its own
    // empty tree over this file later.
    WriteCompoundFile(m_file, {{"small", "abcdef"}, {"big", big}});
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(m_file), kOpenWrite, &m_root), StgResult::Ok);
    const std::string patch = Repeated(6000, 2);
    for (const auto& [name, data] :
         {std::pair<CString, std::string>{"small", "XYZWVU"}, {"big", patch}}) {
        IStreamPtr stream;
        ASSERT_EQ(m_root->OpenStream(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &stream),
                  StgResult::Ok);
        // The position is moved by reading: 2 bytes of "small", 5000 of "big". Writing 6 bytes at
        // 2 turns "abcdef" into the 8 bytes "abXYZWVU", and 6000 bytes at 5000 make "big" 11000
        // bytes long, 1000 more than before.
        std::string skipped(name == "small" ? 2 : 5000, '\0');
        ASSERT_EQ(stream->Read(skipped.data(), static_cast<DWORD>(skipped.size()), nullptr),
                  StgResult::Ok);
        ASSERT_EQ(stream->Write(data.data(), static_cast<DWORD>(data.size()), nullptr),
                  StgResult::Ok);
    }
    // Released by hand so that the result of saving is checked and the file is complete before
    // olefile reads it.
    ASSERT_EQ(m_root->Release(), StgResult::Ok);
    EXPECT_TRUE(
        SameElements(OlefileManifest(m_file),
                     ManifestOf({{"small", "abXYZWVU"}, {"big", big.substr(0, 5000) + patch}})));
}

TEST_F(StorageInterface, OpenElementsAreExclusive) {
    IStoragePtr face;
    ASSERT_EQ(m_root->CreateStorage("face", kNewFile, &face), StgResult::Ok);
    IStreamPtr stream;
    ASSERT_EQ(face->CreateStream("0", kWriteStream, &stream), StgResult::Ok);
    face.reset();
    // The storage can be opened again although stream "0" inside it is still open: the lock
    // belongs to each element, not to the handle it was opened through.
    ASSERT_EQ(m_root->OpenStorage("face", 0x11, &face), StgResult::Ok);
    IStreamPtr again;
    EXPECT_EQ(face->OpenStream("0", kReadStream, &again), StgResult::AccessDenied);
    EXPECT_EQ(face->CreateStream("0", kWriteStream, &again), StgResult::AccessDenied);
    EXPECT_EQ(face->DestroyElement("0"), StgResult::AccessDenied);
    IStoragePtr second;
    EXPECT_EQ(m_root->OpenStorage("face", 0x11, &second), StgResult::AccessDenied);
    face.reset();
    EXPECT_EQ(m_root->DestroyElement("face"), StgResult::AccessDenied) << "it holds an open stream";
    // The refused calls must leave the open stream usable. Once it is closed, the same
    // DestroyElement succeeds.
    ASSERT_EQ(stream->Write("still here", 10, nullptr), StgResult::Ok);
    stream.reset();
    EXPECT_EQ(m_root->DestroyElement("face"), StgResult::Ok);
}

TEST_F(StorageInterface, ModesAreCheckedAsCOMChecksThem) {
    IStreamPtr stream;
    IStoragePtr storage;
    EXPECT_EQ(m_root->CreateStream("a", STGM_CREATE | STGM_WRITE, &stream), StgResult::InvalidFlag)
        << "elements must be opened exclusively";
    EXPECT_EQ(m_root->CreateStream("a", 0x10000 | kWriteStream, &stream), StgResult::InvalidFlag)
        << "transacted";
    // No stream "a" exists, as both attempts to create it failed. InvalidFlag instead of
    // FileNotFound shows that the mode is checked before the name.
    EXPECT_EQ(m_root->OpenStream("a", STGM_CREATE | kReadStream, &stream), StgResult::InvalidFlag);
    // The low bits of 0x1013 are 3, which is none of read (0), write (1) and read-write (2).
    EXPECT_EQ(m_root->CreateStorage("b", 0x1013, &storage), StgResult::InvalidFlag);
    ASSERT_EQ(m_root->CreateStorage("face", kNewFile, &storage), StgResult::Ok);
    storage.reset();
    ASSERT_EQ(m_root->OpenStorage("face", kOpenRead, &storage), StgResult::Ok);
    EXPECT_EQ(storage->CreateStream("0", kWriteStream, &stream), StgResult::AccessDenied)
        << "a storage opened for reading takes no new streams";
    // "0" was never created either, so the access of the parent is checked before the name is
    // looked up.
    EXPECT_EQ(storage->DestroyElement("0"), StgResult::AccessDenied);
}

TEST_F(StorageInterface, ReadOnlyFilesRefuseEveryChange) {
    ASSERT_EQ(WriteStream(*m_root, "Card.ini", "card"), StgResult::Ok);
    IStoragePtr face;
    ASSERT_EQ(m_root->CreateStorage("face", kNewFile, &face), StgResult::Ok);
    face.reset();
    // Saves the tree first, so that the bytes taken next are those of a finished file.
    ASSERT_EQ(m_root->Release(), StgResult::Ok);
    const std::string before = ReadFileBytes(m_file);

    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(m_file), kOpenRead, &m_root), StgResult::Ok);
    EXPECT_EQ(WriteStream(*m_root, "x", "y"), StgResult::AccessDenied);
    EXPECT_EQ(m_root->DestroyElement("Card.ini"), StgResult::AccessDenied);
    IStreamPtr stream;
    // Asking for write access is already refused at opening, before any byte is written.
    EXPECT_EQ(m_root->OpenStream("Card.ini", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &stream),
              StgResult::AccessDenied);
    EXPECT_EQ(m_root->OpenStorage("face", 0x11, &face), StgResult::AccessDenied);
    EXPECT_EQ(ReadStream(*m_root, "Card.ini"), "card");
    EXPECT_EQ(m_root->Release(), StgResult::Ok);
    // Compared byte for byte, so releasing a root opened for reading may not even rewrite the same
    // tree.
    EXPECT_EQ(ReadFileBytes(m_file), before);
}

TEST_F(StorageInterface, ReleasingTheRootRevertsWhatWasOpenedFromIt) {
    IStreamPtr stream;
    ASSERT_EQ(m_root->CreateStream("a", kWriteStream, &stream), StgResult::Ok);
    IStoragePtr face;
    ASSERT_EQ(m_root->CreateStorage("face", kNewFile, &face), StgResult::Ok);
    // The stream and the storage are still open here. Release saves the tree as it stands and cuts
    // them off; their later calls, and those on the root itself, give Reverted.
    ASSERT_EQ(m_root->Release(), StgResult::Ok);
    EXPECT_EQ(stream->Write("late", 4, nullptr), StgResult::Reverted);
    EXPECT_EQ(face->CreateStream("0", kWriteStream, &stream), StgResult::Reverted);
    EXPECT_EQ(m_root->Commit(), StgResult::Reverted);
    // "a" is present but empty, because the late write was refused.
    EXPECT_TRUE(SameElements(ReadManifest(m_file), ManifestOf({{"a", ""}, {"face"}})));
}

TEST_F(StorageInterface, DroppingARootWithoutReleaseStillSavesIt) {
    ASSERT_EQ(WriteStream(*m_root, "Card.ini", "card"), StgResult::Ok);
    m_root.reset();
    EXPECT_TRUE(SameElements(OlefileManifest(m_file), ManifestOf({{"Card.ini", "card"}})));
}

TEST_F(StorageInterface, CreatingTouchesNoExistingFileUntilReleased) {
    // A dropped root saves itself, so this has to come before the plain text is written to the
    // same path.
    m_root.reset();
    WriteFileBytes(m_file, "not yet replaced");
    IStoragePtr other;
    EXPECT_EQ(StgCreateDocfile(CString::FromUTF8(m_file), 0x12, &other),
              StgResult::FileAlreadyExists);
    ASSERT_EQ(StgCreateDocfile(CString::FromUTF8(m_file), kNewFile, &m_root), StgResult::Ok);
    ASSERT_EQ(WriteStream(*m_root, "a", "b"), StgResult::Ok);
    // Creating and filling the new storage has left the old bytes alone; they are replaced by the
    // Commit below, with the root still open.
    EXPECT_EQ(ReadFileBytes(m_file), "not yet replaced");
    ASSERT_EQ(m_root->Commit(), StgResult::Ok);
    EXPECT_TRUE(SameElements(OlefileManifest(m_file), ManifestOf({{"a", "b"}})));
}

TEST(StorageFiles, OpeningAndTestingFiles) {
    CTempFolder folder;
    const std::string text = folder.File("plain.txt");
    WriteFileBytes(
        text, "just some text, long enough to be read as a header if we did not check it first");
    const std::string compound = folder.File("card.qelmap");
    WriteCompoundFile(compound, {});
    EXPECT_EQ(OlefileManifest(compound), Manifest{}) << "an empty compound file";

    struct Case {
        std::string path;
        StgResult isStorage;
        StgResult open;
    };
    // The two functions differ on files that are no storage: the test answers False, while opening
    // gives the reason. Only a missing file gives the same result from both.
    const Case cases[] = {
        {compound, StgResult::Ok, StgResult::Ok},
        {text, StgResult::False, StgResult::InvalidHeader},
        {folder.File("missing.qelmap"), StgResult::FileNotFound, StgResult::FileNotFound},
        {folder.Path(), StgResult::False, StgResult::AccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StgIsStorageFile(CString::FromUTF8(c.path)), c.isStorage);
        IStoragePtr root;
        EXPECT_EQ(StgOpenStorage(CString::FromUTF8(c.path), 0x10, &root), c.open);
    }
    IStoragePtr root;
    // A missing folder on the way is told apart from a missing file, which gives FileNotFound
    // above.
    EXPECT_EQ(
        StgCreateDocfile(CString::FromUTF8(folder.File("no/such/folder.qelmap")), 0x1012, &root),
        StgResult::PathNotFound);
    // This mode has neither write access nor exclusive sharing, so the flags are refused.
    EXPECT_EQ(StgCreateDocfile(CString::FromUTF8(folder.File("x")), STGM_CREATE | STGM_READ, &root),
              StgResult::InvalidFlag);
}

}  // namespace
