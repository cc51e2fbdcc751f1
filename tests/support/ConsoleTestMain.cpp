// Test programs that need no display: wx's base library only.
#include <gtest/gtest.h>
#include <wx/init.h>

#include <clocale>
#include <cstdlib>

#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
    // Whatever the machine has, these tests draw and decode without a display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    InstallWxAssertHandler();
    return RUN_ALL_TESTS();
}
