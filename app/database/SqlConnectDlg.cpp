/*
 * Asks for server, user, password and database, builds a connection string from them and tries it
 * on the caller's database. The dialog closes with OK whether or not the attempt worked, so the
 * caller has to read m_bySuccess before using m_strConnect.
 */
#include "app/database/SqlConnectDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/database/SqlConnect.h"
#include "app/res/Resource.h"

CSqlConnectDlg::CSqlConnectDlg(wxWindow* parent)
    : CDialogEx(parent, IDD_SQL_CONNECT, CString::FromUTF8("SQLServer连接")) {
    const auto box = [this](long style) {
        return new wxTextCtrl(this, wxID_ANY, CString(), wxDefaultPosition, wxSize(220, -1), style);
    };
    // The order of creation is also the keyboard's tab order and matches the rows of the grid
    // below.
    m_server = box(0);
    m_user = box(0);
    m_password = box(wxTE_PASSWORD);
    m_database = box(0);
    auto* grid = new wxFlexGridSizer(2, 8, 8);
    const std::pair<const char*, wxTextCtrl*> rows[] = {{"服务器名称或IP地址：", m_server},
                                                        {"用户名：", m_user},
                                                        {"密码：", m_password},
                                                        {"数据库名称：", m_database}};
    for (const auto& [label, edit] : rows) {
        grid->Add(new wxStaticText(this, wxID_ANY, CString::FromUTF8(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(edit, 0, wxEXPAND);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, CString::FromUTF8("确定")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, CString::FromUTF8("取消")));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 12);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, &CSqlConnectDlg::OnOK, this, wxID_OK);
}

BOOL CSqlConnectDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Suggests this computer as the server; the box stays empty when the host name cannot be read.
    m_server->ChangeValue(CSqlConnect::HostName());
    return TRUE;
}

void CSqlConnectDlg::OnOK(wxCommandEvent&) {
    m_strConnect = CSqlConnect::BuildConnectString(m_server->GetValue(), m_database->GetValue(),
                                                   m_user->GetValue(), m_password->GetValue());
    // Dereferences m_pDBInfo, so the caller must set it before the dialog runs. On failure Connect
    // has already shown the message.
    m_bySuccess = CSqlConnect::Connect(*m_pDBInfo, m_strConnect);
    EndModal(wxID_OK);
}
