#pragma once
// Colour correction of a static picture: five sliders over a live preview, applied to
// the loaded picture by "确认调色应用".

#include "app/properties/DialogProEx.h"
#include "app/properties/StaticColorProperty.h"

class wxButton;
class wxPanel;
class wxSlider;

class CStaticColorPropertyDlg : public CDialogProEx {
public:
    explicit CStaticColorPropertyDlg(wxWindow* parent);

    void SetObject(CBaseObject* object) override;
    CPropertyPageProtocol& Protocol() override { return m_logic.Protocol(); }
    CStaticColorProperty& Logic() { return m_logic; }

    wxSlider* m_pBrightness;
    wxSlider* m_pContrast;
    wxSlider* m_pRed;
    wxSlider* m_pGreen;
    wxSlider* m_pBlue;
    wxPanel* m_pPreview;
    wxButton* m_pApply;
    wxButton* m_pRestore;

private:
    void ShowValues();
    void OnSliderEnd(wxScrollEvent& event);
    void OnPaintPreview(wxPaintEvent& event);

    CStaticColorProperty m_logic;
};
