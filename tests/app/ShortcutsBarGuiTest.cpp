// The shortcuts bar's pages and buttons, and a page bitmap that does not load.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include "app/res/Resource.h"
#include "app/workspace/frame/ShortcutsBar.h"
#include "tests/support/TestSupport.h"

namespace {

// The frame is made anew for each test and is not shown. Destroy() also takes its child windows
// along, so a bar created in it needs no delete.
class ShortcutsBar : public testing::Test {
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "shortcuts"); }
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
};

TEST_F(ShortcutsBar, TwoPagesOfNineButtonsTheFirstOnShow) {
    auto* bar = new CShortcutsBar;
    ASSERT_TRUE(bar->Create(m_frame, IDC_SHORTCUTS_BAR, ShortcutsPages()));
    ASSERT_EQ(bar->GetPageCount(), 2u);
    const char* captions[] = {"常用工具", "版面对齐"};
    for (size_t p = 0; p < bar->GetPageCount(); ++p) {
        EXPECT_EQ(bar->GetPageButton(p)->GetLabel(), U8(captions[p]));
        const CShortcutsPage& page = ShortcutsPages()[p];
        ASSERT_EQ(page.buttons.size(), 9u) << captions[p];
        for (const CShortcutButton& b : page.buttons) {
            // The lookup starts at page p and goes by window id, so a button has to sit on its own
            // page and carry its command as its id.
            auto* button = wxDynamicCast(bar->GetPage(p)->FindWindow(b.command), wxButton);
            ASSERT_NE(button, nullptr) << b.label;
            EXPECT_EQ(button->GetLabel(), U8(b.label));
            EXPECT_TRUE(button->GetBitmap().IsOk()) << b.label;
            EXPECT_EQ(button->GetBitmap().GetWidth(), 32) << b.label;
        }
    }
    // IsShown reads the page's own flag, not whether its parents are visible, so this holds
    // although the frame is never shown.
    EXPECT_TRUE(bar->GetPage(0)->IsShown());
    EXPECT_FALSE(bar->GetPage(1)->IsShown());
    bar->SelectPage(1);
    EXPECT_FALSE(bar->GetPage(0)->IsShown());
    EXPECT_TRUE(bar->GetPage(1)->IsShown());
}

TEST_F(ShortcutsBar, APageBitmapThatDoesNotLoadFailsTheBar) {
    const CShortcutButton buttons[] = {{"左对齐", 4086, 0}};
    // The first page comes from the real set, so just the second one can make Create fail.
    const CShortcutsPage pages[] = {ShortcutsPages()[0], {"版面对齐", 4999, buttons}};
    auto* bar = new CShortcutsBar;
    EXPECT_FALSE(bar->Create(m_frame, IDC_SHORTCUTS_BAR, pages));
    EXPECT_EQ(bar->GetHandle(), nullptr) << "no window made";
    // No window was made, so the frame has no child to destroy and the test must free the bar
    // itself.
    delete bar;
}

}  // namespace
