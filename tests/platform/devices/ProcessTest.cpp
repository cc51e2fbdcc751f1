/*
 * Tests starting programs from an argument array, with and without waiting. A waited call gives
 * the exit status, and a program that cannot start gives an empty result.
 */
#include <gtest/gtest.h>

#include "platform/devices/Process.h"
#include "tests/support/TestSupport.h"

namespace {

CStringArray Args(std::initializer_list<const char*> items) {
    CStringArray a;
    for (const char* i : items)
        a.Add(CString::FromUTF8(i));
    return a;
}

TEST(Process, ArgumentsReachTheProgramUnchangedAndNoShellRuns) {
    CTempFolder folder;
    const std::string marker = folder.File("injected");
    // Were this a shell command line, the ";" would start a second command.
    const std::string hostile = "x; touch " + marker;
    // The shell here is the started program itself. It compares two copies of the text and exits
    // with 0 only if they arrive equal.
    const auto status = StartProcess(
        Args({"/bin/sh", "-c", "test \"$1\" = \"$2\"", "sh", hostile.c_str(), hostile.c_str()}),
        {.wait = true});
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(PathExists(marker));
}

TEST(Process, ExitStatusAndStartFailure) {
    EXPECT_EQ(StartProcess(Args({"false"}), {.wait = true}), 1);
    EXPECT_EQ(StartProcess(Args({"true"}), {.wait = true}), 0);
    EXPECT_FALSE(StartProcess(Args({"/nonexistent/program"}), {.wait = true}));
    // An empty array names no program, so nothing can start.
    EXPECT_FALSE(StartProcess(CStringArray{}));
    EXPECT_EQ(StartProcess(Args({"true"})), 0) << "started without waiting";
}

}  // namespace
