#pragma once
// The image field binding page of dynamic images: where each record's picture comes
// from, written into the image when the operator applies.

#include "app/properties/DialogProEx.h"
#include "app/properties/ImageFieldBinding.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class CFieldListBox;
class wxTextCtrl;

class CImageFieldPro : public CDialogProEx {
public:
    explicit CImageFieldPro(wxWindow* parent);

    // Stores the object and loads the controls from it.
    void SetObject(CBaseObject* object) override;
    void OnOK() override;
    CPropertyPageProtocol& Protocol() override { return m_logic.Protocol(); }
    CImageFieldBinding& Logic() { return m_logic; }

    void LoadFromObject();

    wxChoice* m_pMode;
    wxChoice* m_pTable;
    CFieldListBox* m_pField;
    wxCheckBox* m_pIdPhoto;
    wxTextCtrl* m_pFolder;
    wxButton* m_pBrowse;
    wxChoice* m_pFormat;
    wxButton* m_pApply;
    wxTextCtrl* m_pHint;

private:
    void CreateControls();
    // The controls as the logic's state has them.
    void ShowState(bool fields);
    void OnBrowse(wxCommandEvent& event);

    CImageFieldBinding m_logic;
};
