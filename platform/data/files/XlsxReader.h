#pragma once
// Reads the worksheets of an Office Open XML workbook (.xlsx) as tables. Named ranges
// are left out: only worksheets are tables.

#include <vector>

#include "platform/data/files/FileTable.h"

namespace filetable {

// The sheets in workbook order, each named as in the workbook. False with a message in
// error when the file is no readable workbook.
bool ReadXlsxWorkbook(const CString& path, std::vector<Table>& sheets, CString& error);

}  // namespace filetable
