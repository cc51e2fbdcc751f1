#pragma once
// "printflag.ini" in the program folder: the mark table that card production writes its
// print marks into, with the columns it uses. Read into the document by
// CVellinoDoc::ReadPrintFlagSettings.

#include "platform/core/CString.h"

CString PrintFlagFilePath();

// The column of the bound table that takes the mark when no mark table is set up.
inline constexpr const char* kPrintMarkColumn = "打印标识";
