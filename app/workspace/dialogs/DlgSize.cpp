/*
 * Lets the user edit two integer dimensions in a modal dialog. AskCardSize copies the caller's
 * values into the dialog, OnInitDialog shows them, and OnOK parses them back. The pair is matched
 * by position throughout: first edit, m_nCardWidth, first.
 */
#include "app/workspace/dialogs/DlgSize.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/res/Resource.h"
#include "platform/ui/PromptService.h"

int ParseCardDimension(const CString& text) {
    long value = 0;
    // ToLong takes the whole text or fails: " 85 " gives 85, "85mm" and "8.5" give 0. The range
    // test matters where long is wider than int.
    if (!text.Strip(wxString::both).ToLong(&value) || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

CDlgSize::CDlgSize(wxWindow* parent)
    : CDialogEx(parent, IDD_DLG_SIZE, wxString::FromUTF8("自定义大小")) {
    m_first =
        new wxTextCtrl(this, IDC_CARD_FIRST_EDIT, wxString(), wxDefaultPosition, wxSize(120, -1));
    m_second =
        new wxTextCtrl(this, IDC_CARD_SECOND_EDIT, wxString(), wxDefaultPosition, wxSize(120, -1));
    auto* fields = new wxFlexGridSizer(2, 8, 8);
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("高度:")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(m_first);
    fields->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("宽度:")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(m_second);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL, 12);
    column->Add(CreateOkCancelButtons(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, &CDlgSize::OnOK, this, wxID_OK);
}

BOOL CDlgSize::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // ChangeValue sets the text without sending a text event.
    m_first->ChangeValue(CString::Format("%d", m_nCardWidth));
    m_second->ChangeValue(CString::Format("%d", m_nCardHeight));
    return TRUE;
}

void CDlgSize::OnOK(wxCommandEvent&) {
    // OK does not refuse bad text; the caller then receives 0 and has to judge it.
    m_nCardWidth = ParseCardDimension(m_first->GetValue());
    m_nCardHeight = ParseCardDimension(m_second->GetValue());
    EndModal(wxID_OK);
}

bool CDlgSizePrompt::AskCardSize(int& first, int& second) {
    CDlgSize dialog(nullptr);
    dialog.m_nCardWidth = first;
    dialog.m_nCardHeight = second;
    // On cancel the caller's values stay untouched.
    if (dialog.DoModal() != IDOK)
        return false;
    first = dialog.m_nCardWidth;
    second = dialog.m_nCardHeight;
    return true;
}
