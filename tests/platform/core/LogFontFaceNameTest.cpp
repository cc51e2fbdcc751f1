// The face name field of a font: 31 GBK bytes at most, never half a character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/GbkCodec.h"
#include "platform/core/LogFont.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(LogFontFaceName, LongNamesAreCutAfterWholeCharactersWithinTheField) {
    // A long Chinese face name was cut at byte 31, leaving the lead byte of a character.
    struct Row {
        const char* face;
        const char* kept;
    };
    const std::string latin40(40, 'x');
    const std::string latin31(31, 'y');
    const std::string latin40Kept(31, 'x');
    const Row rows[] = {
        {"黑体", "黑体"},
        {latin31.c_str(), latin31.c_str()},
        {latin40.c_str(), latin40Kept.c_str()},
        // Sixteen characters are 32 bytes: the sixteenth does not fit.
        {"一二三四五六七八九十甲乙丙丁戊己", "一二三四五六七八九十甲乙丙丁戊"},
        // One byte and fifteen characters fill the field exactly.
        {"a一二三四五六七八九十甲乙丙丁戊", "a一二三四五六七八九十甲乙丙丁戊"},
        {"ab一二三四五六七八九十甲乙丙丁戊", "ab一二三四五六七八九十甲乙丙丁"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.face);
        LOGFONTA font;
        std::memset(&font, 0x7F, sizeof font);
        SetLogFontFaceName(font, U8(row.face));
        const std::string kept = GbkEncode(U8(row.kept));
        EXPECT_EQ(std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)), kept);
        // The rest of the field is zero, so the name always ends inside it.
        for (std::size_t i = kept.size(); i < LF_FACESIZE; ++i)
            EXPECT_EQ(font.lfFaceName[i], 0) << i;
        EXPECT_EQ(font.lfHeight, 0x7F7F7F7F);
    }
}

}  // namespace
