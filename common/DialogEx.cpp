#include "common/DialogEx.h"

#include "platform/ui/PromptService.h"
#include "platform/ui/VisualTheme.h"

CDialogEx::CDialogEx(wxWindow* parent, wxWindowID id, const CString& title, long style)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, style) {
    Bind(wxEVT_INIT_DIALOG, &CDialogEx::OnInitDialogEvent, this);
}

int CDialogEx::DoModal() {
    return ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

BOOL CDialogEx::OnInitDialog() {
    ApplyVisualTheme(this);
    return TRUE;
}

void CDialogEx::OnInitDialogEvent(wxInitDialogEvent& event) {
    OnInitDialog();
    event.Skip();  // the base then fills the fields through the validators
}
