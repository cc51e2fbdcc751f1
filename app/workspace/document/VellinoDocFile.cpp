// The document's file commands, New, Open, Save and Save As, on the document's atomic save;
// the reset before New and Open; the working database moved beside the document when it
// is first saved.

#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "app/workspace/document/CardDocumentFile.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/ProgramFolder.h"
#include "platform/storage/AtomicFileWrite.h"
#include "platform/storage/StructuredStorage.h"
#include "platform/ui/PromptService.h"

namespace {

constexpr const char* kFilter = "卡片设计图(*.qelmap)|*.qelmap||";
constexpr const char* kExtension = "qelmap";

FileDialogRequest DocumentFileRequest(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.title = save ? CString::FromUTF8("另存为") : CString();
    request.filter = CString::FromUTF8(kFilter);
    request.defaultExtension = kExtension;
    request.overwritePrompt = save;
    request.mustExist = !save;
    return request;
}

bool InProgramFolder(const CString& path) {
    return path.StartsWith(GetExeFolder());
}

// The database and the files SQLite keeps beside it; one that cannot go stays.
void RemoveDatabaseFiles(const CString& path) {
    for (const char* companion : {"", "-journal", "-wal", "-shm"})
        std::remove((path.utf8_string() + companion).c_str());
}

bool SameFile(const CString& a, const CString& b) {
    std::error_code error;
    return std::filesystem::equivalent(a.utf8_string(), b.utf8_string(), error);
}

// The whole file into the target, replacing it only once every byte was written.
bool CopyWholeFile(const CString& from, const CString& to) {
    std::ifstream in(from.utf8_string(), std::ios::binary);
    if (!in)
        return false;
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    const std::span<const BYTE> pieces[] = {bytes};
    return WriteFileAtomically(to.utf8_string(), pieces) == StgResult::Ok;
}

}  // namespace

bool CVellinoDoc::AskSavePath(CString& path) {
    CStringArray paths;
    if (!Prompts().ChooseFiles(DocumentFileRequest(true), paths) || paths.IsEmpty())
        return false;
    // The program folder holds working files that a reset deletes.
    if (InProgramFolder(paths[0])) {
        AfxMessageBox(CString::FromUTF8("不能将文件保存到该目录!"));
        return false;
    }
    path = paths[0];
    return true;
}

void CVellinoDoc::TakeSavedPath(const CString& path) {
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    if (wxDocManager* manager = GetDocumentManager())
        manager->AddFileToHistory(path);
}

