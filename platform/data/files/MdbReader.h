#pragma once
// Reads the user tables of a genuine Access file (Jet 3, Jet 4 or ACE 12) through
// libmdb. Such files are only ever read: no Linux library writes them.

#include <vector>

#include "platform/data/files/FileTable.h"

namespace filetable {

// The tables without their rows, for listing.
bool ReadMdbTableList(const CString& path, std::vector<Table>& tables, CString& error);

// The tables with every row; long binary (OLE) and memo values whole.
bool ReadMdbTables(const CString& path, std::vector<Table>& tables, CString& error);

}  // namespace filetable
