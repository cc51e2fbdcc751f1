#pragma once
// The help page beside the field binding pages: four topics and a button, neither of
// which does anything yet.

#include "app/properties/DialogProEx.h"

class wxButton;
class wxListBox;

class CHelpProDlg : public CDialogProEx {
public:
    explicit CHelpProDlg(wxWindow* parent);
    CPropertyPageProtocol& Protocol() override { return m_protocol; }

    wxListBox* m_pTopics;
    wxButton* m_pRead;

private:
    CPropertyPageProtocol m_protocol;
};
