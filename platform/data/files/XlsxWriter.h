#pragma once
// Writes tables as the worksheets of a new .xlsx workbook: the column names in the first
// row, one row a record. The workbook is written beside the target and renamed over it,
// so a failed write leaves the earlier file as it was. Only values are kept: formatting
// and formulas of an earlier workbook are not carried over.

#include <vector>

#include "platform/data/files/FileTable.h"

namespace filetable {

bool WriteXlsxWorkbook(const CString& path, const std::vector<Table>& sheets, CString& error);

}  // namespace filetable
