/*
 * Keeps an in-memory SQLite database behind the engine interface and forwards statements to it.
 * Changes pass RequireWritable first and then reach the derived class through Changed, its chance
 * to store them. Errors raised here carry the source name given by the derived class.
 */
#include "platform/data/MemoryCopyEngine.h"

#include <sqlite3.h>

#include "platform/data/ComError.h"
#include "platform/data/ProviderError.h"
#include "platform/data/SqliteEngine.h"

CMemoryCopyEngine::CMemoryCopyEngine(bool readOnly, const CString& connectString, Errors& errors,
                                     const CString& source)
    : m_errors(errors), m_readOnly(readOnly), m_connect(connectString), m_source(source) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed as
        // well.
        sqlite3_close(db);
        RaiseProviderError(m_errors, E_FAIL_HR, {{"Out of memory.", "", 0}}, m_source);
    }
    m_sqlite = std::make_unique<CSqliteEngine>(db, connectString, errors);
    m_dialect = m_sqlite->Dialect().WithBracketedTableNames();
}

// Defined here because destroying the unique_ptr needs the complete CSqliteEngine, which the
// header only declares.
CMemoryCopyEngine::~CMemoryCopyEngine() = default;

void CMemoryCopyEngine::Raise(const _com_error& e) const {
    RaiseProviderError(m_errors, e.Error(), {{e.Description(), "", 0}}, m_source);
}

std::unique_ptr<IResultReader> CMemoryCopyEngine::Query(const CString& sql,
                                                        const Parameters_t& params) {
    return m_sqlite->Query(sql, params);
}

void CMemoryCopyEngine::RequireWritable() const {
    if (m_readOnly)
        RaiseProviderError(m_errors, E_FAIL_HR,
                           {{"Cannot update. Database or object is read-only.", "", 0}}, m_source);
}

void CMemoryCopyEngine::RefuseTransactions() const {
    RaiseProviderError(
        m_errors, adErrFeatureNotAvailable,
        {{"Object or provider is not capable of performing requested operation.", "", 0}},
        m_source);
}

long CMemoryCopyEngine::Execute(const CString& sql, const Parameters_t& params) {
    RequireWritable();
    const long changed = m_sqlite->Execute(sql, params);
    // Changed runs after the statement has taken effect here, so a failure in it does not undo the
    // copy, unlike in ExecuteForOneRow.
    if (changed > 0)
        Changed();
    return changed;
}

long CMemoryCopyEngine::ExecuteForOneRow(const CString& sql, const Parameters_t& params) {
    RequireWritable();
    // The file is written while the change can still be undone in the copy.
    return m_sqlite->ChangeOneRow(sql, params, [this] { Changed(); });
}

std::optional<CString> CMemoryCopyEngine::KeyColumn(const CString& table) {
    return m_sqlite->KeyColumn(table);
}
