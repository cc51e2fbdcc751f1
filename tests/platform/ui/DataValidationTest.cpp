/*
 * Checks which dialog texts count as whole numbers and how the two messages for bad input read.
 */
#include <gtest/gtest.h>

#include "platform/ui/DataValidation.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(DataValidation, ParsesWholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"0", true, 0},
        {"", false, 0},
        {"3.5", false, 0},
        {"12a", false, 0},
        {"99999999999", false, 0},
        {"2147483647", true, 2147483647},
    };
    for (const Case& c : cases) {
        // No accepted row expects -1, so success without a stored value is noticed. The rows
        // accept surrounding blanks and the largest int, and refuse 99999999999, which does not
        // fit.
        int value = -1;
        EXPECT_EQ(ParseDialogInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(DataValidation, StandardMessages) {
    EXPECT_EQ(IntRangeMessage(3, 90), U8("请输入一个介于 3 和 90 之间的整数。"));
    EXPECT_EQ(IntParseMessage(), U8("请输入一个整数。"));
}

}  // namespace
