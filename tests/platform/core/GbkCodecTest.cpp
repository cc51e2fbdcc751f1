/*
 * Pins the conversion between Unicode text and GBK bytes in both directions, along with the length
 * function that steps through such bytes. Text that GBK cannot hold takes GB18030's four-byte
 * form, so it survives the round trip too. Damaged bytes decode to U+FFFD rather than ending the
 * text.
 */
#include <gtest/gtest.h>

#include "platform/core/GbkCodec.h"
#include "tests/support/TestSupport.h"

namespace {

struct CodecCase {
    const char* name;
    const char* utf8;
    std::string gbk;
};

TEST(GbkCodec, RoundTripsWithWindowsBytes) {
    // The last literal is split because b is a hex digit and would otherwise join the \x36 escape.
    const CodecCase cases[] = {
        {"empty", "", ""},
        {"ascii", "CR-80 card", "CR-80 card"},
        {"chinese", "黑体", "\xBA\xDA\xCC\xE5"},
        {"mixed", "A中", "A\xD6\xD0"},
        {"euro is CP936's single byte 0x80", "€", "\x80"},
        {"reserved column name", "打印标识", "\xB4\xF2\xD3\xA1\xB1\xEA\xCA\xB6"},
        {"outside GBK: GB18030 four bytes", "😀", "\x94\x39\xFC\x36"},
        {"outside GBK among text", "a😀b",
         "a\x94\x39\xFC\x36"
         "b"},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GbkEncode(U8(c.utf8)), c.gbk);
        EXPECT_EQ(GbkDecode(c.gbk), U8(c.utf8));
    }
}

TEST(GbkCodec, BadBytesBecomeReplacementCharacters) {
    // A lone lead byte at the end and an invalid trail byte: each byte once, no crash.
    EXPECT_EQ(GbkDecode("ab\xD6"), CString("ab") + wxUniChar(0xFFFD));
    EXPECT_EQ(GbkDecode(std::string("\xFF"
                                    "x",
                                    2)),
              CString(wxUniChar(0xFFFD)) + "x");
}

TEST(GbkCodec, SequenceLengthNeverPassesTheEnd) {
    // Characters start at offsets 0, 1, 3 and 7; offset 8 is the end, where the length is 0.
    const std::string bytes = "a\xD6\xD0\x94\x39\xFC\x36\xD6";
    EXPECT_EQ(GbkSequenceLength(bytes, 0), 1u);
    EXPECT_EQ(GbkSequenceLength(bytes, 1), 2u);
    EXPECT_EQ(GbkSequenceLength(bytes, 3), 4u);
    EXPECT_EQ(GbkSequenceLength(bytes, 7), 1u) << "a lead byte without its trail";
    EXPECT_EQ(GbkSequenceLength(bytes, 8), 0u);
}

}  // namespace
