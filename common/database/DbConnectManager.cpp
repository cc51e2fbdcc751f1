/*
 * Turns a menu choice into a connected m_pDBInfo: pick a file, build the connection string from
 * the kind's row, connect, reload the tables and record the outcome. The create commands first
 * write an empty SQLite database at the chosen path. When a chosen file cannot be opened, control
 * passes to OnSelDB, which connects through the data link prompt instead. m_pDBInfo belongs to the
 * caller and must be set before a create or select command runs.
 */
#include "common/database/DbConnectManager.h"

#include <wx/filename.h>

#include "platform/data/ComError.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqliteEngine.h"
#include "platform/ui/PromptService.h"

namespace {

struct KindRow {
    int kind;
    const char* prefix;  // the provider, up to the path
    const char* tail;    // after the path
    const char* extension;
};

const KindRow kKinds[] = {
    {DbKindAccess, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=", "", "mdb"},
    {DbKindAccess2007, "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=", "", "accdb"},
    {DbKindExcel2003, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=",
     ";Extended Properties=\"Excel 8.0;HDR=YES;IMEX=0;ReadOnly=False\";Persist Security Info=False",
     "xls"},
    {DbKindExcel2007, "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=",
     ";Extended Properties=Excel 12.0;Persist Security Info=False", "xlsx"},
};

const KindRow& Row(int kind) {
    for (const auto& row : kKinds) {
        if (row.kind == kind)
            return row;
    }
    // Kinds without a row, such as DbKindDataLink, are treated as Access.
    return kKinds[0];
}

const char* const kPasswordHint =
    "无法打开这个数据库,可能数据库有密码保护\n请按  '连接数据库...'  按钮\n选择有密码保护的数据库";

}  // namespace

CDbConnectManager::CDbConnectManager() = default;

CString CDbConnectManager::ConnectStringFor(int kind, const CString& path) {
    const KindRow& row = Row(kind);
    // A path holding ";" or quotes is quoted, so that it cannot add properties.
    return CString(row.prefix) + CConnectionString::QuoteValue(path) + row.tail;
}

bool CDbConnectManager::ChooseFile(int kind, bool save, CString& path) const {
    const KindRow& row = Row(kind);
    FileDialogRequest request;
    request.save = save;
    request.defaultExtension = row.extension;
    // For "mdb" this gives "MS ACCESS 数据库文件.mdb|*.mdb||".
    request.filter =
        CString::FromUTF8("MS ACCESS 数据库文件.") + row.extension + "|*." + row.extension + "||";
    request.overwritePrompt = true;
    CStringArray paths;
    if (!Prompts().ChooseFiles(request, paths) || paths.IsEmpty())
        return false;
    path = paths[0];
    return true;
}

BOOL CDbConnectManager::IsFileExist(const CString& path) const {
    return wxFileName::FileExists(path) || wxFileName::DirExists(path);
}

void CDbConnectManager::OnCreateaccessfile() {
    CreateDatabase(DbKindAccess);
}

void CDbConnectManager::OnCreateaccess2007file() {
    CreateDatabase(DbKindAccess2007);
}

// Cancelling leaves the present connection open. Once a file is chosen the connection is closed
// before the file is written, so the database being replaced is not still in use through it.
void CDbConnectManager::CreateDatabase(int kind) {
    CString path;
    if (!ChooseFile(kind, true, path)) {
        m_nResult = 255;
        return;
    }
    m_pDBInfo->CloseDBConnection();
    try {
        // Written beside the target and renamed over it: a failure keeps an earlier file.
        CreateEmptySqliteDatabase(path);
    } catch (const _com_error& e) {
        AfxMessageBox(CString::Format(CString::FromUTF8("  创建数据库失败！ 原因：%s (%d)\n\n"),
                                      e.Description(), static_cast<int>(e.Error() & 0xFFFF)),
                      MB_ICONERROR);
        return;
    }
    m_strConnect = ConnectStringFor(kind, path);
    // Set before connecting, because ConnecDB lists the tables by the rules of this kind.
    m_pDBInfo->m_nDbKind = kind;
    m_pDBInfo->ConnecDB(m_strConnect);
    m_pDBInfo->Refresh();
    m_strFilePath = path;
    m_nResult = 255;
}

void CDbConnectManager::OnSelaccessfile() {
    SelectDatabase(DbKindAccess);
}

void CDbConnectManager::OnSelaccess2007file() {
    SelectDatabase(DbKindAccess2007);
}

void CDbConnectManager::OnSelExcel2003file() {
    SelectDatabase(DbKindExcel2003);
}

void CDbConnectManager::OnSelExcel2007file() {
    SelectDatabase(DbKindExcel2007);
}

void CDbConnectManager::SelectDatabase(int kind) {
    CString path;
    if (!ChooseFile(kind, false, path))
        return;
    m_strConnect = ConnectStringFor(kind, path);
    bool connected = false;
    if (kind == DbKindAccess || kind == DbKindExcel2003) {
        m_pDBInfo->m_nDbKind = kind;
        connected = m_pDBInfo->ConnecDB(m_strConnect);
        if (connected) {
            m_pDBInfo->m_nDbKind = kind;
            // ConnecDB returns at once when the same string is already open, so the list is reread
            // here.
            m_pDBInfo->Refresh();
            if (kind == DbKindExcel2003 && m_pTable)
                m_pTable->Open(TRUE);
        }
    } else {
        // The document keeps its present connection until the new one has opened and its tables
        // were read.
        CDBInfo second;
        second.m_nDbKind = kind;  // the sheets are listed with their brackets
        connected = second.ConnecDB(m_strConnect);
        if (connected) {
            m_pDBInfo->m_nDbKind = kind;
            // Detach empties the second object, so its destructor does not close the connection
            // that has just moved.
            m_pDBInfo->Attach(second.Detach());
            m_pDBInfo->Refresh();
        }
    }
    if (!connected) {
        AfxMessageBox(CString::FromUTF8(kPasswordHint));
        // OnSelDB sets the string, result and path itself, hence the return without touching them
        // here.
        OnSelDB();
        return;
    }
    m_nResult = 1;
    m_strFilePath = path;
}

void CDbConnectManager::OnSelDB() {
    CDBInfo chosen;
    // The empty string makes ConnecDB show the data link prompt. Using a local object means that
    // cancelling leaves the document's connection as it was.
    if (!chosen.ConnecDB(CString())) {
        AfxMessageBox(CString::FromUTF8("无法打开这个数据库"));
        return;
    }
    if (chosen.IsReadOnly())
        AfxMessageBox(CString::FromUTF8("该数据库为只读,无法对该数据库进行修改操作"));
    // Read before Detach, after which the object has no connection to ask.
    m_strConnect = chosen.GetConnectString();
    // Set before Attach: a leftover Excel kind would drop tables whose names do not end in "$".
    m_pDBInfo->m_nDbKind = DbKindDataLink;
    m_pDBInfo->Attach(chosen.Detach());
    m_pDBInfo->Refresh();
    m_nResult = 1;
    // A data link choice supplies no file path, so an earlier one must not linger.
    m_strFilePath.clear();
}
