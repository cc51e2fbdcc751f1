#pragma once
// "Driver=..." and "DSN=..." connection strings through unixODBC: SQL Server through
// FreeTDS, PostgreSQL through psqlODBC, SQLite through sqliteodbc, any other source.
// Internal to platform/data.

#include "platform/data/OdbcHeaders.h"

#include <map>
#include <memory>

#include "platform/data/DataEngine.h"
#include "platform/data/Errors.h"

class COdbcStatement;

class COdbcEngine : public IDataEngine {
public:
    COdbcEngine(const CString& connect, const CString& user, const CString& password, bool readOnly,
                Errors& errors);
    ~COdbcEngine() override;

    std::unique_ptr<IResultReader> Query(const CString& sql, const Parameters_t& params) override;
    long Execute(const CString& sql, const Parameters_t& params) override;
    long ExecuteForOneRow(const CString& sql, const Parameters_t& params) override;
    std::vector<TableEntry> Tables() override;
    std::optional<CString> KeyColumn(const CString& table) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    bool IsReadOnly() const override { return m_readOnly; }
    const CDialect& Dialect() const override { return m_dialect; }
    // The string given, not the driver's completed form: drivers add attributes that a
    // document keeping the string must not carry (sqliteodbc's LoadExt and Tracefile).
    CString ConnectionString() const override { return m_connect; }

    // A new statement handle on the connection, freed by the statement object.
    std::unique_ptr<COdbcStatement> NewStatement();
    // Raises the diagnostics of a handle.
    [[noreturn]] void Fail(SQLSMALLINT handleType, SQLHANDLE handle);

private:
    struct CatalogColumn {
        CString name;
        CString typeName;
        long size = 0;
        bool nullable = true;
        bool autoNumber = false;
    };
    CString DriverInfo(SQLUSMALLINT what) const;
    void RequireWritable() const;
    void SetAutoCommit(bool on);
    // Ends the caller's transaction, or the one-row change's own.
    void EndTransaction(SQLSMALLINT completion);
    const std::vector<CatalogColumn>& Catalog(const CString& table);
    std::vector<CString> PrimaryKey(const CString& table);
    // Drivers describe results loosely (sqliteodbc: CHAR as VARCHAR, every column
    // nullable); the catalog of the base table has the declared types and constraints.
    void CompleteFromCatalog(std::vector<ColumnInfo>& columns, const CString& sql);

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
    bool m_inTransaction = false;
    CString m_connect;
    bool m_readOnly;
    CString m_dbms;
    CDialect m_dialect;
    Errors& m_errors;
    std::map<CString, std::vector<CatalogColumn>> m_catalog;
};
