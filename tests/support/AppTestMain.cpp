// Test programs that start the application object themselves, one per test.
#include <gtest/gtest.h>

#include <clocale>

#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    InstallWxAssertHandler();
    return RUN_ALL_TESTS();
}
