#pragma once
// The Chinese font-size names of the font-size boxes, with their font heights
// (negative: the character height in pixels).

#include <array>

class wxItemContainer;

struct FontSizeName {
    const char* name;  // UTF-8
    int height;
};

extern const std::array<FontSizeName, 13> g_fontSizeNames;

// Appends the 13 names in order; item i's client data is its height.
void ConstructFont(wxItemContainer* box);

// The height that ConstructFont stored with item i.
int FontSizeItemHeight(const wxItemContainer* box, unsigned int item);
