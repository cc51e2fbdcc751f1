/*
 * Passes the operator's picks and typing to callbacks and shows a CFieldEntryList, with a flag
 * that keeps changes made by ShowList from coming back as if the operator had made them.
 */
#include "app/properties/FieldListBox.h"

#include "app/properties/FieldBindingColumn.h"

CFieldListBox::CFieldListBox(wxWindow* parent, int id, const CFieldEntryList& list)
    : wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                 wxCB_DROPDOWN) {
    SetMaxLength(kFieldNameLimit);
    ShowList(list, true);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (!m_bShowing && m_onSelected)
            m_onSelected(GetSelection());
    });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_bShowing && m_onText)
            m_onText(GetValue());
    });
}

void CFieldListBox::ShowList(const CFieldEntryList& list, bool fill) {
    m_bShowing = true;
    if (fill) {
        Clear();
        for (const SFieldEntry& entry : list.m_entries)
            Append(entry.name);
    }
    // With an index of -1, a typed name that is no entry is shown as plain text.
    if (list.m_nIndex >= 0 && list.m_nIndex < static_cast<int>(GetCount()))
        SetSelection(list.m_nIndex);
    else
        ChangeValue(list.m_strName);
    m_bShowing = false;
}
