/*
 * Fills a real combo box through ConstructFont, then checks the item count, two names by position
 * and the heights that FontSizeItemHeight gives for an item's index.
 */
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include "common/FontSizes.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ConstructFont, FillsAnEmptyComboBoxWithHeights) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts");
    auto* box = new wxComboBox(frame, wxID_ANY);
    ConstructFont(box);
    ASSERT_EQ(box->GetCount(), 13u);
    EXPECT_EQ(box->GetString(10), U8("五号"));
    EXPECT_EQ(FontSizeItemHeight(box, 10), -14);
    EXPECT_EQ(FontSizeItemHeight(box, 0), -56);
    EXPECT_EQ(box->GetString(12), U8("小六"));
    frame->Destroy();
}

}  // namespace
