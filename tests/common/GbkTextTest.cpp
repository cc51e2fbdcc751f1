/*
 * Covers stepping through text by GBK byte position and converting between GBK bytes and wide
 * characters. GetCharPos returns the character at index i and moves i to that character's last
 * byte, so the caller's own ++i reaches the next one. The wide conversions return arrays that the
 * tests own through unique_ptr, and a length that counts the terminating nul.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

#include "common/GbkText.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(GetCharPos, WalksMixedTextByGbkBytes) {
    const CString text = U8("A中");
    int i = 0;
    EXPECT_EQ(GetCharPos(text, i), "A");
    EXPECT_EQ(i, 0);
    i = 1;
    EXPECT_EQ(GetCharPos(text, i), U8("中"));
    EXPECT_EQ(i, 2) << "i points at the trail byte";
}

TEST(GetCharPos, NeverReadsPastTheEnd) {
    const CString text = U8("中");
    // The text is two bytes long, so 2 is the first index beyond it; i must come back unchanged.
    for (int i : {2, 3, -1, 1000}) {
        int pos = i;
        EXPECT_TRUE(GetCharPos(text, pos).empty()) << i;
        EXPECT_EQ(pos, i);
    }
}

TEST(GetCharPos, CharacterOutsideGbkStaysWhole) {
    const CString text = U8("a😀b");
    int i = 1;
    EXPECT_EQ(GetCharPos(text, i), U8("😀"));
    // The emoji takes four bytes, indexes 1 to 4, so the next step lands on b at 5.
    EXPECT_EQ(i, 4);
    ++i;
    EXPECT_EQ(GetCharPos(text, i), "b");
}

TEST(GetCharPos, StepsThroughEveryCharacter) {
    const CString text = U8("卡Card号1");
    CString rebuilt;
    const int bytes = 10;  // two Chinese characters of two bytes, six ASCII letters
    for (int i = 0; i < bytes; ++i)
        rebuilt += GetCharPos(text, i);
    EXPECT_EQ(rebuilt, text);
}

TEST(ContainChinese, AnyLeadByte) {
    EXPECT_FALSE(containChinese(""));
    EXPECT_FALSE(containChinese("EAN-13 0123456789"));
    EXPECT_FALSE(containChinese(U8("€")));
    EXPECT_TRUE(containChinese(U8("No.号")));
    EXPECT_TRUE(containChinese(U8("中x")));
}

TEST(WideConversion, EmptyTextHoldsOnlyTheNul) {
    int len = 0;
    std::unique_ptr<wchar_t[]> wide(CharToWChar("", len));
    EXPECT_EQ(len, 1);
    EXPECT_EQ(wide[0], L'\0');
    std::unique_ptr<char[]> back(WCharToChar(wide.get(), len));
    EXPECT_EQ(len, 1);
    EXPECT_EQ(back[0], '\0');
}

TEST(WideConversion, RoundTripKeepsTheText) {
    const char gbk[] = "\xBA\xDA\xCC\xE5 Arial";  // 黑体 Arial
    int wideLen = 0;
    std::unique_ptr<wchar_t[]> wide(CharToWChar(gbk, wideLen));
    // Two Chinese characters, a space, the five letters of Arial and the nul make nine.
    EXPECT_EQ(wideLen, 9);
    EXPECT_EQ(CString(wide.get()), U8("黑体 Arial"));
    int len = 0;
    std::unique_ptr<char[]> back(WCharToChar(wide.get(), len));
    EXPECT_EQ(len, static_cast<int>(sizeof gbk));
    EXPECT_STREQ(back.get(), gbk);
}

}  // namespace
