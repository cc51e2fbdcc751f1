/*
 * Exercises the MFC-style arrays through insertion, removal and bounds checks; an index outside
 * the array raises std::out_of_range.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Arrays.h"

namespace {

TEST(Arrays, FrameworkOperations) {
    CStringArray a;
    EXPECT_EQ(a.Add("b"), 0);
    EXPECT_EQ(a.Add("d"), 1);
    a.InsertAt(0, "a");
    a.InsertAt(2, "c");
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0] + a[1] + a[2] + a[3], "abcd");
    // The second argument is a count, not an end index: two elements go from index 1, b and c,
    // leaving a and d.
    a.RemoveAt(1, 2);
    EXPECT_EQ(a.GetAt(0) + a.GetAt(1), "ad");
    EXPECT_EQ(a.GetUpperBound(), 1);
    a.SetAt(1, "z");
    EXPECT_EQ(a[1], "z");
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(Arrays, IndexOutsideTheArrayThrows) {
    CPtrArray a;
    a.Add(nullptr);
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
    EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
    EXPECT_THROW(a.InsertAt(3, nullptr), std::out_of_range);
}

}  // namespace
