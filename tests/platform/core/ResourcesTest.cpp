/*
 * Registers a small resource and checks that it is found with its bytes intact, and only when both
 * type and name match.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Resources.h"

namespace {

TEST(Resources, FoundByTypeAndName) {
    static constexpr std::array<BYTE, 3> kBytes = {1, 2, 3};
    RegisterResource("PNG", "placeholder", kBytes);
    const auto found = FindResource("PNG", "placeholder");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 3u);
    EXPECT_EQ((*found)[2], 3);
    EXPECT_FALSE(FindResource("BMP", "placeholder"));
    EXPECT_FALSE(FindResource("PNG", "other"));
}

}  // namespace
