// Settings files in the system's other encoding are read, and one that cannot be read is
// never written over.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/GbkCodec.h"
#include "platform/ui/ProfileStore.h"
#include "tests/support/TestSupport.h"

namespace {

// Creates the key's folder first, because a test plants its file before a store exists and
// WriteFileBytes creates no folders. The path is the one a CProfileStore given the key "key" and
// the name "Plenova" reads.
std::string ProfileFile(const CTempFolder& folder) {
    std::filesystem::create_directories(folder.File("key"));
    return folder.File("key/Plenova.ini");
}

TEST(ProfileStoreEncoding, AGbkLineIsReadAndEverySettingOutlivesAWrite) {
    CTempFolder folder;
    const std::string file = ProfileFile(folder);
    // STANDARD is written in GBK and NAME in UTF-8 within one file, so one encoding chosen for the
    // whole file would garble one of the two values.
    WriteFileBytes(
        file, "[Settings]\nSCALERATE=150\n[DEFAULT SIZE]\nSTANDARD=" + GbkEncode(U8("CR-80 卡")) +
                  "\nNAME=" + U8("张三").utf8_string() + "\n");
    {
        CProfileStore store(folder.PathString(), "key", "Plenova");
        EXPECT_EQ(store.GetProfileInt("Settings", "SCALERATE", 100), 150);
        EXPECT_EQ(store.GetProfileString("DEFAULT SIZE", "STANDARD"), U8("CR-80 卡"));
        EXPECT_EQ(store.GetProfileString("DEFAULT SIZE", "NAME"), U8("张三"));
        // Adding a new key makes the store write over a file that it read in two encodings. The
        // block then ends the store, so the second one can only know what reached the disk.
        EXPECT_TRUE(store.WriteProfileInt("Settings", "ContrastV4", 2));
    }
    CProfileStore reread(folder.PathString(), "key", "Plenova");
    EXPECT_EQ(reread.GetProfileInt("Settings", "SCALERATE", 100), 150);
    EXPECT_EQ(reread.GetProfileInt("Settings", "ContrastV4", 1), 2);
    EXPECT_EQ(reread.GetProfileString("DEFAULT SIZE", "STANDARD"), U8("CR-80 卡"));
    EXPECT_EQ(reread.GetProfileString("DEFAULT SIZE", "NAME"), U8("张三"));
}

TEST(ProfileStoreEncoding, AFileThatCannotBeReadIsNeverWrittenOver) {
    CTempFolder folder;
    const std::string file = ProfileFile(folder);
    // Neither UTF-8 nor GBK: 0xFF starts no sequence of either.
    const std::string bytes = "[Settings]\nSCALERATE=150\nNote=\xFF\xFF\n";
    WriteFileBytes(file, bytes);
    {
        CProfileStore store(folder.PathString(), "key", "Plenova");
        EXPECT_EQ(store.GetProfileInt("Settings", "SCALERATE", 100), 150)
            << "what can be read is read";
        // A changed key, a new key and a bare flush are each refused, so the caller learns that
        // nothing was saved.
        EXPECT_FALSE(store.WriteProfileInt("Settings", "SCALERATE", 100));
        EXPECT_FALSE(store.WriteProfileString("Settings", "Other", "x"));
        EXPECT_FALSE(store.Flush());
    }
    // Compared after the store's destructor has run, so a write on destruction would show up here
    // too.
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

}  // namespace
