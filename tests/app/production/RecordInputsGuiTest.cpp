// The record inputs in real windows: what the operator types and picks through the X
// server is what the save writes.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/res/Resource.h"
#include "tests/app/database/DialogScript.h"
#include "tests/app/production/ProductionFixture.h"

namespace {

// A pane of titled input groups, one under the other, as the task pane lays them out.
class CInputPanel : public IInputPane {
public:
    // The panel is a child of the frame and is destroyed with it, so this class does not delete
    // it.
    explicit CInputPanel(wxFrame* frame) : m_panel(new wxPanel(frame)) {
        m_panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    wxWindow* GetWindow() const override { return m_panel; }
    // Clearing with true also destroys the titles and the input windows, not just their places in
    // the layout.
    void RemoveAllGroups() override { m_panel->GetSizer()->Clear(true); }
    void AddEditInputGroup(wxWindow* input, const CString& field) override { Add(input, field); }
    void AddDateInputGroup(wxWindow* input, const CString& field) override { Add(input, field); }

private:
    void Add(wxWindow* input, const CString& field) {
        m_panel->GetSizer()->Add(new wxStaticText(m_panel, wxID_ANY, field), 0, wxALL, 2);
        m_panel->GetSizer()->Add(input, 0, wxEXPAND | wxALL, 2);
    }
    wxPanel* m_panel;
};

class RecordInputsGui : public CProductionTest {};

// Input goes through real key presses and clicks, so the limits of the windows themselves are at
// work, and the row is then read back to compare.
TEST_F(RecordInputsGui, TypedTextAndAClearedDateAreSaved) {
    MakeAndConnect(
        {"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
         "姓名 VARCHAR(10) NOT NULL, 部门 VARCHAR(20), 生日 DATETIME)",
         "INSERT INTO 员工 (姓名, 部门, 生日) VALUES ('甲', '财务', '1990-03-05')"});
    Bind("员工");
    AddText("姓名");
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "record inputs", wxPoint(40, 40), wxSize(360, 320));
    CInputPanel pane(frame);
    Enter(&pane);
    frame->Show();
    frame->Layout();
    Settle(300);

    // Fourteen characters are typed and the window keeps the first ten, the space after San
    // included; the save writes that space as well.
    TypeInto(Input("姓名")->GetWindow(), "Zhang San Feng");
    EXPECT_EQ(Input("姓名")->GetText(), U8("Zhang San ")) << "the column holds ten characters";
    TypeInto(Input("部门")->GetWindow(), "Finance");
    EXPECT_EQ(Input("部门")->GetText(), U8("Finance"));
    wxCheckBox* hasDate = nullptr;
    // Takes the first check box among the date input's children; it is the one that says whether
    // there is a date.
    for (wxWindow* child : Input("生日")->GetWindow()->GetChildren())
        hasDate = hasDate ? hasDate : dynamic_cast<wxCheckBox*>(child);
    ASSERT_NE(hasDate, nullptr);
    EXPECT_TRUE(hasDate->GetValue());
    Click(hasDate);
    EXPECT_FALSE(Input("生日")->GetDate().has_value()) << "the operator took the date away";
    SaveScreenshot(*frame, "record-inputs");

    m_commands->OnRecordCommand(ID_RECORD_SAVE);
    EXPECT_EQ(Text("SELECT 姓名 FROM 员工 WHERE ID = 1"), U8("Zhang San "));
    EXPECT_EQ(Text("SELECT 部门 FROM 员工 WHERE ID = 1"), U8("Finance"));
    EXPECT_TRUE(Null("SELECT 生日 FROM 员工 WHERE ID = 1"));

    // The input windows live in the frame, so whatever uses them is released while they still
    // exist. TearDown then finds no sources and has nothing to close.
    m_commands.reset();
    m_sources.reset();
    m_inputs.RemoveAll();
    frame->Destroy();
    // A destroyed frame is deleted only when pending events are handled, so these get their turn
    // before the test ends.
    Settle();
}

}  // namespace
