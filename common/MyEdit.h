#pragma once
// An edit box that handles Ctrl+A, C, X, V and Z itself, before any accelerator of the
// window around it sees them. The GTK entry keeps no undo, so the box keeps the text
// before the last change and Ctrl+Z swaps back to it (a second Ctrl+Z redoes).

#include <wx/textctrl.h>

#include "platform/core/CString.h"

class CMyEdit : public wxTextCtrl {
public:
    CMyEdit(wxWindow* parent, wxWindowID id, const CString& value = CString(), long style = 0);

    // The key handling, reachable by tests: true when the key was taken.
    bool HandleControlKey(int keyCode);

private:
    void OnCharHook(wxKeyEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void UndoLastChange();

    CString m_current;
    CString m_previous;
};
