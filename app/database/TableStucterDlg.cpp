/*
 * Puts a window on a CTableDesign: the list on the left mirrors its fields, and the editor on the
 * right holds one field until it is saved. Row i of the list must stay entry i of m_fields,
 * because selection and deletion pass the row number straight to the design. Values travel through
 * ShowValues and ReadValues, and the design decides whether a save, a deletion or the final
 * creation succeeds. The handlers then change the list and the focus according to its answer.
 */
#include "app/database/TableStucterDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/database/FiledSelDlg.h"
#include "app/res/Resource.h"
#include "platform/ui/PromptService.h"

namespace {

// The drop-down offers the first four indexes: dates come only from existing tables.
constexpr int kOfferedTypes = 4;

CString U8(const char* text) {
    return CString::FromUTF8(text);
}

}  // namespace

// Keeps a reference to the design, which must outlive the dialog; the opener reads the table name
// from it afterwards.
CTableStucterDlg::CTableStucterDlg(wxWindow* parent, CTableDesign& design)
    : CDialogEx(parent, IDD_TABLE_STUCTER, U8("新建表")), m_design(design) {
    m_tableName =
        new wxTextCtrl(this, wxID_ANY, design.m_strTableName, wxDefaultPosition, wxSize(200, -1));
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 260));
    m_fieldName = new wxTextCtrl(this, wxID_ANY, CString(), wxDefaultPosition, wxSize(160, -1));
    m_common = new wxButton(this, wxID_ANY, U8("常用字段..."));
    m_type = new wxChoice(this, wxID_ANY);
    const auto labels = FieldTypeLabels();
    // The labels go in by index, so a position in the drop-down is also the type index. ReadValues
    // and ShowValues depend on that.
    for (int i = 0; i < kOfferedTypes; ++i)
        m_type->Append(labels[static_cast<std::size_t>(i)]);
    // The validator lets only digits be typed, so a minus sign cannot be entered.
    m_length = new wxTextCtrl(this, wxID_ANY, "255", wxDefaultPosition, wxSize(80, -1), 0,
                              wxTextValidator(wxFILTER_DIGITS));
    m_variable = new wxCheckBox(this, wxID_ANY, U8("可变长度"));
    m_variable->SetValue(true);
    m_save = new wxButton(this, wxID_ANY, U8("<<--保存字段"));
    auto* addEmpty = new wxButton(this, wxID_ANY, U8("添加空字段"));
    auto* remove = new wxButton(this, wxID_ANY, U8("删除字段"));
    m_ok = new wxButton(this, wxID_OK, U8("生成表"));
    auto* close = new wxButton(this, wxID_CANCEL, U8("关闭"));

    // Two columns, with gaps of 6 pixels between rows and 8 between columns. Each zero spacer
    // fills the label cell of a row without a label, which puts the control in the second column.
    auto* editor = new wxFlexGridSizer(2, 6, 8);
    editor->Add(new wxStaticText(this, wxID_ANY, U8("字段名称:")), 0, wxALIGN_CENTER_VERTICAL);
    editor->Add(m_fieldName);
    editor->AddSpacer(0);
    editor->Add(m_common);
    editor->Add(new wxStaticText(this, wxID_ANY, U8("字段类型:")), 0, wxALIGN_CENTER_VERTICAL);
    editor->Add(m_type, 0, wxEXPAND);
    editor->Add(new wxStaticText(this, wxID_ANY, U8("字段长度:")), 0, wxALIGN_CENTER_VERTICAL);
    editor->Add(m_length);
    editor->AddSpacer(0);
    editor->Add(m_variable);
    editor->AddSpacer(0);
    editor->Add(m_save);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, U8("表名:")));
    left->Add(m_tableName, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(new wxStaticText(this, wxID_ANY, U8("字段列表:")));
    left->Add(m_list, 1, wxEXPAND);
    auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
    listButtons->Add(addEmpty, 0, wxRIGHT, 8);
    listButtons->Add(remove);
    left->Add(listButtons, 0, wxTOP, 8);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxEXPAND | wxALL, 12);
    body->Add(editor, 0, wxTOP | wxRIGHT, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_ok, 0, wxRIGHT, 8);
    buttons->Add(close);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(body, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizerAndFit(column);

    m_list->Bind(wxEVT_LISTBOX, &CTableStucterDlg::OnSelectEntry, this);
    m_type->Bind(wxEVT_CHOICE, &CTableStucterDlg::OnTypeChosen, this);
    addEmpty->Bind(wxEVT_BUTTON, &CTableStucterDlg::OnAddEmptyField, this);
    m_common->Bind(wxEVT_BUTTON, &CTableStucterDlg::OnCommonField, this);
    m_save->Bind(wxEVT_BUTTON, &CTableStucterDlg::OnSaveField, this);
    remove->Bind(wxEVT_BUTTON, &CTableStucterDlg::OnDeleteField, this);
    // The handler replaces the default OK handling, which would close the dialog even when the
    // table could not be created.
    Bind(wxEVT_BUTTON, &CTableStucterDlg::OnOK, this, wxID_OK);
}

