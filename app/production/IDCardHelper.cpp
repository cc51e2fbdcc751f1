/*
 * Answers lookups by index in a fixed table of identity card items.
 */
#include "app/production/IDCardHelper.h"

#include <array>

namespace {

// Each offset is the sum of the lengths before it, for example 31 + 3 = 34.
constexpr std::array<IDCardItemInfo, 9> kItems{{
    {0, 31, "姓名"},
    {31, 3, "性别"},
    {34, 10, "民族"},
    {44, 9, "出生日期"},
    {53, 71, "住址"},
    {124, 19, "公民身份号码"},
    {143, 31, "签发机关"},
    {174, 9, "有效期起始日期"},
    {183, 9, "有效期截止日期"},
}};

}  // namespace

int CIDCardHelper::GetFieldCount() {
    return static_cast<int>(kItems.size());
}

const IDCardItemInfo* CIDCardHelper::GetFieldInfo(int index) {
    if (index < 0 || index >= GetFieldCount())
        return nullptr;
    return &kItems[static_cast<std::size_t>(index)];
}
