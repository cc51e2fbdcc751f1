/*
 * Shows the table names in a list and passes the button clicks on to CTableOper, changing the list
 * to match the outcome. The opener sets the public members between construction and DoModal, which
 * checks them before the window appears. OnInitDialog then copies them into m_oper, and the
 * handlers work through that object.
 */
#include "app/database/TableOperDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/database/TableStucterDlg.h"
#include "app/res/Resource.h"
#include "platform/ui/PromptService.h"

CTableOperDlg::CTableOperDlg(wxWindow* parent)
    : CDialogEx(parent, IDD_TABLE_OPER, CString::FromUTF8("表操作")) {
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(240, 280));
    auto* create = new wxButton(this, wxID_ANY, CString::FromUTF8("建新表"));
    auto* modify = new wxButton(this, wxID_ANY, CString::FromUTF8("修改表"));
    auto* remove = new wxButton(this, wxID_ANY, CString::FromUTF8("删除表"));
    auto* close = new wxButton(this, wxID_CANCEL, CString::FromUTF8("关闭"));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {create, modify, remove})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 8);
    buttons->AddStretchSpacer();
    buttons->Add(close, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 1, wxEXPAND | wxALL, 12);
    row->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(row);
    create->Bind(wxEVT_BUTTON, &CTableOperDlg::OnNewTable, this);
    modify->Bind(wxEVT_BUTTON, &CTableOperDlg::OnModifyTable, this);
    remove->Bind(wxEVT_BUTTON, &CTableOperDlg::OnDeleteTable, this);
    // "关闭" and the close box both end here.
    Bind(wxEVT_CLOSE_WINDOW, &CTableOperDlg::OnCloseDialog, this);
    // Having its own handler keeps the button from the default cancel handling, which would end
    // the dialog without the refresh in OnCloseDialog.
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

// The refusal is tested here because the members it needs are not yet set in the constructor.
int CTableOperDlg::DoModal() {
    if (const CString refusal = CTableOper::Refusal(m_strConnect, m_pDBInfo); !refusal.empty()) {
        AfxMessageBox(refusal);
        return IDCANCEL;
    }
    return CDialogEx::DoModal();
}

BOOL CTableOperDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // These must be set before Load, which reads the list through m_oper.
    m_oper.m_pDBInfo = m_pDBInfo;
    m_oper.m_pBoundTable = m_pBoundTable;
    m_oper.m_strConnect = m_strConnect;
    // The size is in pixels: a height of 20, with the width left to the font.
    m_list->SetFont(wxFont(wxSize(0, 20), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                           wxFONTWEIGHT_NORMAL, false, CString::FromUTF8("宋体")));
    for (const CString& name : m_oper.Load())
        m_list->Append(name);
    return TRUE;
}

// An empty string stands for no selection, and DropTable answers it with a request to choose a
// table.
CString CTableOperDlg::SelectedName() const {
    const int selected = m_list->GetSelection();
    return selected == wxNOT_FOUND ? CString() : m_list->GetString(static_cast<unsigned>(selected));
}

// The dialog works on the design by reference, so the typed table name is still there after the
// dialog is gone.
int CTableOperDlg::RunDesign(CTableDesign& design) {
    CTableStucterDlg dialog(this, design);
    return dialog.DoModal();
}

void CTableOperDlg::OnNewTable(wxCommandEvent&) {
    if (const auto name = m_oper.NewTable([this](CTableDesign& d) { return RunDesign(d); }))
        m_list->Append(*name);
}

// The list needs no change, since a rebuilt table keeps its name.
void CTableOperDlg::OnModifyTable(wxCommandEvent&) {
    m_oper.ModifyTable(SelectedName(), [this](CTableDesign& d) { return RunDesign(d); });
}

void CTableOperDlg::OnDeleteTable(wxCommandEvent&) {
    const int selected = m_list->GetSelection();
    // With no selection the index is -1, but then the name is empty and DropTable returns false,
    // so the cast is reached with a real row.
    if (m_oper.DropTable(SelectedName()))
        m_list->Delete(static_cast<unsigned>(selected));
}

// The refresh runs before the modal loop ends, so the opener continues with the updated table
// list.
void CTableOperDlg::OnCloseDialog(wxCloseEvent&) {
    m_oper.Close();
    EndModal(wxID_CANCEL);
}
