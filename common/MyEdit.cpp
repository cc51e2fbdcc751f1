#include "common/MyEdit.h"

CMyEdit::CMyEdit(wxWindow* parent, wxWindowID id, const CString& value, long style)
    : wxTextCtrl(parent, id, value, wxDefaultPosition, wxDefaultSize, style),
      m_current(value),
      m_previous(value) {
    // The char hook reaches the focused window first, ahead of the frame's accelerators.
    Bind(wxEVT_CHAR_HOOK, &CMyEdit::OnCharHook, this);
    Bind(wxEVT_TEXT, &CMyEdit::OnTextChanged, this);
}

bool CMyEdit::HandleControlKey(int keyCode) {
    switch (keyCode) {
        case 'A':
            SelectAll();  // GTK keeps the caret in view by itself
            return true;
        case 'C':
            Copy();
            return true;
        case 'X':
            Cut();
            return true;
        case 'V':
            Paste();
            return true;
        case 'Z':
            UndoLastChange();
            return true;
        default:
            return false;
    }
}

void CMyEdit::OnCharHook(wxKeyEvent& event) {
    const bool ctrlOnly = event.GetModifiers() == wxMOD_CONTROL;
    // The hook starts at the focused window; an edit box has no children, so it sees
    // only its own keys.
    if (ctrlOnly && HandleControlKey(event.GetKeyCode()))
        return;
    event.Skip();
}

void CMyEdit::OnTextChanged(wxCommandEvent& event) {
    m_previous = m_current;
    m_current = GetValue();
    event.Skip();
}

void CMyEdit::UndoLastChange() {
    const CString restored = m_previous;
    m_previous = m_current;
    m_current = restored;
    ChangeValue(restored);  // sends no text event, so the pair stays as set here
    SetInsertionPointEnd();
}
