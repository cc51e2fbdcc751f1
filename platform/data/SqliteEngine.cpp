/*
 * Runs SQL on one SQLite connection and turns its failures into provider errors. Query and Execute
 * share one path: Acquire finds or prepares the statement, Bind fills in its parameters, and
 * Release gives it back to the cache or finalises it. Execute does this within the call, while
 * Query hands the statement to a reader that holds it until it is destroyed, so readers must be
 * gone before the engine. Acquire first compares the schema version, so that kept statements are
 * dropped after a schema change. Two free functions create an empty database file and recognise
 * one by its header.
 */
#include "platform/data/SqliteEngine.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/data/ComError.h"
#include "platform/data/FileReplace.h"
#include "platform/data/OleDate.h"
#include "platform/data/ProviderError.h"
#include "platform/data/SqliteReader.h"

namespace {

const CString kSource = "SQLite";
// With this many statements kept, a new text is still prepared but not cached, and Release
// finalises it. Nothing is evicted to make room; entries leave when the schema version changes.
constexpr std::size_t kCacheLimit = 64;

bool OnlyBlanksOrSemicolons(const char* tail) {
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    }
    return true;
}

[[noreturn]] void ThrowOpenFailure(sqlite3* db, const CString& path) {
    // The text is copied before the close, since it belongs to the handle. SQLite leaves the
    // handle null when it cannot allocate one, and closing null does nothing.
    const CString text = db ? CString::FromUTF8(sqlite3_errmsg(db)) : CString("out of memory");
    sqlite3_close(db);
    throw _com_error(E_FAIL_HR, "Could not open database '" + path + "': " + text, kSource);
}

}  // namespace

CSqliteEngine::CSqliteEngine(const CString& path, bool readOnly, const CString& connectString,
                             Errors& errors)
    : m_connect(connectString), m_errors(errors) {
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new database.
    // SQLITE_OPEN_NOMUTEX drops SQLite's own locking of the connection, so two threads must not
    // use this engine at the same time.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.utf8_string().c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. That happens here because the destructor does not run when a constructor throws.
        std::vector<ProviderMessage> messages{
            {"Could not open database '" + path + "': " + CString::FromUTF8(sqlite3_errmsg(m_db)),
             "", sqlite3_errcode(m_db)}};
        sqlite3_close(m_db);
        m_db = nullptr;
        RaiseProviderError(m_errors, E_FAIL_HR, messages, kSource);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A lock held by another connection is waited for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
}

// The handle is taken as it is: the busy timeout and result code setting of the other constructor
// are not applied to it.
CSqliteEngine::CSqliteEngine(sqlite3* db, const CString& connectString, Errors& errors)
    : m_db(db), m_connect(connectString), m_errors(errors) {}

CSqliteEngine::~CSqliteEngine() {
    // Statements go before the connection, as sqlite3_close refuses to close while one is still
    // open. Finalising a probe that was never prepared is a no-op on null.
    for (auto& [sql, cached] : m_cache)
        sqlite3_finalize(cached.stmt);
    sqlite3_finalize(m_schemaProbe);
    sqlite3_close(m_db);
}

void CSqliteEngine::Fail(sqlite3_stmt* release) {
    // Code and message are read before the release, because later calls on the connection may
    // replace them.
    const int code = sqlite3_extended_errcode(m_db);
    const CString message = CString::FromUTF8(sqlite3_errmsg(m_db));
    if (release)
        Release(release);
    // The low byte of an extended code is its primary code: a unique violation is 2067 = 8 * 256 +
    // 19, and 19 is SQLITE_CONSTRAINT.
    const HRESULT hr =
        (code & 0xFF) == SQLITE_CONSTRAINT ? DB_E_INTEGRITYVIOLATION : DB_E_ERRORSINCOMMAND;
    RaiseProviderError(m_errors, hr, {{message, "", code}}, kSource);
}

void CSqliteEngine::ForgetStaleStatements() {
    // A kept statement describes its columns as they were when it was prepared; after a
    // change of the schema (by any connection) it must be prepared again.
    if (!m_schemaProbe &&
        sqlite3_prepare_v3(m_db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                           &m_schemaProbe, nullptr) != SQLITE_OK)
        Fail();
    const int rc = sqlite3_step(m_schemaProbe);
    const int version = rc == SQLITE_ROW ? sqlite3_column_int(m_schemaProbe, 0) : -1;
    // The version has been read by now; the reset ends the probe's read, so it holds no lock
    // between calls, and readies it for the next one.
    sqlite3_reset(m_schemaProbe);
    if (rc != SQLITE_ROW)
        Fail();
    if (version == m_schemaVersion)
        return;
    m_schemaVersion = version;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // A statement in use belongs to a reader or a running Execute, and finalising it would
        // leave them with a dead pointer.
        if (it->second.busy) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.stmt);
        it = m_cache.erase(it);
    }
}

