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
        sqlite3_close(db);
        RaiseProviderError(m_errors, E_FAIL_HR, {{"Out of memory.", "", 0}}, m_source);
    }
    m_sqlite = std::make_unique<CSqliteEngine>(db, connectString, errors);
}

CMemoryCopyEngine::~CMemoryCopyEngine() = default;

void CMemoryCopyEngine::Raise(const _com_error& e) const {
    RaiseProviderError(m_errors, e.Error(), {{e.Description(), "", 0}}, m_source);
}

const CDialect& CMemoryCopyEngine::Dialect() const {
    return m_sqlite->Dialect();
}

std::unique_ptr<IResultReader> CMemoryCopyEngine::Query(const CString& sql,
                                                        const Parameters_t& params) {
    return m_sqlite->Query(sql, params);
}

long CMemoryCopyEngine::Execute(const CString& sql, const Parameters_t& params) {
    if (m_readOnly)
        RaiseProviderError(m_errors, E_FAIL_HR,
                           {{"Cannot update. Database or object is read-only.", "", 0}}, m_source);
    const long changed = m_sqlite->Execute(sql, params);
    if (changed > 0)
        Changed();
    return changed;
}

std::optional<CString> CMemoryCopyEngine::KeyColumn(const CString& table) {
    return m_sqlite->KeyColumn(table);
}
