#pragma once
// The embedded default back end: a local database file through libsqlite3.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/data/DataEngine.h"
#include "platform/data/Errors.h"

struct sqlite3;
struct sqlite3_stmt;

class CSqliteEngine : public IDataEngine {
public:
    // path: an existing database file (never created here).
    CSqliteEngine(const CString& path, bool readOnly, const CString& connectString, Errors& errors);
    // An engine over an already opened handle, which it then owns (in-memory databases).
    CSqliteEngine(sqlite3* db, const CString& connectString, Errors& errors);
    ~CSqliteEngine() override;

    std::unique_ptr<IResultReader> Query(const CString& sql, const Parameters_t& params) override;
    long Execute(const CString& sql, const Parameters_t& params) override;
    long ExecuteForOneRow(const CString& sql, const Parameters_t& params) override;
    std::vector<TableEntry> Tables() override;
    std::optional<CString> KeyColumn(const CString& table) override;
    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    bool IsReadOnly() const override;
    const CDialect& Dialect() const override { return m_dialect; }
    CString ConnectionString() const override { return m_connect; }

    sqlite3* Handle() const { return m_db; }

    // ExecuteForOneRow, with a last step that runs once the one row is changed and before
    // the change is kept; when it throws the change is undone.
    long ChangeOneRow(const CString& sql, const Parameters_t& params,
                      const std::function<void()>& beforeKeeping);

    // Statements are prepared once and kept; a statement still being read is not shared.
    sqlite3_stmt* Acquire(const CString& sql);
    void Release(sqlite3_stmt* stmt);
    // Raises the last error; the statement, when given, is released first.
    [[noreturn]] void Fail(sqlite3_stmt* release = nullptr);

private:
    void Bind(sqlite3_stmt* stmt, const Parameters_t& params);
    void ForgetStaleStatements();

    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };

    sqlite3* m_db = nullptr;
    CString m_connect;
    Errors& m_errors;
    CDialect m_dialect{DialectKind::Sqlite};
    std::unordered_map<std::string, Cached> m_cache;
    sqlite3_stmt* m_schemaProbe = nullptr;
    int m_schemaVersion = -1;
};

// Creates an empty database file at path: written under a temporary name beside it and
// renamed over it, so that a failure leaves an earlier file as it was. Throws _com_error.
void CreateEmptySqliteDatabase(const CString& path);

// TRUE when the file starts with the SQLite header.
bool IsSqliteFile(const CString& path);
