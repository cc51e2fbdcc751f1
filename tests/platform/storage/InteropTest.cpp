// Files from independent writers: gsf's createole (version 3) and a hand-made version-4
// file that olefile confirms.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/StructuredStorage.h"
#include "tests/platform/storage/StorageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads files that other programs have made and compares every element with known contents. The
// gsf test writes its elements to disk and lets gsf pack them; the version 4 test expects the
// streams that make-v4 writes, so V4Big and V4Small must produce the same bytes as that tool.
// V4Big repeats every 251 bytes, which does not divide a sector size, so swapped sectors show.
std::string V4Big() {
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 251));
    return bytes;
}

std::string V4Small() {
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes;
}

TEST(CompoundInterop, ReadsFilesWrittenByGsf) {
    CTempFolder folder;
    const std::string source = folder.File("in");
    std::filesystem::create_directories(source + "/face/inner");
    // The sizes 4095 and 4096 lie on either side of the mini stream cutoff, and "zero" is a stream
    // without bytes.
    const std::vector<CfbElement> elements = {
        {"Card.ini", Repeated(37, 1)},     {"zero", ""},
        {"exact", Repeated(4096, 2)},      {"big", Repeated(70000, 3)},
        {"face/0", Repeated(4095, 4)},     {"face/bk.JPG", Repeated(20000, 5)},
        {"face/inner/x", Repeated(64, 6)},
    };
    std::string command = "cd '" + source + "' && gsf createole ../gsf.ole";
    for (const CfbElement& e : elements) {
        WriteFileBytes(source + "/" + e.path, *e.content);
        // Only top-level files are named one by one. Those under face come in through the
        // directory, which is added once after the loop.
        if (e.path.find('/') == std::string::npos)
            command += " " + e.path;
    }
    command += " face";
    ASSERT_TRUE(RunCommand(command));
    const std::string file = folder.File("gsf.ole");
    EXPECT_TRUE(SameElements(ReadManifest(file), ManifestOf(elements)));
    KeepSeed("gsf.cfb", ReadFileBytes(file));
}

TEST(CompoundInterop, ReadsVersion4FilesAndRewritesThemAsVersion3) {
    CTempFolder folder;
    const std::string file = folder.File("v4.cfb");
    ASSERT_TRUE(RunCommand(CfbTool() + " make-v4 " + file));
    KeepSeed("v4.cfb", ReadFileBytes(file));
    const Manifest expected =
        ManifestOf({{"Small", V4Small()}, {"Big", V4Big()}, {"Sub/Inner", "inner data"}});
    EXPECT_TRUE(SameElements(ReadManifest(file), expected));

    IStoragePtr root;
    ASSERT_EQ(StgOpenStorage(CString::FromUTF8(file), 0x12, &root), StgResult::Ok);
    // A change is needed for Release to write the file; without one it would stay version 4.
    AddElements(*root, {{"Added", "new"}});
    ASSERT_EQ(root->Release(), StgResult::Ok);
    Manifest more = expected;
    more["Added"] = "new";
    EXPECT_TRUE(SameElements(OlefileManifest(file), more));
    // 0x1A is the major version, low byte first. The length is given because the second byte is
    // zero and would end a plain literal.
    EXPECT_EQ(ReadFileBytes(file).substr(0x1A, 2), std::string("\x03\x00", 2))
        << "written as version 3";
}

}  // namespace
