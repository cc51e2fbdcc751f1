// Damaged files are refused with a clear code, never a crash, a hang or a huge
// allocation; what real writers leave behind is read as robust readers read it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Entries in directory order: 0 root, 1 "a", 2 "b", 3 "c", 4 "face", 5 "face/0"; the
// sibling tree of the root is c(b(a), face).
const std::vector<CfbElement> kBase = {{"a", Repeated(100, 1)},
                                       {"b", Repeated(5000, 2)},
                                       {"c", Repeated(200, 3)},
                                       {"face/0", Repeated(10, 4)}};

// Edits the bytes of a compound file through the format's own fields, so that a damage can name an
// entry or a chain link. Positions are worked out from the current header at each call: once a
// damage has changed the directory start or the first FAT sector, Entry or Fat points elsewhere.
class CFileBytes {
public:
    explicit CFileBytes(std::string bytes) : m_bytes(std::move(bytes)) {}

    // Fields are little-endian, so the loop starts at the highest byte: 01 02 00 00 gives 0x0201.
    // The cast keeps bytes from 0x80 up from being sign-extended.
    std::uint32_t Get32(std::size_t at) const {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(m_bytes.at(at + i));
        return v;
    }
    void Put16(std::size_t at, std::uint16_t v) {
        m_bytes.at(at) = static_cast<char>(v);
        m_bytes.at(at + 1) = static_cast<char>(v >> 8);
    }
    void Put32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes.at(at + i) = static_cast<char>(v >> (8 * i));
    }

    // Sector 0 follows the 512-byte header, so sector 2 starts at 1536.
    static std::size_t Sector(std::uint32_t s) { return 512 * (std::size_t{s} + 1); }
    // A directory sector holds four 128-byte entries, and the chain is not followed here. Entries
    // 4 to 7 are therefore found only if the second directory sector lies right behind the first.
    std::size_t Entry(std::uint32_t id) const { return Sector(Get32(0x30)) + 128 * id; }
    // Looks in the first FAT sector only, the one named at 0x4C, so s must stay below 128. MiniFat
    // has the same limit.
    std::size_t Fat(std::uint32_t s) const { return Sector(Get32(0x4C)) + 4 * s; }
    std::size_t MiniFat(std::uint32_t s) const { return Sector(Get32(0x3C)) + 4 * s; }
    // For streams below 4096 bytes this is a mini sector, to be used with MiniFat, as for entries
    // 1 and 3; for entry 2 with its 5000 bytes it is a regular sector, to be used with Fat.
    std::uint32_t Start(std::uint32_t id) const { return Get32(Entry(id) + 0x74); }

    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// One row of a table: apply changes a fresh copy of the intact file, and expected is the code that
// opening the result must give.
struct Damage {
    const char* name;
    std::function<void(CFileBytes&)> apply;
    StgResult expected;
};

// Returns the code of the open alone, so damage has to be noticed there and not at a later read.
// When the open succeeds, the whole tree is read as well, so that reading is exercised too.
StgResult OpenBytes(const std::string& bytes, const std::string& file) {
    WriteFileBytes(file, bytes);
    IStoragePtr root;
    const StgResult result =
        StgOpenStorage(CString::FromUTF8(file), STGM_READ | STGM_SHARE_EXCLUSIVE, &root);
    if (result == StgResult::Ok)
        ReadManifest(*root);
    return result;
}

std::string BaseBytes(const CTempFolder& folder) {
    const std::string file = folder.File("base.cfb");
    WriteCompoundFile(file, kBase);
    return ReadFileBytes(file);
}

constexpr StgResult kHeader = StgResult::InvalidHeader;
constexpr StgResult kCorrupt = StgResult::DocfileCorrupt;

