// The task pane's rules, without a window: the production groups, the two buttons and
// the way back to design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/frame/TaskPaneGroups.h"
#include "objects/Ruler.h"
#include "tests/support/TestSupport.h"

namespace {

using Handle = CTaskPaneGroups::WindowHandle;

// Stand-ins for the production view's input windows: only their addresses matter.
struct SInputs {
    int name = 0, birthday = 0, number = 0;
    // The order is name, birthday, number. The tests pair it by index with their field captions,
    // so both lists must change together.
    std::vector<Handle> All() const { return {&name, &birthday, &number}; }
};

// Captions come out as UTF-8 in group order, so a single comparison checks the number, the texts
// and the order of the groups.
std::vector<std::string> Captions(const CTaskPaneGroups& pane) {
    std::vector<std::string> captions;
    for (const auto& group : pane.Groups())
        captions.push_back(group.strCaption.utf8_string());
    return captions;
}

// The pane as the production view leaves it: one group per field, then save and import.
void BuildProductionPane(CTaskPaneGroups& pane, const SInputs& inputs) {
    pane.EnterDataInput();
    // EnterDataInput keeps the groups that are there, so without this step the design group would
    // stay in front of the input groups.
    pane.RemoveAllGroups();
    const char* fields[] = {"姓名", "出生日期", "编号"};
    for (size_t i = 0; i < inputs.All().size(); ++i)
        pane.AddInputGroup(inputs.All()[i], U8(fields[i]));
    pane.AddSaveGroup();
    pane.AddImageImportGroup();
}

TEST(TaskPaneGroups, EachInputCallAppendsOneGroupCaptionedWithItsField) {
    CTaskPaneGroups pane;
    pane.OnPaneCreated();
    SInputs inputs;
    const char* fields[] = {"姓名", "出生日期", "编号"};
    for (size_t i = 0; i < 3; ++i) {
        pane.AddInputGroup(inputs.All()[i], U8(fields[i]));
        // The size is asserted first because back() needs at least one group. It is i + 1, since
        // the group for field i has just been appended.
        ASSERT_EQ(pane.Groups().size(), i + 1) << fields[i];
        const auto& group = pane.Groups().back();
        EXPECT_EQ(group.strCaption, U8(fields[i]));
        ASSERT_EQ(group.items.size(), 1u) << fields[i];
        EXPECT_EQ(group.items[0].window, inputs.All()[i]) << fields[i];
        EXPECT_EQ(group.items[0].nHeight, 20) << fields[i];
        EXPECT_FALSE(group.bAtBottom || group.bSpecial) << fields[i];
        // m_nLastGroup is the index of the newest group, so it runs 0, 1, 2 here; a pane that has
        // been reset holds -1.
        EXPECT_EQ(pane.m_nLastGroup, static_cast<int>(i));
    }
    // EnterDataInput was not called in this test, so it is the input groups themselves that set
    // this caption.
    EXPECT_EQ(pane.Caption(), U8("数据输入"));
    EXPECT_EQ(pane.HostedWindows(), inputs.All());
}

TEST(TaskPaneGroups, SaveGroupIs25HighAndTheImportGroup20) {
    struct SCase {
        const char* name;
        // A pointer to the member function lets one loop drive both calls and compare them by the
        // same checks.
        bool (CTaskPaneGroups::*add)();
        const char* caption;
        Handle button;
        int height;
        const char* paneCaption;  // the save group leaves the caption alone
    };
    // Both cases start from the caption that EnterDataInput sets, 数据输入栏. The save group keeps it,
    // while the import group changes it to 数据输入.
    const SCase cases[] = {
        {"save", &CTaskPaneGroups::AddSaveGroup, "保存", CTaskPaneGroups::SaveButton(), 25,
         "数据输入栏"},
        {"import", &CTaskPaneGroups::AddImageImportGroup, "图像导入",
         CTaskPaneGroups::ImageImportButton(), 20, "数据输入"},
    };
    for (const SCase& c : cases) {
        // A new pane for each case makes the added group the first one, at index 0, and leaves no
        // button shown by the case before.
        CTaskPaneGroups pane;
        pane.OnPaneCreated();
        pane.EnterDataInput();
        (pane.*c.add)();
        ASSERT_EQ(pane.Groups().size(), 1u) << c.name;
        const auto& group = pane.Groups()[0];
        EXPECT_EQ(group.strCaption, U8(c.caption)) << c.name;
        ASSERT_EQ(group.items.size(), 1u) << c.name;
        EXPECT_EQ(group.items[0].window, c.button) << c.name;
        EXPECT_EQ(group.items[0].nHeight, c.height) << c.name;
        EXPECT_TRUE(pane.IsShown(c.button)) << c.name;
        EXPECT_EQ(pane.Caption(), U8(c.paneCaption)) << c.name;
    }
}

TEST(TaskPaneGroups, BothButtonsAreMadeOnceThroughEveryProductionRun) {
    CTaskPaneGroups pane;
    pane.OnPaneCreated();
    // The result tells whether this call made the button: true the first time, false when the
    // button exists already and is merely shown again.
    EXPECT_TRUE(pane.AddSaveGroup());
    EXPECT_TRUE(pane.AddImageImportGroup());
    for (int run = 0; run < 3; ++run) {
        // ResetPane hides both buttons but does not forget them, so the calls below return false
        // and still have to make the buttons visible.
        pane.ResetPane();
        EXPECT_FALSE(pane.AddSaveGroup()) << "run " << run;
        EXPECT_FALSE(pane.AddImageImportGroup()) << "run " << run;
        EXPECT_TRUE(pane.IsShown(CTaskPaneGroups::SaveButton())) << "run " << run;
        EXPECT_TRUE(pane.IsShown(CTaskPaneGroups::ImageImportButton())) << "run " << run;
    }
}

TEST(TaskPaneGroups, ResetPaneHidesEveryInputAndBothButtonsAndEmptiesThePageSet) {
    CTaskPaneGroups pane;
    pane.OnPaneCreated();
    SInputs inputs;
    BuildProductionPane(pane, inputs);
    pane.m_nPageSet = 4;  // the work-mode switch may leave a page set behind

    pane.ResetPane();
    EXPECT_TRUE(pane.Groups().empty());
    EXPECT_EQ(pane.m_nLastGroup, -1);
    EXPECT_EQ(pane.Caption(), U8("对象属性栏"));
    EXPECT_EQ(pane.m_nPageSet, 0);
    // Hiding goes through this list. Because it outlives the reset, the pane can still be asked
    // about each input afterwards.
    EXPECT_EQ(pane.HostedWindows(), inputs.All()) << "the list is kept, only its windows hidden";
    for (Handle input : inputs.All())
        EXPECT_FALSE(pane.IsShown(input));
    EXPECT_FALSE(pane.IsShown(CTaskPaneGroups::SaveButton()));
    EXPECT_FALSE(pane.IsShown(CTaskPaneGroups::ImageImportButton()));
}

// RemoveAllGroups drops the grouping and leaves visibility alone; hiding the windows is the job of
// ResetPane. Code that removes groups for good therefore has to hide their windows itself.
TEST(TaskPaneGroups, RemovingGroupsLeavesTheirWindowsShown) {
    CTaskPaneGroups pane;
    SInputs inputs;
    BuildProductionPane(pane, inputs);
    pane.RemoveAllGroups();
    for (Handle input : inputs.All())
        EXPECT_TRUE(pane.IsShown(input));
    EXPECT_TRUE(pane.IsShown(CTaskPaneGroups::SaveButton()));
}

TEST(TaskPaneGroups, SelectingAfterProductionAndBackBuildsTheGroupAgain) {
    // A ruler has no page set: it shows the group of the empty selection.
    CPtrArray selection;
    CRuler object;
    selection.Add(&object);
    struct SCase {
        const char* name;
        const CPtrArray* selection;
    };
    // A null selection is valid input and must give the same pane as a selected ruler, so both run
    // through the same steps.
    const SCase cases[] = {{"an object", &selection}, {"nothing", nullptr}};
    for (const SCase& c : cases) {
        CTaskPaneGroups pane;
        pane.OnPaneCreated();
        EXPECT_EQ(pane.m_nPageSet, 0) << c.name;
        // The page set is 0 before and after this call, so that value alone cannot tell whether
        // the group has been built; the captions are checked for it.
        pane.ShowObjectProperties(c.selection);
        EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"}) << c.name;

        // Entering production keeps the groups until the production view replaces them.
        pane.EnterDataInput();
        EXPECT_EQ(pane.Caption(), U8("数据输入栏")) << c.name;
        EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"}) << c.name;
        SInputs inputs;
        BuildProductionPane(pane, inputs);
        EXPECT_EQ(Captions(pane),
                  (std::vector<std::string>{"姓名", "出生日期", "编号", "保存", "图像导入"}))
            << c.name;

        // The reset empties the pane, and that is what makes the next selection build the group
        // anew instead of leaving the pane as it is.
        pane.ResetPane();
        pane.ShowObjectProperties(c.selection);
        EXPECT_EQ(Captions(pane), std::vector<std::string>{"对象属性"}) << c.name;
        EXPECT_EQ(pane.m_nPageSet, 0) << c.name;
        EXPECT_EQ(pane.Caption(), U8("对象属性栏")) << c.name;

        // Shown once, a second selection leaves the pane as it is.
        pane.SetGroupCollapsed(0, true);
        pane.ShowObjectProperties(c.selection);
        EXPECT_TRUE(pane.Groups().at(0).bCollapsed) << c.name;
    }
}

}  // namespace
