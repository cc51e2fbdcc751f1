#pragma once
// The prompt for the password of a protected document, and the document-password
// service that shows it.

#include "app/workspace/document/PasswordPrompt.h"
#include "common/DialogEx.h"

class wxTextCtrl;

class CDocCodeDlg : public CDialogEx {
public:
    explicit CDocCodeDlg(wxWindow* parent);

    wxTextCtrl* CodeEdit() const { return m_edit; }
    void OnOK(wxCommandEvent& event);

    CString m_strCode;  // the entered text, taken when OK is pressed

private:
    wxTextCtrl* m_edit;
};

// Asks through CDocCodeDlg, without owner.
class CDocCodePrompt : public IDocumentPasswordPrompt {
public:
    bool AskDocumentPassword(CString& entered) override;
};
