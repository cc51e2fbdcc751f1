#pragma once
// What the document needs of the database dialogs: table design, the choice of the bound
// table and the SQL Server connection. Each works on the document's connection and tables
// directly; the main frame installs the real dialogs, tests install doubles.

#include "app/workspace/document/ServiceSlot.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDBInfo;
class CTableInfo;

class IDatabaseDialogs {
public:
    virtual ~IDatabaseDialogs() = default;
    // CTableOperDlg: creates, rebuilds and deletes tables of the connection.
    virtual void DesignTables(const CString& connect, CDBInfo* db, CTableInfo* bound) = 0;
    // CBandTableDlg: OK with a table chosen rebinds the bound table to it.
    virtual void ChooseBoundTable(const CString& connect, CDBInfo* db, CTableInfo* bound) = 0;
    // CSqlConnectDlg: IDOK or IDCANCEL. After IDOK connected is 1 when db is connected with
    // the string that was tried, which connect then holds; 0 when that failed, and db and
    // connect are as they were.
    virtual int ConnectSqlServer(CString& connect, CDBInfo* db, CTableInfo* photo,
                                 CTableInfo* bound, BYTE& connected) = 0;
};

// Null until installed; the previous dialogs are returned.
inline IDatabaseDialogs* TheDatabaseDialogs() {
    return CServiceSlot<IDatabaseDialogs>::Get();
}
inline IDatabaseDialogs* InstallDatabaseDialogs(IDatabaseDialogs* dialogs) {
    return CServiceSlot<IDatabaseDialogs>::Install(dialogs);
}
