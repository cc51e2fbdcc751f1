#pragma once
// Excel workbooks as databases: each sheet a table named "Sheet1$" whose first row gives
// the column names. Every change writes the .xlsx back; Excel 97-2003 workbooks are
// read-only.

#include <optional>
#include <utility>

#include "platform/data/MemoryCopyEngine.h"
#include "platform/data/Workbook.h"

class CExcelEngine : public CMemoryCopyEngine {
public:
    enum class Format { Xlsx, Xls };

    CExcelEngine(const CString& path, Format format, bool readOnly, const CString& connectString,
                 Errors& errors);

private:
    void Load(const Workbook& workbook);
    void Changed() override;

    struct SheetTable {
        CString table;
        // Each cell of the first row as it was read, by the column name made of it.
        std::vector<std::pair<CString, WorkbookCell>> heads;
    };

    CString m_path;
    std::vector<SheetTable> m_sheetTables;  // in the workbook's order
};

// The format of a workbook file from its first bytes; none when it is neither.
std::optional<CExcelEngine::Format> WorkbookFormat(const CString& path);