bool CVellinoDoc::OnSaveModified() {
    if (!IsModified())
        return true;
    switch (AfxMessageBox(CString::FromUTF8("文档已经修改，是否保存？"),
                          MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return OnFileSave() != FALSE;
        case IDNO:
            return true;
        default:
            return false;
    }
}

void CVellinoDoc::OnFileNew(wxCommandEvent&) {
    if (m_pProductionFrame)
        return;
    if (IsModified()) {
        const int answer = AfxMessageBox(CString::FromUTF8("文档已经修改，是否保存？"),
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        // Whatever the save's outcome, the new document comes.
        if (answer == IDYES)
            OnFileSave();
    }
    ResetContents();
    OnNewDocument();
    RelayoutCard();
    UpdateAllViews();
}

void CVellinoDoc::OnFileOpen(wxCommandEvent&) {
    if (m_pProductionFrame || !OnSaveModified())
        return;
    CStringArray paths;
    if (!Prompts().ChooseFiles(DocumentFileRequest(false), paths) || paths.IsEmpty())
        return;
    // The file is read whole before anything of this document goes: a file that does not
    // open leaves the document as it was.
    const CString working = m_strDbPath == m_strWorkingDb ? m_strWorkingDb : CString();
    if (!ReadDocumentFile(paths[0]))
        return;
    if (!working.empty())
        RemoveDatabaseFiles(working);
    m_strWorkingDb.clear();
    TakeSavedPath(paths[0]);
    RelayoutCard();
    UpdateAllViews();
}

BOOL CVellinoDoc::OnFileSave() {
    if (m_pProductionFrame)
        return FALSE;
    // A file deleted or replaced meanwhile is asked for again, as for an untitled document.
    CString path;
    if (GetDocumentSaved() && StgIsStorageFile(GetFilename()) == StgResult::Ok)
        path = GetFilename();
    const bool untitled = path.empty();
    if (untitled) {
        m_bSaveOk = FALSE;
        if (!AskSavePath(path))
            return FALSE;
        const wxFileName name(path);
        if (!CopyDatabaseToDocFolder(name.GetPath(), name.GetName()))
            return FALSE;
    }
    if (!SaveDocumentFile(path))
        return FALSE;
    if (untitled)
        TakeSavedPath(path);
    UpdateAllViews();
    AfxMessageBox(CString::FromUTF8("保存成功      "), MB_ICONINFORMATION);
    return TRUE;
}

bool CVellinoDoc::Save() {
    return OnFileSave() != FALSE;
}

bool CVellinoDoc::SaveAs() {
    if (m_pProductionFrame)
        return false;
    if (!GetDocumentSaved()) {
        m_bSaveAs = TRUE;
        const BOOL saved = OnFileSave();
        m_bSaveAs = FALSE;
        return saved;
    }
    CString path;
    if (!AskSavePath(path))
        return false;
    const wxFileName name(path);
    if (!CopyDatabaseToDocFolder(name.GetPath(), name.GetName()))
        return false;
    // The save writes beside the target and renames: onto the document's own path too.
    m_bSaveAs = TRUE;
    const BOOL saved = SaveDocumentFile(path);
    m_bSaveAs = FALSE;
    if (saved)
        TakeSavedPath(path);
    return saved;
}

void CVellinoDoc::NoteWorkingDatabase() {
    if (!GetDocumentSaved() && !m_strDbPath.empty() && InProgramFolder(m_strDbPath))
        m_strWorkingDb = m_strDbPath;
}

void CVellinoDoc::ResetContents() {
    m_objects.DestroyAll();
    m_boundTable.CloseRecordSet();
    m_dbInfo.CloseDBConnection();
    // Only the database made for this untitled document: a bound database that merely
    // lies in the program folder belongs to someone else.
    if (!m_strWorkingDb.empty() && m_strDbPath == m_strWorkingDb) {
        RemoveDatabaseFiles(m_strDbPath);
        m_strDbPath.clear();
    }
    m_strWorkingDb.clear();
}

BOOL CVellinoDoc::CopyDatabaseToDocFolder(const CString& folder, const CString& title) {
    if (m_strDbPath.empty())
        return TRUE;
    const wxFileName database(m_strDbPath);
    const CString extension = database.GetExt().empty() ? CString() : "." + database.GetExt();
    const CString target = folder + "/" + title + extension;
    if (!InProgramFolder(m_strDbPath) || SameFile(target, m_strDbPath) || target == m_strDbPath)
        return TRUE;
    // Another database of that name would be lost without a word.
    if (wxFileExists(target) && AfxMessageBox(target + CString::FromUTF8("已存在，是否替换？"),
                                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const CString source = m_strDbPath;
    const CString oldConnect = m_strConnect;
    const CString boundTable = m_boundTable.m_strName;
    // Closed first, so that the copy holds everything the connection wrote.
    m_boundTable.CloseRecordSet();
    m_dbInfo.CloseDBConnection();
    if (!CopyWholeFile(source, target)) {
        AfxMessageBox(CString::FromUTF8("无法从源数据库") + source +
                      CString::FromUTF8("复制到目标数据库") + target);
        ReconnectDatabase(CString(), CString(), boundTable);
        return FALSE;
    }
    m_strConnect = ReplaceDataSource(oldConnect, target);
    if (!m_dbInfo.ConnecDB(m_strConnect)) {
        AfxMessageBox(CString::FromUTF8("无法连接源数据库") + target);
        m_strConnect = oldConnect;
        ReconnectDatabase(CString(), CString(), boundTable);
        return FALSE;
    }
    m_strDbPath = target;
    ReconnectDatabase(CString(), CString(), boundTable);
    // A database the operator bound stays where it was; the one made for this document
    // has moved.
    if (source == m_strWorkingDb)
        RemoveDatabaseFiles(source);
    m_strWorkingDb.clear();
    m_dbInfo.Refresh();
    return TRUE;
}
