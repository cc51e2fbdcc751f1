// The task pane's window in the frame: its docked caption, the production groups'
// windows, the two buttons and the return to design.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/uiaction.h>

#include <vector>

#include "app/res/Resource.h"
#include "app/workspace/document/PropertyPane.h"
#include "objects/Ruler.h"
#include "tests/app/BarsFrameFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads the caption from the docking manager and not from the pane object, so the tests see what
// has really reached the frame.
wxString DockedCaption(CBarsFrame& frame) {
    return frame.m_manager.GetPane(frame.m_bars.m_wndTaskPane.GetWindow()).caption;
}

// Sends a real mouse click to the middle of the window. The simulator works in screen coordinates,
// so the window must already be laid out and visible. The wait between move and click lets the
// pointer arrive before the button goes down.
void Click(wxWindow* window) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(
        wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
    Settle(5);
    sim.MouseClick();
    Settle();
}

TEST(TaskPaneGui, DocksAtTheRightAndTakesTheDataInputCaptionInProduction) {
    CBarsFrame frame;
    ASSERT_TRUE(frame.m_bCreated);
    const wxAuiPaneInfo& info = frame.m_manager.GetPane(frame.m_bars.m_wndTaskPane.GetWindow());
    // For an unknown window wxAUI returns an empty pane record instead of failing, so this check
    // has to come before the record is read.
    ASSERT_TRUE(info.IsOk());
    EXPECT_EQ(info.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_FALSE(info.IsTopDockable() || info.IsBottomDockable());
    EXPECT_TRUE(info.IsLeftDockable() && info.IsRightDockable());
    EXPECT_EQ(DockedCaption(frame), U8("对象属性栏"));
    EXPECT_EQ(frame.m_bars.m_wndTaskPane.m_nPageSet, 0);

    frame.m_bars.EnterProductionMode();
    Settle();
    EXPECT_EQ(DockedCaption(frame), U8("数据输入栏"));
}

TEST(TaskPaneGui, ProductionGroupsShowTheirWindowsAndResetHidesThemAll) {
    CBarsFrame frame;
    CTaskPane& pane = frame.m_bars.m_wndTaskPane;
    frame.m_bars.EnterProductionMode();
    // Drops the groups left from design, as entering production does not remove them.
    pane.RemoveAllGroups();
    std::vector<wxTextCtrl*> inputs;
    for (const char* field : {"姓名", "编号"}) {
        // The inputs are made as children of the pane's window, which owns them; the test keeps
        // plain pointers.
        inputs.push_back(new wxTextCtrl(pane.GetWindow(), wxID_ANY));
        pane.AddEditInputGroup(inputs.back(), U8(field));
    }
    pane.AddSaveGroup();
    pane.AddImageImportGroup();
    // Positions, heights and the docked caption are read after the pending events have been
    // handled.
    Settle();
    EXPECT_EQ(DockedCaption(frame), U8("数据输入"));
    for (wxTextCtrl* input : inputs) {
        EXPECT_TRUE(input->IsShown());
        EXPECT_EQ(input->GetSize().y, 20);
    }
    // Stops the test here if a button is missing, as the lines below read through both pointers.
    ASSERT_TRUE(pane.m_btnSave && pane.m_btnImageImport);
    EXPECT_EQ(pane.m_btnSave->GetLabel(), U8("保存当前修改"));
    EXPECT_EQ(pane.m_btnSave->GetToolTipText(), U8("对当前修改的数据进行保存"));
    EXPECT_EQ(pane.m_btnSave->GetSize().y, 25);
    EXPECT_EQ(pane.m_btnImageImport->GetLabel(), U8("图像导入"));
    EXPECT_EQ(pane.m_btnImageImport->GetSize().y, 20);

    pane.ResetPane();
    Settle();
    EXPECT_EQ(DockedCaption(frame), U8("对象属性栏"));
    EXPECT_EQ(pane.m_nPageSet, 0);
    for (wxTextCtrl* input : inputs)
        EXPECT_FALSE(input->IsShown());
    EXPECT_FALSE(pane.m_btnSave->IsShown());
    EXPECT_FALSE(pane.m_btnImageImport->IsShown());

    // The production view destroys its inputs; the pane lays itself out without them.
    for (wxTextCtrl* input : inputs)
        input->Destroy();
    // Growing the window by 10 forces a new layout, which setting the same size would not. If the
    // pane still used the destroyed inputs, it would show here.
    pane.GetWindow()->SetSize(pane.GetWindow()->GetSize() + wxSize(0, 10));
    pane.AddEditInputGroup(new wxTextCtrl(pane.GetWindow(), wxID_ANY), U8("姓名"));
    Settle();

    // The next production run reuses both buttons.
    wxButton* const save = pane.m_btnSave;
    // Both addresses are kept so that the next run can be shown to use the very same buttons and
    // not lookalikes.
    wxButton* const import = pane.m_btnImageImport;
    pane.AddSaveGroup();
    pane.AddImageImportGroup();
    EXPECT_EQ(pane.m_btnSave, save);
    EXPECT_EQ(pane.m_btnImageImport, import);
    EXPECT_TRUE(save->IsShown() && import->IsShown());
}

TEST(TaskPaneGui, RealClicksOnThePaneButtonsReachTheFrame) {
    CBarsFrame frame;
    CTaskPane& pane = frame.m_bars.m_wndTaskPane;
    frame.m_bars.EnterProductionMode();
    pane.RemoveAllGroups();
    pane.AddSaveGroup();
    pane.AddImageImportGroup();
    Settle();
    Click(pane.m_btnSave);
    Click(pane.m_btnImageImport);
    // The exact list proves that each click sends one command, in the order of the clicks, and
    // that nothing else was sent.
    EXPECT_EQ(frame.m_commands, (std::vector<int>{ID_RECORD_SAVE, ID_IMPORT_PHOTO_FILE}));
}

TEST(TaskPaneGui, TheDocumentsPropertyPaneShowsTheEmptyGroup) {
    CBarsFrame frame;
    CTaskPane& pane = frame.m_bars.m_wndTaskPane;
    // The installed pane is shared by the whole program, so the earlier one is kept for putting
    // back at the end.
    IPropertyPane* const previous = InstallPropertyPane(&pane);
    // A ruler has no page set: it shows the group of the empty selection.
    CPtrArray selection;
    CRuler object;
    selection.Add(&object);
    // The cast gives the null pointer the same type as &selection, without which the list has no
    // common type. The null round follows the ruler round on the same pane, and there must still
    // be one group.
    for (CPtrArray* shown : {&selection, static_cast<CPtrArray*>(nullptr)}) {
        ThePropertyPane()->ShowObjectProperties(shown, 0);
        ASSERT_EQ(pane.Groups().size(), 1u);
        EXPECT_EQ(pane.Groups()[0].strCaption, U8("对象属性"));
        EXPECT_EQ(pane.m_nPageSet, 0);
    }
    // The pane goes away with the frame at the end of this test, so it must not stay installed for
    // later tests.
    InstallPropertyPane(previous);
}

TEST(TaskPaneGui, GroupsStackFromTheTopOrTheBottomAndFoldOnAClickOfTheirHeader) {
    CBarsFrame frame;
    CTaskPane& pane = frame.m_bars.m_wndTaskPane;
    wxWindow* window = pane.GetWindow();
    auto* top = new wxTextCtrl(window, wxID_ANY);
    auto* bottom = new wxTextCtrl(window, wxID_ANY);
    // With the old groups gone, the upper group has index 0 and its header is at the very top,
    // which the click and the last checks rely on.
    pane.RemoveAllGroups();
    // AddGroup returns the group that AddWindow takes, and 30 is the height given to the window.
    pane.AddWindow(pane.AddGroup(U8("上方")), top, 30);
    pane.AddWindow(pane.AddGroup(U8("下方"), true, true), bottom, 30);
    Settle();
    const int height = window->GetClientSize().y;
    // Comparing with the middle of the pane keeps the test independent of the exact height of
    // headers and gaps.
    EXPECT_LT(top->GetPosition().y, height / 2);
    EXPECT_GT(bottom->GetPosition().y, height / 2);
    EXPECT_LE(bottom->GetRect().GetBottom(), height);
    EXPECT_TRUE(top->IsShown() && bottom->IsShown());

    // The first header is the pane's top row.
    Click(window);  // focus the frame's pane first
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(wxPoint(40, 8)));
    Settle(5);
    sim.MouseClick();
    Settle();
    EXPECT_TRUE(pane.Groups().at(0).bCollapsed);
    EXPECT_FALSE(top->IsShown()) << "a folded group hides its windows";
    // Folding one group leaves the windows of the other shown.
    EXPECT_TRUE(bottom->IsShown());
}

}  // namespace