// Each row damages one thing in an otherwise good file. In the tree rows, 0x48 is the right
// sibling and 0x4C the child: entry 2 pointing to 3 leads back to its own parent, and entry 7 is
// unused because six entries fill two sectors of four only in part. The name length at 0x40 counts
// bytes with the terminator, so 66 means 33 units and an odd value cannot be UTF-16.
TEST(DamagedCompoundFiles, AreRefusedWithAClearCode) {
    // The chain rows follow from the sizes in kBase. Stream b has 5000 bytes in 10 sectors, so its
    // fourth can link back to its second, and a size of 5000 + 3 * 512 = 6536 would need 13.
    // Stream c has 200 bytes in 4 mini sectors, and the second links back to the first. Stream a
    // has 2 mini sectors; its false size of 4000 stays below the cutoff of 4096, so it is still
    // looked up in the mini stream.
    const Damage damages[] = {
        {"truncated header", [](CFileBytes& f) { f.Bytes().resize(300); }, kHeader},
        {"no signature", [](CFileBytes& f) { f.Bytes()[0] = 'X'; }, kHeader},
        {"wrong sector shift", [](CFileBytes& f) { f.Put16(0x1E, 10); }, kHeader},
        {"version 4 with 512-byte sectors", [](CFileBytes& f) { f.Put16(0x1A, 4); }, kHeader},
        {"wrong byte order mark", [](CFileBytes& f) { f.Put16(0x1C, 0xFEFF); }, kHeader},
        {"wrong mini sector shift", [](CFileBytes& f) { f.Put16(0x20, 7); }, kHeader},
        {"wrong mini stream cutoff", [](CFileBytes& f) { f.Put32(0x38, 8192); }, kHeader},
        {"directory chain loops",
         [](CFileBytes& f) { f.Put32(f.Fat(f.Get32(0x30) + 1), f.Get32(0x30)); }, kCorrupt},
        {"stream chain loops",
         [](CFileBytes& f) { f.Put32(f.Fat(f.Start(2) + 3), f.Start(2) + 1); }, kCorrupt},
        {"mini chain loops", [](CFileBytes& f) { f.Put32(f.MiniFat(f.Start(3) + 1), f.Start(3)); },
         kCorrupt},
        {"FAT sector out of range", [](CFileBytes& f) { f.Put32(0x4C, 100000); }, kCorrupt},
        {"huge FAT sector count", [](CFileBytes& f) { f.Put32(0x2C, 0xFFFFFFF0); }, kCorrupt},
        {"huge DIFAT sector count", [](CFileBytes& f) { f.Put32(0x48, 0x7FFFFFFF); }, kCorrupt},
        {"directory out of range", [](CFileBytes& f) { f.Put32(0x30, 5000); }, kCorrupt},
        {"stream start out of range", [](CFileBytes& f) { f.Put32(f.Entry(2) + 0x74, 0xFFFFFF00); },
         kCorrupt},
        {"huge stream size", [](CFileBytes& f) { f.Put32(f.Entry(2) + 0x78, 0x7FFFFFFF); },
         kCorrupt},
        {"size beyond the chain", [](CFileBytes& f) { f.Put32(f.Entry(2) + 0x78, 5000 + 3 * 512); },
         kCorrupt},
        {"mini size beyond the chain", [](CFileBytes& f) { f.Put32(f.Entry(1) + 0x78, 4000); },
         kCorrupt},
        {"sibling points back up", [](CFileBytes& f) { f.Put32(f.Entry(2) + 0x48, 3); }, kCorrupt},
        {"entry is its own child", [](CFileBytes& f) { f.Put32(f.Entry(4) + 0x4C, 4); }, kCorrupt},
        {"child out of range", [](CFileBytes& f) { f.Put32(f.Entry(4) + 0x4C, 1000); }, kCorrupt},
        {"unused entry in the tree", [](CFileBytes& f) { f.Put32(f.Entry(4) + 0x4C, 7); },
         kCorrupt},
        {"two streams share sectors", [](CFileBytes& f) { f.Put32(f.Entry(3) + 0x74, f.Start(1)); },
         kCorrupt},
        {"unknown entry type", [](CFileBytes& f) { f.Bytes()[f.Entry(1) + 0x42] = 7; }, kCorrupt},
        {"name longer than 32 units", [](CFileBytes& f) { f.Put16(f.Entry(1) + 0x40, 66); },
         kCorrupt},
        {"odd name length", [](CFileBytes& f) { f.Put16(f.Entry(1) + 0x40, 3); }, kCorrupt},
        {"root entry is no root", [](CFileBytes& f) { f.Bytes()[f.Entry(0) + 0x42] = 1; },
         kCorrupt},
        {"file cut inside a stream",
         [](CFileBytes& f) { f.Bytes().resize(CFileBytes::Sector(f.Start(2)) + 1000); }, kCorrupt},
    };
    CTempFolder folder;
    const std::string base = BaseBytes(folder);
    // Without this check, a base file that is itself unreadable would make the refusals below pass
    // for the wrong reason.
    ASSERT_EQ(OpenBytes(base, folder.File("intact.cfb")), StgResult::Ok);
    int n = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        CFileBytes f(base);
        d.apply(f);
        EXPECT_EQ(OpenBytes(f.Bytes(), folder.File("damaged.cfb")), d.expected);
        // The number in the name is the row's place in the table, so a row inserted in the middle
        // renames the seeds after it.
        KeepSeed("damaged-" + std::to_string(n++) + ".cfb", f.Bytes());
    }
}

