/*
 * Maps an object's type code to a page-set mode and the mode to its fixed list of groups. The two
 * halves are joined only by number: the mode PageSetOf returns is the position of a set in the
 * table, so a set that is added or moved needs both changed together. Type codes without a set and
 * modes out of range both end at the empty set.
 */
#include "app/properties/PropertyPageSets.h"

#include "objects/CardObjectType.h"

namespace {

constexpr int kIconConnect = 3969;
constexpr int kIconColor = 3970;
constexpr int kIconStampInput = 3971;
constexpr int kIconStampPreview = 3972;
constexpr int kIconHelp = 3992;
constexpr int kIconProperties = 3996;

using P = EPropertyPage;

// Fills in the usual flags, bAtBottom false and bSpecial true. The first group of the dynamic
// barcode set needs the opposite of both and is therefore written out as a plain initializer.
SPageGroup Group(const char* caption, P page, int height, int icon) {
    return {caption, page, height, icon, false, true};
}

// The array has one entry more than kPageSetCount because index 0 is the empty set. It is built on
// the first call and lives until the program ends, so references handed out by PageSetGroups stay
// valid.
const std::array<std::vector<SPageGroup>, kPageSetCount + 1>& Sets() {
    static const std::array<std::vector<SPageGroup>, kPageSetCount + 1> sets{{
        {},
        {{"一维条码-连接设置", P::BarcodeField, 185, kIconConnect, true, false},
         Group("一维条码-属性设置", P::DynamicBarcode, 238, kIconProperties),
         Group("一维条码-帮助说明", P::Help, 175, kIconHelp)},
        {Group("自动编号-连接属性", P::AutoNum, 190, kIconConnect),
         Group("自动编号-属性设置", P::TextAppearance, 155, kIconProperties),
         Group("自动编号-帮助说明", P::Help, 175, kIconHelp)},
        {Group("动态文本-连接设置", P::TextField, 185, kIconConnect),
         Group("动态文本-属性设置", P::TextAppearance, 185, kIconProperties),
         Group("动态文本-帮助说明", P::Help, 175, kIconHelp)},
        {Group("静态条码-文本设置", P::TextInput, 50, kIconConnect),
         Group("静态条码-属性设置", P::StaticBarcode, 238, kIconProperties)},
        {Group("静态文本-文本设置", P::TextInput, 50, kIconConnect),
         Group("静态文本-属性设置", P::TextAppearance, 185, kIconProperties)},
        {Group("静态图片-图片获取", P::PictureSource, 105, kIconConnect),
         Group("静态图片-调色设置", P::ColorCorrection, 360, kIconColor),
         Group("静态图片-属性设置", P::ImageAppearance, 135, kIconProperties)},
        {Group("动态照片-连接设置", P::ImageField, 246, kIconConnect),
         Group("动态照片-属性设置", P::ImageAppearance, 135, kIconProperties),
         Group("动态照片-帮助说明", P::Help, 175, kIconHelp)},
        {Group("基本图案属性", P::BasicShape, 200, kIconProperties)},
        {Group("印鉴印章-内容设置", P::StampInput, 100, kIconStampInput),
         Group("印鉴印章-预览视图", P::StampPreview, 260, kIconStampPreview),
         Group("印鉴印章-内容属性", P::StampContent, 470, kIconProperties)},
    }};
    return sets;
}

}  // namespace

int PageSetOf(BYTE type) {
    switch (type) {
        case CardObjectDynamicBarCode:
            return 1;
        case CardObjectAutoNum:
            return 2;
        case CardObjectDynamicText:
            return 3;
        case CardObjectStaticBarCode:
            return 4;
        case CardObjectStaticText:
            return 5;
        case CardObjectStaticImage:
            return 6;
        case CardObjectDynamicImage:
            return 7;
        // The seven plain shapes share one set, whose single group is the basic shape page.
        case CardObjectEllipse:
        case CardObjectRectangle:
        case CardObjectTriangle:
        case CardObjectVerticalLine:
        case CardObjectHorizontalLine:
        case CardObjectFallingLine:
        case CardObjectRisingLine:
            return 8;
        case CardObjectStamp:
            return 9;
        default:
            return kNoPageSet;
    }
}

const std::vector<SPageGroup>& PageSetGroups(int mode) {
    // The range test runs before the cast, so -1 or 10 gives the empty set and at() does not
    // throw.
    return Sets().at(mode >= 0 && mode <= kPageSetCount ? static_cast<size_t>(mode) : 0);
}