// Hands out a statement that the caller must pass to Release exactly once. When the kept statement
// for the text is busy, as with two open readers on the same query, a second one is prepared
// outside the cache.
sqlite3_stmt* CSqliteEngine::Acquire(const CString& sql) {
    ForgetStaleStatements();
    const std::string text = sql.utf8_string();
    auto it = m_cache.find(text);
    if (it != m_cache.end() && !it->second.busy) {
        it->second.busy = true;
        return it->second.stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, text.c_str(), static_cast<int>(text.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK)
        Fail();
    // SQLite prepares just the first statement and points tail at what follows. "SELECT 1;"
    // passes, while "SELECT 1; SELECT 2" is refused instead of having its second half ignored.
    if (!OnlyBlanksOrSemicolons(tail)) {
        sqlite3_finalize(stmt);
        RaiseProviderError(m_errors, DB_E_ERRORSINCOMMAND,
                           {{"Characters found after end of SQL statement.", "", 0}}, kSource);
    }
    // Text with nothing but blanks or a comment prepares without error and gives a null statement.
    if (!stmt)
        RaiseProviderError(m_errors, DB_E_ERRORSINCOMMAND, {{"The statement is empty.", "", 0}},
                           kSource);
    // An entry already present here is a busy one, and it must keep its own statement.
    if (it == m_cache.end() && m_cache.size() < kCacheLimit)
        m_cache.emplace(text, Cached{stmt, true});
    return stmt;
}

void CSqliteEngine::Release(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const char* sql = sqlite3_sql(stmt);
    auto it = sql ? m_cache.find(sql) : m_cache.end();
    // Equal text is not enough: a second statement prepared while the kept one was busy has the
    // same text, and must be finalised without marking the kept one free.
    if (it != m_cache.end() && it->second.stmt == stmt) {
        it->second.busy = false;
        return;
    }
    sqlite3_finalize(stmt);
}

void CSqliteEngine::Bind(sqlite3_stmt* stmt, const Parameters_t& params) {
    // SQLite would treat an unbound parameter as NULL without complaint, so the counts are
    // compared first. The statement goes back before the error is raised, since the callers do not
    // release it when Bind throws.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
        Release(stmt);
        RaiseProviderError(m_errors, DB_E_ERRORSINCOMMAND,
                           {{"No value given for one or more required parameters.", "", 0}},
                           kSource);
    }
    for (std::size_t n = 0; n < params.size(); ++n) {
        const _variant_t& v = params[n];
        // SQLite counts parameters from 1, the vector from 0.
        const int i = static_cast<int>(n) + 1;
        int rc = SQLITE_OK;
        if (v.IsNull() || v.IsEmpty()) {
            rc = sqlite3_bind_null(stmt, i);
        } else if (v.vt == VT_BOOL) {
            rc = sqlite3_bind_int(stmt, i, v.IntegerValue() ? 1 : 0);
        } else if (v.IsInteger()) {
            rc = sqlite3_bind_int64(stmt, i, v.IntegerValue());
        } else if (v.IsReal()) {
            rc = sqlite3_bind_double(stmt, i, v.RealValue());
        } else if (v.IsBytes()) {
            const auto& bytes = v.Bytes();
            // An empty vector may have a null data pointer, which SQLite would bind as NULL; the
            // zero-length blob keeps empty bytes distinct from NULL.
            rc = bytes.empty()
                     ? sqlite3_bind_zeroblob(stmt, i, 0)
                     : sqlite3_bind_blob64(stmt, i, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        } else {
            const std::string text =
                (v.vt == VT_DATE ? OleDateToText(v.RealValue()) : v.ToString()).utf8_string();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because text ends with this
            // block, before the statement is stepped.
            rc = sqlite3_bind_text64(stmt, i, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK)
            Fail(stmt);
    }
}

std::unique_ptr<IResultReader> CSqliteEngine::Query(const CString& sql,
                                                    const Parameters_t& params) {
    sqlite3_stmt* stmt = Acquire(sql);
    Bind(stmt, params);
    // Nothing has been stepped yet, so errors while running the query surface from the reader, not
    // from here.
    return std::make_unique<CSqliteReader>(*this, stmt);
}

long CSqliteEngine::Execute(const CString& sql, const Parameters_t& params) {
    sqlite3_stmt* stmt = Acquire(sql);
    Bind(stmt, params);
    int rc;
    // Rows are stepped over and dropped: a statement that returns rows may need to be run to its
    // end to finish its work.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        Fail(stmt);
    // Asked before Release, which may finalise the statement. sqlite3_changes keeps the count of
    // an earlier change after a read-only statement, so such a statement reports 0 instead.
    const bool changes = sqlite3_stmt_readonly(stmt) == 0;
    Release(stmt);
    return changes ? static_cast<long>(sqlite3_changes(m_db)) : 0;
}

long CSqliteEngine::ExecuteForOneRow(const CString& sql, const Parameters_t& params) {
    return ChangeOneRow(sql, params, {});
}

long CSqliteEngine::ChangeOneRow(const CString& sql, const Parameters_t& params,
                                 const std::function<void()>& beforeKeeping) {
    // A savepoint nests in a transaction of the caller's and is one of its own otherwise.
    Execute("SAVEPOINT one_row", {});
    const auto undo = [this] {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
        // closes it.
        Execute("ROLLBACK TO one_row", {});
        Execute("RELEASE one_row", {});
    };
    long changed = 0;
    try {
        changed = Execute(sql, params);
        if (changed == 1 && beforeKeeping)
            beforeKeeping();
    } catch (const _com_error&) {
        undo();
        throw;
    }
    // With 3 rows hit, the change is undone and 3 is returned, so a result other than 1 tells the
    // caller that nothing was kept. Zero rows take the same way out.
    if (changed == 1)
        Execute("RELEASE one_row", {});
    else
        undo();
    return changed;
}

std::vector<TableEntry> CSqliteEngine::Tables() {
    std::vector<TableEntry> out;
    // In LIKE an underscore matches any character, so it is escaped: sqlite_sequence is left out,
    // while a table named sqlitex is listed.
    auto reader = Query(
        "SELECT name, upper(type) FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT "
        "LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY name",
        {});
    while (reader->Next()) {
        TableEntry e;
        e.name = reader->Value(0).ToString();
        e.type = reader->Value(1).ToString();
        out.push_back(e);
    }
    return out;
}

std::optional<CString> CSqliteEngine::KeyColumn(const CString& table) {
    std::vector<CString> declared;
    {
        auto reader = Query("SELECT name FROM pragma_table_xinfo(?)", {_variant_t(table)});
        while (reader->Next())
            declared.push_back(reader->Value(0).ToString());
    }
    const auto name = m_dialect.RowIdName(declared);
    if (!name)
        return std::nullopt;
    // The call below serves as a test of whether the column exists; the values it fills in are not
    // used.
    const char* decl = nullptr;
    const char* collation = nullptr;
    int notNull = 0, primaryKey = 0, autoIncrement = 0;
    // Views and tables without a row id have none under any name.
    if (sqlite3_table_column_metadata(m_db, nullptr, table.utf8_string().c_str(),
                                      name->utf8_string().c_str(), &decl, &collation, &notNull,
                                      &primaryKey, &autoIncrement) != SQLITE_OK)
        return std::nullopt;
    return name;
}

void CSqliteEngine::BeginTrans() {
    // SQLite does not nest BEGIN: a second one fails while a transaction is open. ChangeOneRow
    // uses a savepoint for that reason.
    Execute("BEGIN", {});
}

void CSqliteEngine::CommitTrans() {
    Execute("COMMIT", {});
}

void CSqliteEngine::RollbackTrans() {
    Execute("ROLLBACK", {});
}

bool CSqliteEngine::IsReadOnly() const {
    // The connection is asked, not the flag given at opening, since SQLite falls back to read-only
    // when a file opened for writing is write-protected.
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void CreateEmptySqliteDatabase(const CString& path) {
    const std::string target = path.utf8_string();
    // The process id keeps two processes creating the same database from sharing a temporary file;
    // a leftover under that name is removed first.
    const std::string temporary = target + ".tmp-" + std::to_string(getpid());
    std::remove(temporary.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        ThrowOpenFailure(db, path);
    // The header is written with the first change; the file then has its format.
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE t(x); DROP TABLE t;", nullptr,
                     nullptr, &message) != SQLITE_OK) {
        // The message is copied before sqlite3_free, and the connection closed before its file is
        // removed.
        const CString text = CString::FromUTF8(message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        std::remove(temporary.c_str());
        throw _com_error(E_FAIL_HR, "Could not create database '" + path + "': " + text, kSource);
    }
    sqlite3_close(db);
    if (!ReplaceFileWith(temporary, target))
        throw _com_error(
            E_FAIL_HR,
            "Could not create database '" + path + "': " + CString::FromUTF8(std::strerror(errno)),
            kSource);
}

bool IsSqliteFile(const CString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    char header[16] = {};
    // The header is 15 characters and a closing zero byte, and 16 bytes compares that zero too. A
    // file shorter than 16 bytes fails the read and gives false, an empty one included.
    return in.read(header, sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0;
}
