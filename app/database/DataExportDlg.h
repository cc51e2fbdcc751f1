/*
 * Declares the export dialog, which keeps only controls and delegates the work to its CDataExport
 * member.
 */
#pragma once
// The export of chosen columns of the bound table into a new database file.

#include "app/database/DataExport.h"
#include "common/DialogEx.h"

class wxCheckBox;
class wxListCtrl;
class wxTextCtrl;

class CDataExportDlg : public CDialogEx {
public:
    explicit CDataExportDlg(wxWindow* parent = nullptr);

    void OnBnClickedSelectAll(wxCommandEvent& event);
    void OnBnClickedBrowse(wxCommandEvent& event);
    void OnBnClickedExport(wxCommandEvent& event);

    wxListCtrl* ColumnList() const { return m_list; }
    wxCheckBox* SelectAllBox() const { return m_selectAll; }
    wxTextCtrl* TargetBox() const { return m_target; }

    // The caller sets both pointers before the dialog runs, because OnInitDialog passes them on to
    // m_export.
    CTableInfo* m_pTable = nullptr;
    CDBInfo* m_pDBInfo = nullptr;

protected:
    BOOL OnInitDialog() override;

private:
    CDataExport m_export;
    // The controls are children of the dialog, which destroys them with itself.
    wxListCtrl* m_list;
    wxCheckBox* m_selectAll;
    wxTextCtrl* m_target;
};
