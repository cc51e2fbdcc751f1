/*
 * Asks for a password in a modal dialog with a masked edit and hands the typed text to the caller
 * unchecked.
 */
#include "app/workspace/dialogs/DocCodeDlg.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/res/Resource.h"
#include "platform/ui/PromptService.h"

CDocCodeDlg::CDocCodeDlg(wxWindow* parent)
    : CDialogEx(parent, IDD_DOC_CODE, wxString::FromUTF8("请输入文档密码")) {
    m_edit = new wxTextCtrl(this, IDC_DOC_CODE, wxString(), wxDefaultPosition, wxSize(220, -1),
                            wxTE_PASSWORD);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_edit, 0, wxEXPAND | wxALL, 12);
    column->Add(CreateOkCancelButtons(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    m_edit->SetFocus();
    Bind(wxEVT_BUTTON, &CDocCodeDlg::OnOK, this, wxID_OK);
}

void CDocCodeDlg::OnOK(wxCommandEvent&) {
    // Copied before the modal loop ends, because AskDocumentPassword reads the member and not the
    // edit.
    m_strCode = m_edit->GetValue();
    EndModal(wxID_OK);
}

bool CDocCodePrompt::AskDocumentPassword(CString& entered) {
    CDocCodeDlg dialog(nullptr);
    // On cancel the caller's string is left alone, which keeps cancel distinct from an empty
    // entry.
    if (dialog.DoModal() != IDOK)
        return false;
    entered = dialog.m_strCode;
    return true;
}
