/*
 * Builds the help page as a list of topics above one button, with the list taking the spare height
 * when the page grows.
 */
#include "app/properties/HelpProDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/properties/PageControlIds.h"
#include "app/res/Resource.h"

CHelpProDlg::CHelpProDlg(wxWindow* parent) : CDialogProEx(parent, IDD_HELP_PAGE), m_protocol({}) {
    m_pTopics = new wxListBox(this, IDC_HELP_TOPICS);
    for (const char* line : {"怎样连接数据库字段", "怎样连接二代证字段", "...", "..."})
        m_pTopics->Append(wxString::FromUTF8(line));
    // Needs the loop above to have run, as an empty list has no entry 0.
    m_pTopics->SetSelection(0);
    m_pRead = new wxButton(this, IDC_READ_HELP, wxString::FromUTF8("阅读帮助说明"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTopics, 1, wxEXPAND | wxALL, 6);
    sizer->Add(m_pRead, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(sizer);
}
