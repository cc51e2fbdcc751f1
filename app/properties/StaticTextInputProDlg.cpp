/*
 * Shows a single edit for the text of a static object and hands every change of it to the rule
 * object, which also supplies the text on loading.
 */
#include "app/properties/StaticTextInputProDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"

CStaticTextInputProDlg::CStaticTextInputProDlg(wxWindow* parent)
    : CDialogProEx(parent, IDD_STATIC_TEXT_INPUT_PAGE) {
    m_pText = new wxTextCtrl(this, IDC_TEXT_CONTENT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("文本内容：")), 0, wxALL, 6);
    sizer->Add(m_pText, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(sizer);
    m_pText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_logic.SetText(m_pText->GetValue()); });
}

void CStaticTextInputProDlg::SetObject(CBaseObject* object) {
    CString text;
    // An object the rule does not accept leaves the edit as it was, still showing the former text.
    if (!m_logic.Load(object, text))
        return;
    // Filling the edit runs the text rule once with the same text: updated, no step.
    m_pText->SetValue(text);
}
