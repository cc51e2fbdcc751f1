#pragma once
// A workbook's sheets as rows of cells, as the Excel back end reads and writes them.

#include <vector>

#include "platform/core/CString.h"

struct WorkbookCell {
    enum class Kind { Empty, Number, Text, Boolean, Date };
    Kind kind = Kind::Empty;
    double number = 0;  // numbers, booleans (0 or 1) and OLE dates
    CString text;
};

struct WorkbookSheet {
    CString name;
    std::vector<std::vector<WorkbookCell>> rows;  // row 0 holds the column names
};

struct Workbook {
    std::vector<WorkbookSheet> sheets;
};

// Each throws _com_error with the reason when the file cannot be read or written.
Workbook ReadXlsx(const CString& path);
Workbook ReadXls(const CString& path);
// Written beside path and renamed over it, so that a failure keeps the old file.
void WriteXlsx(const CString& path, const Workbook& workbook);
