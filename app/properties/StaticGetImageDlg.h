#pragma once
// Where a static picture comes from: a file, the clipping of its picture, saving it to
// a file. The scanner button has no action; the camera buttons wait for the camera.

#include "app/properties/DialogProEx.h"

class wxButton;

class CStaticGetImageDlg : public CDialogProEx {
public:
    explicit CStaticGetImageDlg(wxWindow* parent);
    CPropertyPageProtocol& Protocol() override { return m_protocol; }

    wxButton* m_pLoad;
    wxButton* m_pScan;
    wxButton* m_pDigitalCamera;
    wxButton* m_pDocumentCamera;
    wxButton* m_pSelectArea;
    wxButton* m_pSaveAs;

private:
    CPropertyPageProtocol m_protocol;
};
