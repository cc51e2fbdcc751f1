#pragma once
// The table operations dialog: the tables of the document's database, and new, rebuilt
// and deleted tables. It refuses to open without a writable database.

#include "app/database/TableOper.h"
#include "common/DialogEx.h"

class wxListBox;

class CTableOperDlg : public CDialogEx {
public:
    explicit CTableOperDlg(wxWindow* parent = nullptr);

    // IDCANCEL at once, after the message, when the database is refused.
    int DoModal();

    void OnNewTable(wxCommandEvent& event);
    void OnModifyTable(wxCommandEvent& event);
    void OnDeleteTable(wxCommandEvent& event);
    void OnCloseDialog(wxCloseEvent& event);

    wxListBox* TableList() const { return m_list; }

    CString m_strConnect;
    CDBInfo* m_pDBInfo = nullptr;
    CTableInfo* m_pBoundTable = nullptr;

protected:
    BOOL OnInitDialog() override;

private:
    CString SelectedName() const;
    // Runs the table design dialog over this one.
    int RunDesign(CTableDesign& design);

    CTableOper m_oper;
    wxListBox* m_list;
};
