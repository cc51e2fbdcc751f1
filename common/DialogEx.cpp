/*
 * Wraps wxDialog so that the init event, bound in the constructor, runs the virtual OnInitDialog
 * for theming and derived setup, and then goes on to the base handler that fills the fields.
 */
#include "common/DialogEx.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/ui/PromptService.h"
#include "platform/ui/VisualTheme.h"

CDialogEx::CDialogEx(wxWindow* parent, wxWindowID id, const CString& title, long style)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, style) {
    Bind(wxEVT_INIT_DIALOG, &CDialogEx::OnInitDialogEvent, this);
}

int CDialogEx::DoModal() {
    // Any result other than wxID_OK, such as closing the window, comes back as IDCANCEL.
    return ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

wxSizer* CDialogEx::CreateOkCancelButtons() {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, wxString::FromUTF8("确定"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("取消")));
    return buttons;
}

BOOL CDialogEx::OnInitDialog() {
    ApplyVisualTheme(this);
    return TRUE;
}

void CDialogEx::OnInitDialogEvent(wxInitDialogEvent& event) {
    OnInitDialog();
    event.Skip();  // the base then fills the fields through the validators
}
