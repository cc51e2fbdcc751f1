#pragma once
// A workbook's sheets as rows of cells, as the Excel back end reads and writes them.

#include <cstddef>
#include <map>
#include <vector>

#include "platform/core/CString.h"

struct WorkbookCell {
    enum class Kind { Empty, Number, Text, Boolean, Date };
    Kind kind = Kind::Empty;
    double number = 0;  // numbers, booleans (0 or 1) and OLE dates
    CString text;
};

// The cells present only, by row and then by column (both from 0), so that a sheet takes
// memory by what it holds, not by how far its cells lie apart.
using WorkbookRow = std::map<std::size_t, WorkbookCell>;

struct WorkbookSheet {
    CString name;
    std::map<std::size_t, WorkbookRow> rows;  // row 0 holds the column names
};

// Excel's own limit on the characters of a cell.
inline constexpr std::size_t kMaxCellCharacters = 32767;

struct Workbook {
    std::vector<WorkbookSheet> sheets;
};

// Each throws _com_error with the reason when the file cannot be read or written.
Workbook ReadXlsx(const CString& path);
Workbook ReadXls(const CString& path);
// Written beside path and renamed over it, so that a failure keeps the old file.
void WriteXlsx(const CString& path, const Workbook& workbook);