BOOL CTableStucterDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_list->SetFont(wxFont(wxSize(0, 20), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                           wxFONTWEIGHT_NORMAL, false, U8("宋体")));
    EnableEditor(false);
    if (m_design.m_nMode == 0) {
        m_ok->SetLabel(U8("修改表"));
        SetTitle(U8("修改表"));
        // The rebuild drops and creates the table under this name, so it must not change in modify
        // mode.
        m_tableName->Disable();
        m_design.LoadTable();
        // The reserved columns are listed too; leaving them out would shift the rows against
        // m_fields.
        for (const auto& field : m_design.m_fields)
            m_list->Append(field.m_strName);
    }
    // Without the selection notification: the editor stays empty and disabled.
    if (m_list->GetCount() > 0)
        m_list->SetSelection(0);
    return TRUE;
}

// Switches all six controls together and ignores the type. After enabling, ApplyTypeRule must
// follow, or the length boxes stay open for a type without a length.
void CTableStucterDlg::EnableEditor(bool enable) {
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_fieldName, m_common, m_type,
                                                              m_length, m_variable, m_save})
        control->Enable(enable);
}

void CTableStucterDlg::ApplyTypeRule() {
    // With no type selected there is no answer, and both boxes keep their state.
    if (const auto enabled = LengthBoxesEnabled(ReadValues().type)) {
        m_length->Enable(*enabled);
        m_variable->Enable(*enabled);
    }
}

void CTableStucterDlg::ShowValues(const FieldEditorValues& values) {
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_fieldName->ChangeValue(values.name);
    // A type outside 0 to 3, such as one from an existing table that the drop-down does not offer,
    // shows as no selection.
    m_type->SetSelection(values.type >= 0 && values.type < kOfferedTypes ? values.type
                                                                         : wxNOT_FOUND);
    m_length->ChangeValue(CString::Format("%u", values.length));
    m_variable->SetValue(values.variable);
}

FieldEditorValues CTableStucterDlg::ReadValues() const {
    FieldEditorValues values;
    values.name = m_fieldName->GetValue();
    // wxNOT_FOUND is -1, which is also the value for no type in FieldEditorValues.
    values.type = m_type->GetSelection();
    unsigned long length = 0;
    // An empty or unreadable box gives 0, which SaveField refuses for types that use a length.
    values.length = m_length->GetValue().ToULong(&length) ? static_cast<unsigned>(length) : 0;
    values.variable = m_variable->GetValue();
    return values;
}

// The editor is disabled last, because ApplyTypeRule may have enabled the length boxes again.
void CTableStucterDlg::OnSelectEntry(wxCommandEvent&) {
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    ShowValues(m_design.EntryValues(selected));
    ApplyTypeRule();
    // A listed entry is shown read-only.
    EnableEditor(false);
}

void CTableStucterDlg::OnTypeChosen(wxCommandEvent&) {
    ApplyTypeRule();
}

// The editor is enabled first and the type rule applied last, so that the rule has the final word
// on the length boxes. Clearing the selection shows that the editor no longer belongs to a listed
// entry.
void CTableStucterDlg::OnAddEmptyField(wxCommandEvent&) {
    EnableEditor(true);
    m_list->SetSelection(wxNOT_FOUND);
    ShowValues(CTableDesign::EmptyValues());
    ApplyTypeRule();
}

// A picked field just fills the editor; it joins the design when the user saves it. Cancelling the
// picker leaves the editor as it was.
void CTableStucterDlg::OnCommonField(wxCommandEvent&) {
    CFiledSelDlg picker(this);
    if (picker.DoModal() != IDOK)
        return;
    ShowValues({picker.m_strName, picker.m_byType, static_cast<unsigned>(picker.m_nLength),
                picker.m_byVariable != 0});
    ApplyTypeRule();
}

void CTableStucterDlg::OnSaveField(wxCommandEvent& event) {
    if (m_design.m_nMode == 0)
        EnableEditor(false);
    // Disabled controls still return their contents, so the values can be read after the editor is
    // locked.
    const FieldEditorValues values = ReadValues();
    // The design reports Saved both for a new field and for an overwritten one; a grown count
    // tells them apart.
    const std::size_t before = m_design.m_fields.size();
    switch (m_design.SaveField(values)) {
        case CTableDesign::SaveResult::Exists:
            // This answer comes in modify mode, where the editor was just disabled. Starting an
            // empty field enables it again.
            OnAddEmptyField(event);
            break;
        case CTableDesign::SaveResult::NoName:
            m_fieldName->SetFocus();
            break;
        case CTableDesign::SaveResult::NoType:
            m_type->SetFocus();
            break;
        case CTableDesign::SaveResult::ZeroLength:
            m_length->SelectAll();
            break;
        case CTableDesign::SaveResult::Saved:
            // An overwritten entry keeps the text it shows.
            if (m_design.m_fields.size() > before)
                m_list->Append(values.name);
            break;
    }
}

void CTableStucterDlg::OnDeleteField(wxCommandEvent&) {
    const int selected = m_list->GetSelection();
    // The design refuses -1 with a message, so a row is removed when an entry really went, and the
    // two lists stay aligned.
    if (m_design.DeleteField(selected))
        m_list->Delete(static_cast<unsigned>(selected));
}

void CTableStucterDlg::OnOK(wxCommandEvent&) {
    // Create reads the name from the design, so it is copied before the call.
    m_design.m_strTableName = m_tableName->GetValue();
    switch (m_design.Create()) {
        case CTableDesign::CreateResult::Created:
            EndModal(wxID_OK);
            break;
        case CTableDesign::CreateResult::NameRefused:
            // The refusal has already been shown; selecting the text lets the user type over it.
            m_tableName->SelectAll();
            break;
        // The dialog stays open with its fields, so the user can change the design and try again.
        case CTableDesign::CreateResult::Failed:
            break;
    }
}
