/*
 * Turns a look id into a style number, a picture and window colours. The look table gives the
 * style number, which then serves as an index into the colour table.
 */
#include "app/workspace/frame/Looks.h"

#include <iterator>

#include "app/res/Resource.h"

namespace {

// The last row must stay last, because LookStyleFor falls back to it. Each kitStyle must be a
// valid index into kKitStyles, from 0 to 3.
constexpr CLookStyle kLooks[] = {
    {3993, 2, IDR_WORKSPACE_GREY}, {4212, 1, 0}, {4214, 3, 0}, {kCustomLookId, 0, 0},
    {0, 0, IDR_WORKSPACE_BLUE},  // 3994 blue, 4211 and any other id
};

struct CKitStyleColours {
    unsigned char background[3];
    unsigned char text[3];
};

// Style 0 blue, 1 black, 2 silver, 3 aqua.
constexpr CKitStyleColours kKitStyles[] = {
    {{0xD5, 0xE4, 0xF2}, {0x15, 0x42, 0x8B}},
    {{0x53, 0x53, 0x53}, {0xFF, 0xFF, 0xFF}},
    {{0xE6, 0xE7, 0xE9}, {0x30, 0x30, 0x30}},
    {{0xD0, 0xE8, 0xEC}, {0x1E, 0x4E, 0x5A}},
};

wxColour Colour(const unsigned char (&rgb)[3]) {
    return wxColour(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

int LookIdFromProfile(int stored) {
    return stored > 0 ? stored : kDefaultLookId;
}

const CLookStyle& LookStyleFor(int lookId) {
    for (const CLookStyle& look : kLooks)
        if (look.lookId == lookId)
            return look;
    return kLooks[std::size(kLooks) - 1];
}

CVisualTheme ThemeForLook(int lookId, const wxColour& customColour) {
    // Look 3993, for example, has style 2 and so gets the silver row.
    const CKitStyleColours& style = kKitStyles[LookStyleFor(lookId).kitStyle];
    CVisualTheme theme{Colour(style.background), Colour(style.text)};
    // Only the background is replaced; the text colour stays that of style 0.
    if (lookId == kCustomLookId)
        theme.background = customColour;
    return theme;
}
