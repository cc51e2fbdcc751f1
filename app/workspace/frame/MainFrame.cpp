#include "app/workspace/frame/MainFrame.h"

#include <wx/filehistory.h>
#include <wx/menu.h>

#include "app/res/ProgramIcon.h"
#include "app/res/Resource.h"
#include "app/res/StringTable.h"
#include "app/workspace/application/VellinoApp.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxDocMDIParentFrame)
    EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFileCount - 1, CMainFrame::OnRecentFile)
    EVT_MENU(ID_APP_EXIT, CMainFrame::OnExit)
    EVT_DROP_FILES(CMainFrame::OnDropFiles)
wxEND_EVENT_TABLE()
// clang-format on

bool CMainFrame::LoadFrame(int resourceId, wxDocManager* manager) {
    if (!Create(manager, nullptr, wxID_ANY, LoadResString(resourceId), wxDefaultPosition,
                wxSize(1024, 768)))
        return false;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(ProgramIconImage(48)));
    SetIcon(icon);
    BuildMenuBar(manager);
    return true;
}

void CMainFrame::BuildMenuBar(wxDocManager* manager) {
    auto* file = new wxMenu;
    file->Append(ID_FILE_NEW, wxString::FromUTF8("新建(&N)\tCtrl+N"));
    file->Append(ID_FILE_OPEN, wxString::FromUTF8("打开(&O)...\tCtrl+O"));
    file->AppendSeparator();
    auto* recent = new wxMenu;
    file->AppendSubMenu(recent, wxString::FromUTF8("最近打开的文件"));
    manager->FileHistoryUseMenu(recent);
    manager->FileHistoryAddFilesToMenu(recent);
    file->AppendSeparator();
    file->Append(ID_APP_EXIT, wxString::FromUTF8("退出(&X)"));

    auto* help = new wxMenu;
    help->Append(ID_APP_ABOUT, wxString::FromUTF8("关于(&A)..."));

    auto* bar = new wxMenuBar;
    bar->Append(file, wxString::FromUTF8("文件(&F)"));
    bar->Append(help, wxString::FromUTF8("帮助(&H)"));
    SetMenuBar(bar);
}

void CMainFrame::OnRecentFile(wxCommandEvent& event) {
    wxDocManager* manager = GetDocumentManager();
    const size_t index = static_cast<size_t>(event.GetId() - ID_FILE_MRU_FILE1);
    if (index >= manager->GetHistoryFilesCount())
        return;
    const wxString path = manager->GetHistoryFile(index);
    if (!manager->CreateDocument(path, wxDOC_SILENT))
        manager->RemoveFileFromHistory(index);
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        GetDocumentManager()->CreateDocument(event.GetFiles()[i], wxDOC_SILENT);
}

void CMainFrame::OnExit(wxCommandEvent&) {
    Close();
}
