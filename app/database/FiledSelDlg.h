#pragma once
// The common-fields picker: one of ten field definitions, taken by OK or a double click.

#include "common/DialogEx.h"

class wxListBox;

class CFiledSelDlg : public CDialogEx {
public:
    explicit CFiledSelDlg(wxWindow* parent = nullptr);

    wxListBox* List() const { return m_list; }
    void OnOK(wxCommandEvent& event);

    CString m_strName;
    BYTE m_byType = 0;
    int m_nLength = 0;
    BYTE m_byVariable = 0;

private:
    wxListBox* m_list;
};
