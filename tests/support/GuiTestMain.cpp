// Test programs with real windows: a plain wx application on the display, started
// before the first test and ended after the last one.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <clocale>

#include "tests/support/TestSupport.h"

namespace {

class WxGuiEnvironment : public testing::Environment {
public:
    WxGuiEnvironment(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    void SetUp() override {
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(m_argc, m_argv)) << "no display: GUI tests run under xvfb-run";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        InstallWxAssertHandler();
    }
    void TearDown() override {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    int m_argc;
    char** m_argv;
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new WxGuiEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
