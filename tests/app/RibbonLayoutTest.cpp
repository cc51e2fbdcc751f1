// The ribbon's tables hold together: every drop-down opens a menu that exists, every
// element that sends something has a command, and no label keeps a key tip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/workspace/frame/RibbonLayout.h"

namespace {

bool SendsCommand(ERibbonElement kind) {
    return kind != ERibbonElement::Label && kind != ERibbonElement::Separator;
}

TEST(RibbonLayout, EveryElementLeadsSomewhereAndNoLabelKeepsAKeyTip) {
    for (const SRibbonCategory& category : RibbonCategories())
        for (const SRibbonPanel& panel : category.panels)
            for (const SRibbonElement& element : panel.elements) {
                const std::string where =
                    std::string(category.label) + " / " + panel.label + " / " + element.label;
                EXPECT_EQ(std::strchr(element.label, '\n'), nullptr) << where;
                if (SendsCommand(element.kind)) {
                    EXPECT_NE(element.id, 0) << where;
                }
                if (element.kind == ERibbonElement::DropDown) {
                    const SRibbonMenu* menu = FindRibbonMenu(element.menu);
                    ASSERT_NE(menu, nullptr) << where;
                    EXPECT_FALSE(menu->items.empty()) << where;
                } else
                    EXPECT_EQ(element.menu, 0) << where << ": only drop-downs have menus";
            }
}

}  // namespace
