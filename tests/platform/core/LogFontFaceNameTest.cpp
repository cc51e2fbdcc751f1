/*
 * Checks how a face name is cut to the 31 bytes that lfFaceName holds before its NUL. The result
 * of FillLogFontFaceName, like that of FaceNameFits, tells whether the whole name went in.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/GbkCodec.h"
#include "platform/core/LogFontFaceName.h"
#include "tests/support/TestSupport.h"

// A face name longer than the field used to run into its last byte, leaving no NUL, or
// was cut in the middle of a two-byte character.
TEST(LogFontFaceName, KeepsWholeCharactersWithinThirtyOneBytes) {
    // Sixteen two-byte characters need 32 bytes, and 31 would split the last, so 30 are kept. A
    // leading A shifts the pairs: 1 + 15 * 2 = 31.
    const struct {
        const char* name;
        const char* face;  // UTF-8
        std::size_t keptBytes;
        bool whole;
    } rows[] = {
        {"latin", "Arial", 5, true},
        {"fifteen Chinese", "黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑", 30, true},
        {"sixteen Chinese", "黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑", 30, false},
        {"odd byte before a character", "A黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑黑", 31, false},
        {"thirty-one latin", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 31, true},
        {"thirty-two latin", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 31, false},
        {"four-byte character at the edge", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01\xF0\x9F\x98\x80", 28,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LOGFONTA font;
        // The nonzero fill exposes a byte left unwritten, through strlen or the zero check below.
        std::memset(&font, 0x7F, sizeof font);
        EXPECT_EQ(FillLogFontFaceName(font, U8(row.face)), row.whole);
        EXPECT_EQ(FaceNameFits(U8(row.face)), row.whole);
        const std::string all = GbkEncode(U8(row.face));
        EXPECT_EQ(std::strlen(font.lfFaceName), row.keptBytes);
        EXPECT_EQ(std::string(font.lfFaceName), all.substr(0, row.keptBytes));
        for (std::size_t i = row.keptBytes; i < LF_FACESIZE; ++i)
            EXPECT_EQ(font.lfFaceName[i], 0) << "byte " << i;
    }
}
