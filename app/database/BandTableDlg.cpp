/*
 * Shows the table names in a drop-down list and binds the card's table to the one picked. The
 * caller sets the connection string, the database and the bound table before the dialog runs,
 * because the list is filled from them when it opens. OK passes the selected index on; Cancel
 * leaves the binding alone.
 */
#include "app/database/BandTableDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/database/BandTableChoice.h"
#include "app/res/Resource.h"

CBandTableDlg::CBandTableDlg(wxWindow* parent)
    : CDialogEx(parent, IDD_BAND_TABLE, CString::FromUTF8("选择卡片数据所在表")) {
    m_combo = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(240, -1));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, CString::FromUTF8("确定")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, CString::FromUTF8("取消")));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, CString::FromUTF8("卡片数据所在表:")), 0,
                wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(m_combo, 0, wxEXPAND | wxALL, 12);
    column->Add(
        new wxStaticText(this, wxID_ANY, CString::FromUTF8("如果现在不选择表,您可以稍后再选择")), 0,
        wxLEFT | wxRIGHT, 12);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, &CBandTableDlg::OnOK, this, wxID_OK);
}

BOOL CBandTableDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_names = CBandTableChoice::Names(m_strConnect, m_pDBInfo);
    // Names are appended in the order of m_names, so a position in the control is also an index
    // into the vector.
    for (const CString& name : m_names)
        m_combo->Append(name);
    m_nIndex = CBandTableChoice::Preselection(m_names, m_pBoundTable);
    // An index of -1 leaves the control without a selection.
    m_combo->SetSelection(m_nIndex);
    return TRUE;
}

void CBandTableDlg::OnOK(wxCommandEvent&) {
    m_nIndex = m_combo->GetSelection();
    EndModal(wxID_OK);
    // EndModal only ends the modal loop, so this handler still finishes, and the binding has
    // changed by the time the caller continues.
    CBandTableChoice::Apply(m_names, m_nIndex, m_pDBInfo, m_pBoundTable);
}
