#pragma once
// The connection of the document's database to a SQL Server database.

#include "common/DialogEx.h"

class CDBInfo;
class wxTextCtrl;

class CSqlConnectDlg : public CDialogEx {
public:
    explicit CSqlConnectDlg(wxWindow* parent = nullptr);

    void OnOK(wxCommandEvent& event);

    wxTextCtrl* ServerBox() const { return m_server; }
    wxTextCtrl* UserBox() const { return m_user; }
    wxTextCtrl* PasswordBox() const { return m_password; }
    wxTextCtrl* DatabaseBox() const { return m_database; }

    CDBInfo* m_pDBInfo = nullptr;
    CString m_strConnect;  // the document's; after OK the string that was tried
    BYTE m_bySuccess = 0;

protected:
    BOOL OnInitDialog() override;

private:
    wxTextCtrl* m_server;
    wxTextCtrl* m_user;
    wxTextCtrl* m_password;
    wxTextCtrl* m_database;
};
