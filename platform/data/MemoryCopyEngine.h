#pragma once
// The base of the back ends that read a whole file into an in-memory SQLite database and
// answer from there (workbooks, genuine Access files): statements, keys and the statement
// forms are SQLite's; the table list is the file's own, its names given as Jet gives them.

#include <memory>

#include "platform/data/DataEngine.h"
#include "platform/data/Errors.h"

class CSqliteEngine;
class _com_error;

class CMemoryCopyEngine : public IDataEngine {
public:
    ~CMemoryCopyEngine() override;

    std::unique_ptr<IResultReader> Query(const CString& sql, const Parameters_t& params) override;
    long Execute(const CString& sql, const Parameters_t& params) override;
    long ExecuteForOneRow(const CString& sql, const Parameters_t& params) override;
    std::vector<TableEntry> Tables() override { return m_tables; }
    std::optional<CString> KeyColumn(const CString& table) override;
    // Every change is written to the file at once: there is nothing to undo it with.
    bool HasTransactions() const override { return false; }
    void BeginTrans() override { RefuseTransactions(); }
    void CommitTrans() override { RefuseTransactions(); }
    void RollbackTrans() override { RefuseTransactions(); }
    bool IsReadOnly() const override { return m_readOnly; }
    const CDialect& Dialect() const override { return m_dialect; }
    CString ConnectionString() const override { return m_connect; }

protected:
    CMemoryCopyEngine(bool readOnly, const CString& connectString, Errors& errors,
                      const CString& source);

    // Raises a reading or writing failure of the file as the provider's error.
    [[noreturn]] void Raise(const _com_error& e) const;
    CSqliteEngine& Copy() { return *m_sqlite; }
    void AddTable(const CString& name, const CString& type) { m_tables.push_back({name, type}); }
    // Called after a statement changed rows of the copy; a change of one row is undone
    // again when this throws.
    virtual void Changed() {}

    Errors& m_errors;

private:
    void RequireWritable() const;
    [[noreturn]] void RefuseTransactions() const;

    bool m_readOnly;
    CString m_connect;
    CString m_source;
    std::unique_ptr<CSqliteEngine> m_sqlite;
    CDialect m_dialect;
    std::vector<TableEntry> m_tables;
};