// Unlike the damages above, these oddities must not only open: the elements read back have to
// equal those of the intact file. The size row writes to the upper four bytes at 0x7C, and the
// real size of 5000 in the lower half must win.
TEST(DamagedCompoundFiles, WhatRealWritersLeaveBehindIsRead) {
    const Damage quirks[] = {
        {"FAT longer than the file",
         [](CFileBytes& f) {
             f.Put32(0x2C, 2);
             // The second FAT slot in the header names the sector appended next. A file of 5120
             // bytes holds sectors 0 to 8, so the new one is 5120 / 512 - 1 = 9.
             f.Put32(0x4C + 4, static_cast<std::uint32_t>(f.Bytes().size() / 512 - 1));
             // Bytes of 0xFF read as links of 0xFFFFFFFF, which marks free sectors. The FAT now
             // has 256 links, more than the file has sectors.
             f.Bytes().append(512, '\xFF');
         },
         StgResult::Ok},
        {"padding after the last sector", [](CFileBytes& f) { f.Bytes().append(700, '\0'); },
         StgResult::Ok},
        {"last sector cut short", [](CFileBytes& f) { f.Bytes().resize(f.Bytes().size() - 100); },
         StgResult::Ok},
        {"garbage in the high half of a size",
         [](CFileBytes& f) { f.Put32(f.Entry(2) + 0x7C, 0xDEADBEEF); }, StgResult::Ok},
        {"start sector and size on a storage",
         [](CFileBytes& f) {
             // Entry 4 is the storage "face", which has no data of its own, so a reader must not
             // follow this start sector or check it.
             f.Put32(f.Entry(4) + 0x74, 12345);
             f.Put32(f.Entry(4) + 0x78, 77);
         },
         StgResult::Ok},
    };
    CTempFolder folder;
    const std::string base = BaseBytes(folder);
    for (const Damage& d : quirks) {
        SCOPED_TRACE(d.name);
        CFileBytes f(base);
        d.apply(f);
        const std::string file = folder.File("quirk.cfb");
        WriteFileBytes(file, f.Bytes());
        EXPECT_TRUE(SameElements(ReadManifest(file), ManifestOf(kBase)));
    }
}

TEST(DamagedCompoundFiles, StoragesNestedTooDeepAreRefused) {
    std::string path = "s";
    // Gives 201 names: 200 storages inside each other and a stream at the bottom. The writer
    // accepts this depth; the reader must refuse it.
    for (int i = 0; i < 200; ++i)
        path += "/s";
    CTempFolder folder;
    const std::string file = folder.File("deep.cfb");
    WriteCompoundFile(file, {{path, "bottom"}});
    IStoragePtr root;
    EXPECT_EQ(StgOpenStorage(CString::FromUTF8(file), 0x10, &root), kCorrupt);
    KeepSeed("deep.cfb", ReadFileBytes(file));
}

// The 8 MiB stream alone fills 16384 sectors, or 128 FAT sectors of 128 links. That is more than
// the 109 the header can list, so the file gets a real DIFAT sector to bend.
TEST(DamagedCompoundFiles, DifatChainThatLoops) {
    CTempFolder folder;
    const std::string file = folder.File("difat.cfb");
    WriteCompoundFile(file, {{"big", Repeated(8 * 1024 * 1024, 1)}});
    CFileBytes f(ReadFileBytes(file));
    ASSERT_EQ(f.Get32(0x48), 1u);
    const std::uint32_t difat = f.Get32(0x44);
    f.Put32(0x48, 2);
    // A DIFAT sector lists 127 FAT sectors, so two of them and the header make 363. With the two
    // counts in agreement, the loop itself has to be noticed.
    f.Put32(0x2C, 109 + 2 * 127);
    // The last four bytes of a DIFAT sector name the next one; here the sector names itself.
    f.Put32(CFileBytes::Sector(difat) + 508, difat);
    EXPECT_EQ(OpenBytes(f.Bytes(), file), kCorrupt);
}

}  // namespace

namespace {

TEST(DamagedCompoundFiles, FileCutWhileOpenGivesAReadFault) {
    // Large streams are read from the file when used; a file cut meanwhile is an error.
    CTempFolder folder;
    const std::string file = folder.File("cut.cfb");
    WriteCompoundFile(file, {{"big", Repeated(100000, 1)}, {"small", "kept"}});
    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), 0x12, &root), StgResult::Ok);
    // 4096 bytes leave the header and seven sectors, while "big" needs 196, so part of it is lost
    // wherever it was placed.
    ASSERT_EQ(truncate(file.c_str(), 4096), 0);
    IStreamPtr stream;
    // Opening the stream still succeeds, because the loss shows only when its bytes are fetched.
    ASSERT_EQ(root->OpenStream("big", 0x10, &stream), StgResult::Ok);
    std::string buffer(100000, '\0');
    DWORD read = 0;
    EXPECT_EQ(stream->Read(buffer.data(), 100000, &read), StgResult::ReadFault);
    // The count is zero: a failed read does not pass off the part still in the file as a result.
    EXPECT_EQ(read, 0u);
    stream.reset();
    ASSERT_EQ(root->OpenStream("small", 0x10, &stream), StgResult::Ok);
    EXPECT_EQ(StreamText(*stream), "kept");
    stream.reset();
    // Gives Release something to save, since an unchanged tree would not be written at all. The
    // save then needs the lost bytes of "big" and has to fail, leaving the cut file as it is.
    AddElements(*root, {{"new", "x"}});
    EXPECT_EQ(root->Release(), StgResult::ReadFault)
        << "nothing is written from a tree that lost bytes";
    EXPECT_EQ(ReadFileBytes(file).size(), 4096u);
}

}  // namespace
