// Files we write come back exactly, through our reader and through olefile and gsf.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes compound files and reads them back with this reader and, in most cases, with outside
// tools, so that a mistake shared by writer and reader is still noticed. Later tests edit a
// reopened file, check that an unchanged one is not rewritten, and look at the sibling trees, the
// file mode and links. Changes reach the disk when the root is released.
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCreate = STGM_CREATE | kReadWrite;

std::uint32_t HeaderField(const std::string& file, std::size_t offset) {
    const std::string bytes = ReadFileBytes(file);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return v;
}

void ExpectEveryReaderSees(const std::string& file, const Manifest& expected) {
    EXPECT_TRUE(SameElements(ReadManifest(file), expected)) << "our reader";
    EXPECT_TRUE(SameElements(OlefileManifest(file), expected)) << "olefile";
    // The output of gsf is compared with a converted expectation, not with the manifest itself.
    EXPECT_TRUE(SameElements(GsfManifest(file), AsGsfLists(expected))) << "gsf";
}

TEST(CompoundRoundTrip, StreamSizesAroundMiniStreamAndSectorLimits) {
    // Each size sits on a boundary of the mini stream (64-byte sectors below 4096 bytes)
    // or of the 512-byte sectors, where an off-by-one loses or invents bytes.
    const std::size_t sizes[] = {0,   1,    63,   64,   65,          511,   512,
                                 513, 4095, 4096, 4097, 3 * 512 + 7, 100000};
    std::vector<CfbElement> elements;
    // Each stream gets its own seed, so that two of equal size, such as "s64" and "face/n64",
    // cannot be swapped unnoticed.
    unsigned seed = 1;
    for (std::size_t size : sizes) {
        const std::string n = std::to_string(size);
        elements.push_back({std::string("s").append(n), Repeated(size, seed++)});
        elements.push_back({std::string("face/n").append(n), Repeated(size, seed++)});
    }
    elements.push_back({"coin/bk", Repeated(84, seed++)});
    elements.push_back({"a/b/c/deep", Repeated(4100, seed++)});
    // An element without content, as opposed to "s0", whose content has zero bytes.
    elements.push_back({"empty"});
    elements.push_back({"照片/背景.JPG", Repeated(700, seed++)});
    CTempFolder folder;
    const std::string file = folder.File("sizes.qelmap");
    WriteCompoundFile(file, elements);
    ExpectEveryReaderSees(file, ManifestOf(elements));
    KeepSeed("sizes.cfb", ReadFileBytes(file));
}

TEST(CompoundRoundTrip, FileLargeEnoughForDifatSectorsBeyondTheHeader) {
    // 109 FAT sectors in the header cover about 7 MB; more needs DIFAT sectors.
    const std::vector<CfbElement> elements = {{"big", Repeated(9 * 1024 * 1024 + 5, 3)},
                                              {"small", Repeated(10, 4)},
                                              {"face/0", Repeated(5000, 5)}};
    CTempFolder folder;
    const std::string file = folder.File("large.qelmap");
    WriteCompoundFile(file, elements);
    // The large stream takes 18433 sectors, and at 128 links each that needs at least 145 FAT
    // sectors. The 36 or so beyond the header's 109 go into a DIFAT sector, which has room for
    // 127.
    EXPECT_GT(HeaderField(file, 0x2C), 109u) << "FAT sectors";
    EXPECT_GE(HeaderField(file, 0x48), 1u) << "DIFAT sectors";
    ExpectEveryReaderSees(file, ManifestOf(elements));
}

