#include <gtest/gtest.h>

#include "objects/CardObjectType.h"

namespace {

TEST(CardObjectType, StoredCodesMapToTypes) {
    for (int code = 0; code <= 0xFF; ++code) {
        const auto type = CardObjectTypeFromCode(static_cast<BYTE>(code));
        const bool known = (code <= 19 && code != 14) || code == 0xFF;
        EXPECT_EQ(type.has_value(), known) << code;
        if (known) {
            EXPECT_EQ(*type, code);
        }
    }
    EXPECT_EQ(CardObjectTypeFromCode(15), CardObjectNoPrintArea);
}

}  // namespace
