#pragma once
// Reads the worksheets of a BIFF workbook (.xls, Excel 97 to 2003) as tables, through
// freexl. Such workbooks are only ever read.

#include <vector>

#include "platform/data/files/FileTable.h"

namespace filetable {

bool ReadXlsWorkbook(const CString& path, std::vector<Table>& sheets, CString& error);

}  // namespace filetable
