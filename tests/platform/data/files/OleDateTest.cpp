/*
 * Checks the conversion of text to OLE dates, which count days from 1899-12-30 with the time of
 * day as a fraction.
 */
#include <gtest/gtest.h>

#include "platform/data/files/OleDate.h"

namespace {

TEST(OleDate, CalendarAndTextForms) {
    struct Case {
        const char* text;
        double expected;
    };
    // A time alone counts from day zero, so 18:00 is 18/24 = 0.75; noon on day 36525 gives
    // 36525.5, and dates before 1899-12-30 are negative.
    const Case cases[] = {
        {"1899-12-30", 0.0},     {"1900-01-01", 2.0},
        {"2026-12-18", 46374.0}, {"1999-12-31 12:00:00", 36525.5},
        {"18:00:00", 0.75},      {"1850-06-01", -18109.0},
    };
    for (const Case& c : cases) {
        const auto value = filetable::OleDateFromText(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.text;
    }
    for (const char* bad :
         {"", "2026-13-01", "2026-02-30x", "noon", "25:00:00", "2026-01-01 10:61:00"})
        EXPECT_FALSE(filetable::OleDateFromText(bad)) << bad;
}

}  // namespace
