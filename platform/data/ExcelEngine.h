#pragma once
// Excel workbooks as databases: each sheet a table named "Sheet1$" whose first row gives
// the column names. The workbook is read into an in-memory SQLite database; every change
// writes the .xlsx back. Excel 97-2003 workbooks are read-only.

#include <memory>

#include "platform/data/DataEngine.h"
#include "platform/data/Errors.h"

class CSqliteEngine;
struct Workbook;

class CExcelEngine : public IDataEngine {
public:
    enum class Format { Xlsx, Xls };

    CExcelEngine(const CString& path, Format format, bool readOnly, const CString& connectString,
                 Errors& errors);
    ~CExcelEngine() override;

    std::unique_ptr<IResultReader> Query(const CString& sql, const Parameters_t& params) override;
    long Execute(const CString& sql, const Parameters_t& params) override;
    std::vector<TableEntry> Tables() override;
    std::optional<CString> KeyColumn(const CString& table) override;
    bool IsReadOnly() const override { return m_readOnly; }
    const CDialect& Dialect() const override;
    CString ConnectionString() const override { return m_connect; }

private:
    void Load(const Workbook& workbook);
    void Save();

    CString m_path;
    bool m_readOnly;
    CString m_connect;
    Errors& m_errors;
    std::unique_ptr<CSqliteEngine> m_sqlite;
    std::vector<CString> m_tables;  // in the workbook's order
};

// The format of a workbook file from its first bytes; none when it is neither.
std::optional<CExcelEngine::Format> WorkbookFormat(const CString& path);
