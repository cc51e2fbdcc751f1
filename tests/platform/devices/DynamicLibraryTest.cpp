/*
 * Loads the library named by the PROBE_LIBRARY build macro and looks up entries by name. An
 * unknown entry gives null, as does a lookup after a failed load, which also leaves an error text.
 */
#include <gtest/gtest.h>

#include "platform/devices/DynamicLibrary.h"

namespace {

TEST(DynamicLibrary, FindsEntriesAndReportsFailures) {
    CDynamicLibrary library;
    ASSERT_TRUE(library.Load(PROBE_LIBRARY)) << library.Error();
    using Count = int (*)();
    auto count = library.Entry<Count>("RegistrationCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(library.Entry<Count>("NoSuchEntry"), nullptr);

    CDynamicLibrary missing;
    EXPECT_FALSE(missing.Load("/nonexistent/libnothing.so"));
    EXPECT_FALSE(missing.Error().empty());
    EXPECT_EQ(missing.Entry<Count>("RegistrationCount"), nullptr);
}

}  // namespace
