/*
 * Declares the table dialog, whose public fields carry the caller's input in and the chosen index
 * out.
 */
#pragma once
// The choice of the table whose records fill the card.

#include <vector>

#include "common/DialogEx.h"

class CDBInfo;
class CTableInfo;
class wxChoice;

class CBandTableDlg : public CDialogEx {
public:
    explicit CBandTableDlg(wxWindow* parent = nullptr);

    void OnOK(wxCommandEvent& event);

    wxChoice* TableList() const { return m_combo; }

    CString m_strConnect;
    CDBInfo* m_pDBInfo = nullptr;
    CTableInfo* m_pBoundTable = nullptr;
    // Index into m_names; -1 while no table is selected or none matches the bound one.
    int m_nIndex = -1;

protected:
    BOOL OnInitDialog() override;

private:
    wxChoice* m_combo;
    std::vector<CString> m_names;
};
