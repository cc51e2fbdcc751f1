#pragma once
// The text appearance page of static texts, dynamic texts and automatic numbers: face,
// size, style, colour, rotation, alignment, spacing, wrapping and automatic spaces, each
// written into the selection as soon as the operator changes it.

#include "app/properties/DialogProEx.h"
#include "app/properties/DynamicTextPro.h"

class wxBitmapComboBox;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxSlider;
class wxSpinCtrl;
class wxTextCtrl;
class CColorPicker;

class CDynamicTextProDlg : public CDialogProEx {
public:
    explicit CDynamicTextProDlg(wxWindow* parent);

    void SetObject(CBaseObject* object) override;
    CPropertyPageProtocol& Protocol() override { return m_logic.Protocol(); }
    CDynamicTextPro& Logic() { return m_logic; }

    wxChoice* m_pFace;
    wxComboBox* m_pSize;
    wxChoice* m_pStyle;
    CColorPicker* m_pColor;
    wxChoice* m_pRotation;
    wxRadioButton* m_pAlign[3];
    wxCheckBox* m_pSpacing;
    wxSlider* m_pSpacingSlider;
    wxSpinCtrl* m_pSpacingSpin;
    wxCheckBox* m_pWrap;
    wxTextCtrl* m_pCharsPerLine;
    wxCheckBox* m_pSpace;
    wxTextCtrl* m_pSpaceCount;
    wxButton* m_pFontButton;
    wxTextCtrl* m_pFontHeight;

private:
    void CreateControls();
    void FillFaces();
    void EnableSpacing(bool on);
    void OnFace(wxCommandEvent& event);
    void OnSize(wxCommandEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnSlider(wxScrollEvent& event);
    void OnFontButton(wxCommandEvent& event);

    CDynamicTextPro m_logic;
};
