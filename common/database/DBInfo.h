/*
 * Ties the lifetime of table descriptions to the connection they were read from. A caller sets
 * m_nDbKind, connects or attaches, then walks the tables by index; Detach passes the open
 * connection on to another holder.
 */
#pragma once
// The system's one kind of database connection: an ADO connection with the list of the
// database's user tables, and the classification of ADO column types.

#include "common/database/TableInfo.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/AdoPointers.h"

class _com_error;

enum DbKind {
    DbKindAccess = 0,
    DbKindAccess2007 = 1,
    DbKindExcel2003 = 2,
    DbKindExcel2007 = 3,
    DbKindSqlServer = 4,
    DbKindDataLink = 5,
};

enum FieldValueClass {
    FieldValueText = 0,
    FieldValueInteger = 1,
    FieldValueReal = 2,
    FieldValuePicture = 3,
    FieldValueDate = 4,
    FieldValueOther = 5,
};

class CDBInfo {
public:
    CDBInfo();
    virtual ~CDBInfo();
    // Not copyable: two copies would each delete the same CTableInfo objects.
    CDBInfo(const CDBInfo&) = delete;
    CDBInfo& operator=(const CDBInfo&) = delete;

    BOOL ConnecDB(const CString& connect);
    BOOL GetTabes(BOOL bReload);
    void Refresh();
    void CloseDBConnection();
    void RemoveTables();
    BOOL Attach(const _ConnectionPtr& connection);
    _ConnectionPtr Detach();
    _ConnectionPtr GetConnectionPrt() const { return m_pConnection; }
    CString GetConnectString() const;
    // The table stays owned by this object; null when the index is out of range.
    CTableInfo* GetTable(int i) const;
    int GetTableCount() const { return m_arrTables.GetSize(); }
    BOOL IsTableExist(const CString& name) const;
    BOOL IsReadOnly() const;

    static int MapFieldType(WORD type);
    static CString GenerateComError(const _com_error& e);
    static CString GenerateProviderError(const _ConnectionPtr& connection);

private:
    _ConnectionPtr m_pConnection;
    // Owned CTableInfo pointers, freed by RemoveTables.
    CPtrArray m_arrTables;
    int m_bTablesLoaded = 0;
    CString m_strConnect;

public:
    // Read by GetTabes while listing, so a change takes effect at the next load.
    int m_nDbKind = DbKindAccess;
};

BOOL IsImageField(DWORD type);
