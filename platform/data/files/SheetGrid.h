#pragma once
// The cells of one worksheet as read, and the table the database view of a sheet makes
// of them: the first used row names the columns, each column's type is what its values
// share, and the rows below are the records.

#include <map>

#include "platform/data/files/FileTable.h"

namespace filetable {

// Excel's own limits: a sheet beyond them is damaged.
inline constexpr int kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;

struct SheetGrid {
    std::map<int, std::map<int, Cell>> rows;  // row, then column, both from 0

    void Set(int row, int column, Cell value) { rows[row][column] = std::move(value); }
};

// Columns without a name in the first row are named F1, F2, ... by position, as the
// Excel driver names them.
Table TableFromGrid(const CString& name, const SheetGrid& grid);

// A number as text, the way a text column shows numbers: no trailing zeros.
CString NumberText(double value);

}  // namespace filetable
