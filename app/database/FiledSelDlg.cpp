/*
 * Lists the common field definitions and copies the chosen one into the dialog's public fields,
 * where the caller reads it after an OK result. The OK button and a double click share one
 * handler.
 */
#include "app/database/FiledSelDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/database/CommonFields.h"
#include "app/res/Resource.h"
#include "platform/ui/PromptService.h"

CFiledSelDlg::CFiledSelDlg(wxWindow* parent)
    : CDialogEx(parent, IDD_FILED_SEL, CString::FromUTF8("常用字段")) {
    m_list =
        new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 220), 0, nullptr, wxLB_SINGLE);
    // Appended in table order to an unsorted list box, so that OnOK can use the selected position
    // as an index into CommonFields.
    for (const CommonField& field : CommonFields())
        m_list->Append(field.listText);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, CString::FromUTF8("确定")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, CString::FromUTF8("取消")));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_list, 1, wxEXPAND | wxALL, 12);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, &CFiledSelDlg::OnOK, this, wxID_OK);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, &CFiledSelDlg::OnOK, this);
}

void CFiledSelDlg::OnOK(wxCommandEvent&) {
    const int selected = m_list->GetSelection();
    // Without a selection the dialog stays open; going on would index the table with -1.
    if (selected == wxNOT_FOUND) {
        AfxMessageBox(CString::FromUTF8("请选择一个字段"));
        return;
    }
    const CommonField& field = CommonFields()[static_cast<std::size_t>(selected)];
    m_strName = field.name;
    m_byType = field.type;
    m_nLength = field.length;
    m_byVariable = field.variable;
    EndModal(wxID_OK);
}
