#pragma once
// The text page of static texts and static barcodes: the edit's text is the first
// selected object's text.

#include "app/properties/DialogProEx.h"
#include "app/properties/StaticTextInputPro.h"

class wxTextCtrl;

class CStaticTextInputProDlg : public CDialogProEx {
public:
    explicit CStaticTextInputProDlg(wxWindow* parent);

    void SetObject(CBaseObject* object) override;
    CPropertyPageProtocol& Protocol() override { return m_logic.Protocol(); }
    CStaticTextInputPro& Logic() { return m_logic; }

    wxTextCtrl* m_pText;

private:
    CStaticTextInputPro m_logic;
};