// The edits change how data is stored as well as what it is: "face/1" shrinks from 6000 bytes to 3
// and "Card.ini" from 5000 to 1, so both move from regular sectors into the mini stream. "face/0"
// is not touched and must survive the rewrite.
TEST(CompoundRoundTrip, ReplacedAndDestroyedElementsAfterReopening) {
    CTempFolder folder;
    const std::string file = folder.File("edit.qelmap");
    WriteCompoundFile(file, {{"Card.ini", Repeated(5000, 1)},
                             {"face/0", Repeated(300, 2)},
                             {"face/1", Repeated(6000, 3)},
                             {"face/bk.png", Repeated(9000, 4)},
                             {"coin/0", Repeated(10, 5)}});
    {
        IStoragePtr root;
        ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), 0x12, &root), StgResult::Ok);
        IStoragePtr face;
        ASSERT_EQ(root->OpenStorage("face", 0x11, &face), StgResult::Ok);
        IStreamPtr stream;
        ASSERT_EQ(face->CreateStream("1", 0x1011, &stream), StgResult::Ok) << "replacing truncates";
        ASSERT_EQ(stream->Write("abc", 3, nullptr), StgResult::Ok);
        stream.reset();
        EXPECT_EQ(face->DestroyElement("bk.png"), StgResult::Ok);
        EXPECT_EQ(face->DestroyElement("BK.PNG"), StgResult::FileNotFound);
        face.reset();
        EXPECT_EQ(root->DestroyElement("coin"), StgResult::Ok) << "a storage goes with its streams";
        ASSERT_EQ(root->CreateStream("Card.ini", 0x1011, &stream), StgResult::Ok);
        ASSERT_EQ(stream->Write("x", 1, nullptr), StgResult::Ok);
        stream.reset();
        ASSERT_EQ(root->Release(), StgResult::Ok);
    }
    ExpectEveryReaderSees(
        file, ManifestOf({{"Card.ini", "x"}, {"face/0", Repeated(300, 2)}, {"face/1", "abc"}}));
}

TEST(CompoundRoundTrip, ReadWriteOpenWithoutChangesLeavesTheFileAlone) {
    CTempFolder folder;
    const std::string file = folder.File("same.qelmap");
    WriteCompoundFile(file, {{"a", "1"}, {"face/b", Repeated(5000)}});
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), 0x12, &root), StgResult::Ok);
    IStreamPtr stream;
    ASSERT_EQ(root->OpenStream("a", 0x10, &stream), StgResult::Ok);
    EXPECT_EQ(StreamText(*stream), "1");
    stream.reset();
    ASSERT_EQ(root->Release(), StgResult::Ok);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // A save writes a temporary file and renames it into place, so a rewrite would show as a new
    // inode even if the bytes were the same.
    EXPECT_EQ(before.st_ino, after.st_ino) << "nothing was rewritten";
}

TEST(CompoundRoundTrip, SiblingTreesAreOrderedRedBlackTrees) {
    // Windows finds names by walking the tree in the format's order (length, then upper
    // case); 300 siblings of mixed case and length make a deep tree.
    std::vector<CfbElement> elements;
    // 37 and 1000 have no common factor, so the 300 numbers are all different but not in order:
    // the names begin Obj0, obj37, x74. No two differ only in case.
    for (int i = 0; i < 300; ++i) {
        std::string name = (i % 3 == 0   ? "Obj"
                            : i % 3 == 1 ? "obj"
                                         : "x") +
                           std::to_string(i * 37 % 1000);
        elements.push_back({"face/" + name, std::to_string(i)});
        // The first six names also exist in the root, which shows that equal names in different
        // storages do not disturb each other.
        if (i < 6)
            elements.push_back({name, "r"});
    }
    // Upper case matters beyond ASCII too: as ÉA and ÉB these two sort a before b, while by their
    // raw codes Éb would come first.
    elements.push_back({"face/éa"});
    elements.push_back({"face/Éb"});
    CTempFolder folder;
    const std::string file = folder.File("tree.qelmap");
    WriteCompoundFile(file, elements);
    // The reader could find every element in a badly ordered tree, so the tool checks the order
    // and colours separately.
    EXPECT_EQ(RunCommand(CfbTool() + " check-tree " + file), std::optional<std::string>("ok\n"));
    EXPECT_TRUE(SameElements(ReadManifest(file), ManifestOf(elements)));
}

TEST(CompoundRoundTrip, SavingKeepsTheFileModeAndFollowsLinks) {
    CTempFolder folder;
    const std::string file = folder.File("mode.qelmap");
    WriteCompoundFile(file, {{"a", "1"}});
    // The new file that replaces the old one does not inherit its mode, so the save has to carry
    // 0640 over.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const std::string link = folder.File("link.qelmap");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    // Saves through the link. A rename onto the link's own path would replace the link and leave
    // the real file with its old content.
    WriteCompoundFile(link, {{"b", "2"}});
    struct stat st {};
    // lstat describes the link itself, while stat below follows it to the file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(SameElements(ReadManifest(file), ManifestOf({{"b", "2"}})));
}

}  // namespace
