#pragma once
// The text field binding page of dynamic texts and barcodes: the column of the bound
// table, or an identity-card item, written into the object when the operator applies.

#include "app/properties/DialogProEx.h"
#include "app/properties/TextFieldPro.h"

class wxButton;
class wxChoice;
class CFieldListBox;
class wxTextCtrl;

class CTextFieldProDlg : public CDialogProEx {
public:
    // kind: the type code of the objects this instance binds.
    CTextFieldProDlg(wxWindow* parent, BYTE kind);

    // Stores the object and refreshes the lists from it.
    void SetObject(CBaseObject* object) override;
    void OnOK() override;
    CPropertyPageProtocol& Protocol() override { return m_logic.Protocol(); }
    CTextFieldPro& Logic() { return m_logic; }

    void RefreshFieldLists();

    wxChoice* m_pSource;
    CFieldListBox* m_pField;
    wxButton* m_pCommon;
    wxChoice* m_pIdItem;
    wxButton* m_pApply;
    wxTextCtrl* m_pInfo;

private:
    void CreateControls();
    void OnCommonFields(wxCommandEvent& event);

    CTextFieldPro m_logic;
};
