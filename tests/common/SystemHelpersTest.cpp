/*
 * Checks the registration of a library by path and the copying of a registered resource into a
 * file. Registration is observed through a record file: its name is passed in an environment
 * variable, and each successful call on the probe library adds one line to it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "common/SystemHelpers.h"
#include "platform/core/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(RegisterDll, CallsTheRegistrationEntryOfAQuotedPath) {
    CTempFolder folder;
    const std::string record = folder.File("calls");
    setenv("REGISTRATION_PROBE_FILE", record.c_str(), 1);
    EXPECT_TRUE(RegisterDll(CString("\"") + PROBE_LIBRARY + "\""));
    EXPECT_TRUE(RegisterDll(PROBE_LIBRARY));
    // The variable belongs to the whole process, so it is removed before later tests run.
    unsetenv("REGISTRATION_PROBE_FILE");
    EXPECT_EQ(ReadFileBytes(record), "registered\nregistered\n");
}

TEST(RegisterDll, MissingControlFileStillReturnsTrue) {
    EXPECT_TRUE(RegisterDll("\"/nonexistent/CanonOcx/canonocx.ocx\""));
}

TEST(Res2File, CopiesTheResourceBytes) {
    static constexpr std::array<BYTE, 4> kBytes = {'B', 'M', 0, 1};
    RegisterResource("BMP", "country", kBytes);
    CTempFolder folder;
    const std::string out = folder.File("country.bmp");
    WriteFileBytes(out, "older and longer content");
    EXPECT_TRUE(res2file("country", "BMP", out.c_str()));
    // The bytes contain a nul, so the expected string needs its length of 4; without it the
    // comparison would stop at "BM".
    EXPECT_EQ(ReadFileBytes(out), std::string("BM\0\1", 4)) << "the file is truncated first";
    EXPECT_FALSE(res2file("absent", "BMP", out.c_str()));
    EXPECT_FALSE(res2file("country", "BMP", (folder.Path() + "/no/such/folder/x.bmp").c_str()));
}

}  // namespace
