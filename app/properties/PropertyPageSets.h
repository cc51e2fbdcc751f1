#pragma once
// The sixteen property page slots of the task pane and the fixed sets of them it shows
// for each kind of object: each set's groups with their caption, page, height and icon.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

// In the order the pane creates the pages.
enum class EPropertyPage : int {
    TextAppearance,
    ImageAppearance,
    AutoNum,
    BasicShape,
    BarcodeField,
    DynamicBarcode,
    TextField,
    TextInput,
    StaticBarcode,
    ImageField,
    Help,
    PictureSource,
    ColorCorrection,
    StampPreview,
    StampContent,
    StampInput,
};

inline constexpr std::size_t kPropertyPageCount = 16;

struct SPageGroup {
    const char* caption;
    EPropertyPage page;
    int nHeight;
    int nIcon;
    bool bAtBottom;
    bool bSpecial;
};

// The page-set modes 1 to 9; 0 is the empty group.
inline constexpr int kNoPageSet = 0;
inline constexpr int kPageSetCount = 9;

// The set shown for an object's type code, or kNoPageSet when its kind has none.
int PageSetOf(BYTE type);
// The groups of a set, in order; empty for kNoPageSet.
const std::vector<SPageGroup>& PageSetGroups(int mode);
