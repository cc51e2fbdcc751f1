#pragma once
// The base of the program's dialogs: it takes on the main frame's current look when it
// opens, and answers DoModal with IDOK or IDCANCEL as the dialog code expects.

#include <wx/dialog.h>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class wxSizer;

class CDialogEx : public wxDialog {
public:
    CDialogEx(wxWindow* parent, wxWindowID id, const CString& title,
              long style = wxDEFAULT_DIALOG_STYLE);

    int DoModal();

protected:
    // The row of "确定" (the default button) and "取消" at the dialog's foot.
    wxSizer* CreateOkCancelButtons();
    // Runs when the dialog opens, before its fields are filled; derived dialogs call
    // the base first.
    virtual BOOL OnInitDialog();

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);
};
