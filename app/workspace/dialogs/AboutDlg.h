#pragma once
// The two about boxes: the framework's (About command) and the company one (Help).

#include <wx/dialog.h>

#include "common/DialogEx.h"

class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};

class CAboutNewDlg : public CDialogEx {
public:
    explicit CAboutNewDlg(wxWindow* parent);

private:
    void OnCharHook(wxKeyEvent& event);
};
