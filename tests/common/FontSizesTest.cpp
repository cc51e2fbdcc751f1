/*
 * Pins the font size table: its length, chosen names and heights at fixed positions, and the order
 * from large to small.
 */
#include <gtest/gtest.h>

#include "common/FontSizes.h"

namespace {

TEST(FontSizes, ThirteenNamesInOrder) {
    ASSERT_EQ(g_fontSizeNames.size(), 13u);
    EXPECT_STREQ(g_fontSizeNames[0].name, "初号");
    EXPECT_EQ(g_fontSizeNames[0].height, -56);
    EXPECT_STREQ(g_fontSizeNames[10].name, "五号");
    EXPECT_EQ(g_fontSizeNames[10].height, -14);
    EXPECT_STREQ(g_fontSizeNames[11].name, "六号") << "六号 follows 五号 directly";
    EXPECT_STREQ(g_fontSizeNames[12].name, "小六");
    EXPECT_EQ(g_fontSizeNames[12].height, -9);
    // Heights are negative, so a smaller font has the greater number: the list runs from -56 up to
    // -9.
    for (size_t i = 1; i < g_fontSizeNames.size(); ++i)
        EXPECT_GT(g_fontSizeNames[i].height, g_fontSizeNames[i - 1].height)
            << "sizes shrink down the list";
}

}  // namespace
