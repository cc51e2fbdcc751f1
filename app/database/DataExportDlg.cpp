/*
 * Lets the operator tick columns, pick a target file and start the export, leaving the rules and
 * messages to CDataExport. Opening the dialog hands over the table, the database and the list of
 * files in use, then fills the list. Browse prepares a file and shows its path; Export reads the
 * ticks and the path as they stand at that moment.
 */
#include "app/database/DataExportDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "platform/ui/PromptService.h"

namespace {

// The card documents open in the program and their databases.
std::vector<CString> FilesOfOpenDocuments() {
    std::vector<CString> files;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return files;
    // Adds each document's own file and, for card documents, the database path as well. Empty
    // paths do no harm, since the comparison in CDataExport never matches them.
    for (wxDocument* document : manager->GetDocumentsVector()) {
        files.push_back(document->GetFilename());
        if (auto* card = dynamic_cast<CVellinoDoc*>(document))
            files.push_back(card->m_strDbPath);
    }
    return files;
}

}  // namespace

CDataExportDlg::CDataExportDlg(wxWindow* parent)
    : CDialogEx(parent, IDD_DATA_EXPORT, CString::FromUTF8("数据导出"),
                wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(240, 260),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    m_list->EnableCheckBoxes();
    m_list->AppendColumn(CString::FromUTF8("数据字段名"), wxLIST_FORMAT_CENTRE, 200);
    m_selectAll = new wxCheckBox(this, wxID_ANY, CString::FromUTF8("全选"));
    m_target = new wxTextCtrl(this, wxID_ANY, CString(), wxDefaultPosition, wxSize(260, -1));
    auto* browse = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxSize(40, -1));
    auto* run = new wxButton(this, wxID_ANY, CString::FromUTF8("导出"));
    auto* target = new wxBoxSizer(wxHORIZONTAL);
    target->Add(new wxStaticText(this, wxID_ANY, CString::FromUTF8("导出到:")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    target->Add(m_target, 1, wxRIGHT, 6);
    target->Add(browse);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_list, 1, wxEXPAND | wxALL, 12);
    column->Add(m_selectAll, 0, wxLEFT | wxRIGHT, 12);
    column->Add(target, 0, wxEXPAND | wxALL, 12);
    column->Add(run, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    m_selectAll->Bind(wxEVT_CHECKBOX, &CDataExportDlg::OnBnClickedSelectAll, this);
    browse->Bind(wxEVT_BUTTON, &CDataExportDlg::OnBnClickedBrowse, this);
    run->Bind(wxEVT_BUTTON, &CDataExportDlg::OnBnClickedExport, this);
}

BOOL CDataExportDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    CentreOnParent();
    // The table and database must be in place before Columns reads them. The files in use are
    // gathered once, as the dialog opens.
    m_export.m_pTable = m_pTable;
    m_export.m_pDBInfo = m_pDBInfo;
    m_export.m_filesInUse = FilesOfOpenDocuments();
    // Inserting at the current count appends, so the list keeps the order Columns returns.
    for (const CString& name : m_export.Columns())
        m_list->InsertItem(m_list->GetItemCount(), name);
    return TRUE;
}

void CDataExportDlg::OnBnClickedSelectAll(wxCommandEvent&) {
    // Copies the box's state to every row, so clearing it unticks them all, including rows ticked
    // by hand.
    for (long i = 0; i < m_list->GetItemCount(); ++i)
        m_list->CheckItem(i, m_selectAll->GetValue());
}

void CDataExportDlg::OnBnClickedBrowse(wxCommandEvent&) {
    FileDialogRequest request;
    request.save = true;
    request.filter = "mdb Files|*.mdb||";
    CStringArray paths;
    // Leaves the path as it was when the operator cancels or no file comes back.
    if (!Prompts().ChooseFiles(request, paths) || paths.GetSize() == 0)
        return;
    // By the time the path appears the empty database already exists on disk. When preparation is
    // refused, the earlier path stays.
    if (const auto prepared = m_export.PrepareTarget(paths[0]))
        m_target->ChangeValue(*prepared);
}

void CDataExportDlg::OnBnClickedExport(wxCommandEvent&) {
    std::vector<CString> names;
    // Collects names from top to bottom, which sets the column order of the new table. With
    // nothing ticked the list is empty, and Export answers with a message.
    for (long i = 0; i < m_list->GetItemCount(); ++i) {
        if (m_list->IsItemChecked(i))
            names.push_back(m_list->GetItemText(i));
    }
    // The path may also be typed by hand. The result is not needed here, because Export reports
    // success and failure itself and the dialog stays open either way.
    m_export.Export(names, m_target->GetValue());
}
