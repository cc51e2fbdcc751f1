/*
 * Writes a settings file in GBK and reads single values back through GetPrivateProfileString, with
 * "default" as the fallback, so an absent key can be told from an empty value.
 */
#include <gtest/gtest.h>

#include "platform/core/GbkCodec.h"
#include "platform/ui/PrivateProfile.h"
#include "tests/support/TestSupport.h"

namespace {

class PrivateProfileTest : public testing::Test {
protected:
    // Writes the UTF-8 text as the GBK file the system's profile functions read.
    void Write(const char* utf8) { WriteFileBytes(m_path, GbkEncode(U8(utf8))); }
    CString Read(const char* section, const char* key, DWORD size = 1024) {
        return GetPrivateProfileString(U8(section), U8(key), "default", size,
                                       CString::FromUTF8(m_path));
    }

    CTempFolder m_folder;
    std::string m_path = m_folder.File("settings.ini");
};

TEST_F(PrivateProfileTest, ReadsValuesAsTheSystemsProfileFunctions) {
    Write(
        "; a comment line\r\n"
        "[Other]\r\n"
        "key=other section\r\n"
        "[打印标识]\r\n"
        "  打印标识表 =  卡片表  \r\n"
        "Quoted=\"  blanks kept  \"\r\n"
        "Single='x'\r\n"
        "Half=\"x\r\n"
        "MixedCase=first\r\n"
        "mixedcase=second\r\n"
        "Empty=\r\n"
        "no equals sign\r\n"
        "Path=C:\\data\\cards.mdb\r\n"
        "[OTHER]\r\n"
        "late=in a second section of the name\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The first of two equal keys or sections wins, whatever the case, so "late" in the second
    // section is not found. One matching pair of quotes is removed and the blanks inside it are
    // kept; a lone quote stays.
    const Case cases[] = {
        {"打印标识", "打印标识表", "卡片表"},
        {"打印标识", "Quoted", "  blanks kept  "},
        {"打印标识", "Single", "x"},
        {"打印标识", "Half", "\"x"},
        {"打印标识", "MIXEDCASE", "first"},
        {"打印标识", "Empty", ""},
        {"打印标识", "Path", "C:\\data\\cards.mdb"},
        {"打印标识", "key", "default"},
        {"打印标识", "no equals sign", "default"},
        {"other", "KEY", "other section"},
        {"Other", "late", "default"},
        {"Missing", "key", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.section, c.key), U8(c.value)) << c.section << "/" << c.key;
}

TEST_F(PrivateProfileTest, AMissingFileGivesTheDefault) {
    // Write is not called here, so the file does not exist.
    EXPECT_EQ(Read("打印标识", "打印标识表"), "default");
}

TEST_F(PrivateProfileTest, LongValuesAreCutToWholeCharactersOfTheBuffer) {
    // 1022 ASCII bytes, then a two-byte character that would end past byte 1023.
    const std::string head(1022, 'a');
    // A size of 1024 leaves 1023 bytes beside the terminator. In "long" the character would take
    // bytes 1023 and 1024, so it is dropped whole; "fits" fills exactly 1023. With 1025 the
    // character fits and only the x is cut.
    Write(("[s]\nlong=" + head + "卡x\nfits=" + head + "b卡").c_str());
    EXPECT_EQ(Read("s", "long"), CString(head));
    EXPECT_EQ(Read("s", "fits"), CString(head + "b"));
    EXPECT_EQ(Read("s", "long", 1025), U8((head + "卡").c_str()));
}

}  // namespace
