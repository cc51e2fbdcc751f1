/*
 * Builds two about dialogs in code, with sizers instead of fixed positions. One shows the program
 * icon and version with an OK button; the other lays out a table of company rows as labelled
 * read-only fields and has no buttons, so it handles Esc itself.
 */
#include "app/workspace/dialogs/AboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/res/ProgramIcon.h"
#include "app/res/Resource.h"

namespace {

// Decodes the literals as UTF-8 whatever the locale; invalid UTF-8 would give an empty string.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

struct AboutRow {
    int fieldId;
    const char* label;
    const char* text;
};

// Array order is the order on screen; a new row needs only an entry here.
constexpr AboutRow kCompanyRows[] = {
    {IDC_COMPANY_NAME, "公司名称：", "Vornex"},
    {IDC_SUPPORT_PHONE, "支持电话：", "请联系您的供应商"},
    {IDC_COMPANY_WEBSITE, "公司网址：", "请联系您的供应商"},
    {IDC_COPYRIGHT, "版权信息：", "© 2026 Vornex。保留所有权利。"},
};

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, IDD_ABOUTBOX, U("关于 VornexPlenova")) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(ProgramIconImage(48))), 0, wxALL, 12);
    row->Add(new wxStaticText(this, wxID_ANY, U("VornexPlenova 1.0 版")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 12);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row);
    // The standard OK id lets wxDialog close itself without a handler.
    column->Add(new wxButton(this, wxID_OK, U("确定")), 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizerAndFit(column);
}

CAboutNewDlg::CAboutNewDlg(wxWindow* parent) : CDialogEx(parent, IDD_ABOUT_NEW, U("关于")) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    // Columns count from 0, so the text fields take the extra width.
    grid->AddGrowableCol(1);
    for (const AboutRow& r : kCompanyRows) {
        grid->Add(new wxStaticText(this, wxID_ANY, U(r.label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, r.fieldId, U(r.text), wxDefaultPosition, wxSize(280, -1),
                                 wxTE_READONLY),
                  1, wxEXPAND);
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 16);
    SetSizerAndFit(outer);
    // The char hook sees keys before the focused text field does.
    Bind(wxEVT_CHAR_HOOK, &CAboutNewDlg::OnCharHook, this);
}

void CAboutNewDlg::OnCharHook(wxKeyEvent& event) {
    // No buttons: Esc closes, as the caption's close button does.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        EndModal(wxID_CANCEL);
        return;
    }
    // Passes other keys on, so Tab and copying keep working.
    event.Skip();
}
