#pragma once
// The field list control of both binding pages: a combo box whose picks and typing go
// to the page, except while the page itself fills it or sets its text.

#include <wx/combobox.h>

#include <functional>

#include "app/properties/FieldEntryList.h"

class CFieldListBox : public wxComboBox {
public:
    CFieldListBox(wxWindow* parent, int id, const CFieldEntryList& list);

    // Refills the entries when fill is set, then shows the picked entry or the name.
    void ShowList(const CFieldEntryList& list, bool fill);

    std::function<void(int index)> m_onSelected;
    std::function<void(const CString& text)> m_onText;

private:
    bool m_bShowing = false;
};
