// The look table: what each stored style id selects.
#include <gtest/gtest.h>

#include "app/workspace/frame/Looks.h"

namespace {

TEST(FrameLooks, EachStyleIdSelectsItsKitStyleAndPicture) {
    struct Case {
        int stored;
        int lookId, kitStyle, pictureId;
    };
    // Stored 0 and -3 both fall back to look 4211. An unknown positive id such as 9999 is kept as
    // the look id, yet selects the same style 0 and picture 130 as 4211. The looks from 4212 to
    // 4215 have picture 0.
    const Case cases[] = {
        {0, 4211, 0, 130},  {-3, 4211, 0, 130}, {3993, 3993, 2, 131}, {3994, 3994, 0, 130},
        {4212, 4212, 1, 0}, {4214, 4214, 3, 0}, {4215, 4215, 0, 0},   {9999, 9999, 0, 130},
    };
    for (const Case& c : cases) {
        const int look = LookIdFromProfile(c.stored);
        EXPECT_EQ(look, c.lookId) << c.stored;
        EXPECT_EQ(LookStyleFor(look).kitStyle, c.kitStyle) << c.stored;
        EXPECT_EQ(LookStyleFor(look).pictureId, c.pictureId) << c.stored;
    }
}

TEST(FrameLooks, TheCustomLookTakesItsColourTheOthersTheirStyles) {
    const wxColour custom(0x12, 0x34, 0x56);
    EXPECT_EQ(ThemeForLook(4215, custom).background, custom);
    // Only the background follows the custom colour; the text stays that of style 0, which 4211
    // also uses.
    EXPECT_EQ(ThemeForLook(4215, custom).text, ThemeForLook(4211, custom).text) << "style 0";
    EXPECT_NE(ThemeForLook(3993, custom).background, ThemeForLook(3994, custom).background);
    EXPECT_NE(ThemeForLook(4212, custom).background, ThemeForLook(4214, custom).background);
    // Two look ids that share kit style 0 give the same background.
    EXPECT_EQ(ThemeForLook(3994, custom).background, ThemeForLook(4211, custom).background);
}

}  // namespace
