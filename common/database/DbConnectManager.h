#pragma once
// The card document's commands that choose or create a database: they ask for the file,
// build the connection string of its kind, connect the document's CDBInfo and report
// the string, the path and a result code.

#include "common/database/DBInfo.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDbConnectManager {
public:
    CDbConnectManager();

    void OnCreateaccessfile();
    void OnCreateaccess2007file();
    void OnSelaccessfile();
    void OnSelaccess2007file();
    void OnSelExcel2003file();
    void OnSelExcel2007file();
    void OnSelDB();
    BOOL IsFileExist(const CString& path) const;

    // The connection string of a database kind for the file at path.
    static CString ConnectStringFor(int kind, const CString& path);

    CTableInfo* m_pTable = nullptr;
    CDBInfo* m_pDBInfo = nullptr;
    CString m_strConnect;
    int m_nResult = 0;
    CString m_strFilePath;

private:
    void CreateDatabase(int kind);
    // Connects m_pDBInfo itself (kinds 0 and 2) or through a second connection that is
    // moved into it (kinds 1 and 3).
    void SelectDatabase(int kind);
    bool ChooseFile(int kind, bool save, CString& path) const;
};
