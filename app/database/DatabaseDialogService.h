/*
 * Declares the implementation of the document's dialog interface, which keeps no state between
 * calls.
 */
#pragma once
// The database dialogs behind the document's database commands.

#include "app/workspace/document/DatabaseDialogs.h"

class CDatabaseDialogService : public IDatabaseDialogs {
public:
    void DesignTables(const CString& connect, CDBInfo* db, CTableInfo* bound) override;
    void ChooseBoundTable(const CString& connect, CDBInfo* db, CTableInfo* bound) override;
    // On IDOK connected tells the outcome, and connect changes only when it is 1.
    int ConnectSqlServer(CString& connect, CDBInfo* db, CTableInfo* photo, CTableInfo* bound,
                         BYTE& connected) override;
};
