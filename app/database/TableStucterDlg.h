#pragma once
// The table design dialog, in new mode (create a table) or modify mode (rebuild one):
// the field list, the field editor beside it, and OK that runs the statements.

#include "app/database/TableDesign.h"
#include "common/DialogEx.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxTextCtrl;

class CTableStucterDlg : public CDialogEx {
public:
    // The opener sets the design's mode, database, connection and, to modify, table name.
    CTableStucterDlg(wxWindow* parent, CTableDesign& design);

    void OnSelectEntry(wxCommandEvent& event);
    void OnTypeChosen(wxCommandEvent& event);
    void OnAddEmptyField(wxCommandEvent& event);
    void OnCommonField(wxCommandEvent& event);
    void OnSaveField(wxCommandEvent& event);
    void OnDeleteField(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* TableNameBox() const { return m_tableName; }
    wxListBox* FieldList() const { return m_list; }
    wxTextCtrl* FieldNameBox() const { return m_fieldName; }
    wxChoice* TypeList() const { return m_type; }
    wxTextCtrl* LengthBox() const { return m_length; }
    wxCheckBox* VariableBox() const { return m_variable; }

protected:
    BOOL OnInitDialog() override;

private:
    void EnableEditor(bool enable);
    void ApplyTypeRule();
    void ShowValues(const FieldEditorValues& values);
    FieldEditorValues ReadValues() const;

    CTableDesign& m_design;
    wxTextCtrl* m_tableName;
    wxListBox* m_list;
    wxTextCtrl* m_fieldName;
    wxButton* m_common;
    wxChoice* m_type;
    wxTextCtrl* m_length;
    wxCheckBox* m_variable;
    wxButton* m_save;
    wxButton* m_ok;
};
