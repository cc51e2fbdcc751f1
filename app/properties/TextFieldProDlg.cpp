/*
 * Puts the binding rules behind a page of lists, buttons and a read-only info box. Control events
 * go to the rule object, and its state is copied back into the controls after a refresh, a common
 * field choice or an apply. The object is written only through OnOK, which the apply button calls.
 */
#include "app/properties/TextFieldProDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/database/CommonFields.h"
#include "app/database/FiledSelDlg.h"
#include "app/properties/FieldListBox.h"
#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"

namespace {

wxString Label(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CTextFieldProDlg::CTextFieldProDlg(wxWindow* parent, BYTE kind)
    : CDialogProEx(parent, IDD_TEXT_FIELD_PAGE), m_logic(kind) {
    CreateControls();
}

void CTextFieldProDlg::CreateControls() {
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    // Adds a label and its control as one grid line; the grid has two columns, so each line must
    // fill both.
    const auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, Label(label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    m_pSource = new wxChoice(this, IDC_FIELD_SOURCE);
    // The order must match ESource, because the selection index is passed on as the source: 0 is
    // the database, 1 the identity card.
    m_pSource->Append(Label("数据库字段"));
    m_pSource->Append(Label("二代证信息"));
    m_pSource->SetSelection(0);
    row("数据来源：", m_pSource);
    m_pField = new CFieldListBox(this, IDC_TEXT_FIELD_LIST, m_logic.m_fields);
    row("连接字段：", m_pField);
    m_pCommon = new wxButton(this, IDC_COMMON_FIELDS, Label("常用字段"));
    // Fills the label column so that the button lands under the field list.
    grid->AddSpacer(0);
    grid->Add(m_pCommon, 0, wxALIGN_RIGHT);
    m_pIdItem = new wxChoice(this, IDC_ID_CARD_ITEM);
    // Matches the database source selected above; choosing the identity card enables it.
    m_pIdItem->Disable();
    row("二代证关联：", m_pIdItem);
    m_pInfo = new wxTextCtrl(this, IDC_FIELD_INFO, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                             wxTE_MULTILINE | wxTE_READONLY);
    row("字段信息：", m_pInfo);
    m_pApply = new wxButton(this, IDC_TEXT_FIELD_APPLY, Label("确认连接设置"));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 6);
    outer->Add(m_pApply, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(outer);

    m_pSource->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_logic.OnSourceChange(m_pSource->GetSelection());
        m_pIdItem->Enable(m_logic.m_bIdItemsEnabled);
    });
    m_pIdItem->Bind(wxEVT_CHOICE,
                    [this](wxCommandEvent&) { m_logic.OnIdItemChange(m_pIdItem->GetSelection()); });
    m_pField->m_onSelected = [this](int index) { m_logic.OnFieldSelected(index); };
    m_pField->m_onText = [this](const CString& text) { m_logic.OnFieldText(text); };
    m_pCommon->Bind(wxEVT_BUTTON, &CTextFieldProDlg::OnCommonFields, this);
    m_pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

void CTextFieldProDlg::SetObject(CBaseObject* object) {
    // The object must be stored first, since the refresh reads its binding from the protocol.
    m_logic.Protocol().SetObject(object);
    RefreshFieldLists();
}

// The rule object rebuilds its lists first and the controls then copy them; the reverse order
// would show the previous object's state.
void CTextFieldProDlg::RefreshFieldLists() {
    m_logic.RefreshFieldLists();
    m_pField->ShowList(m_logic.m_fields, true);
    m_pIdItem->Clear();
    for (const CString& item : m_logic.m_idItems)
        m_pIdItem->Append(item);
    // With -1 or an item beyond the list, the freshly cleared choice stays without a selection.
    if (m_logic.m_nIdItem >= 0 && m_logic.m_nIdItem < static_cast<int>(m_pIdItem->GetCount()))
        m_pIdItem->SetSelection(m_logic.m_nIdItem);
    m_pSource->SetSelection(m_logic.m_nSource);
    m_pIdItem->Enable(m_logic.m_bIdItemsEnabled);
    // ChangeValue sets the text without raising a text event, unlike SetValue.
    m_pInfo->ChangeValue(m_logic.FieldInfo());
}

void CTextFieldProDlg::OnCommonFields(wxCommandEvent&) {
    CFiledSelDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK)
        return;
    CommonField field;
    field.name = dialog.m_strName;
    field.type = dialog.m_byType;
    field.length = dialog.m_nLength;
    field.variable = dialog.m_byVariable;
    // May pick an existing column or start a new one, so the field list is shown again afterwards.
    m_logic.OnCommonField(field);
    m_pField->ShowList(m_logic.m_fields, false);
}

void CTextFieldProDlg::OnOK() {
    // Is -1 when no item is selected, the same value the rules use for none.
    const int idItem = m_pIdItem->GetSelection();
    if (!m_logic.Apply(m_pField->GetValue(), m_pSource->GetSelection(), idItem)) {
        // After a refusal the name is selected, ready to be typed over.
        m_pField->SetFocus();
        m_pField->SelectAll();
        return;
    }
    // Adding a column rebuilds the entries inside Apply; a count that differs from the control's
    // shows that the lists must be filled again.
    if (m_logic.m_fields.m_entries.size() != m_pField->GetCount())
        RefreshFieldLists();
    m_pInfo->ChangeValue(m_logic.FieldInfo());
}
