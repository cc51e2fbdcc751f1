#pragma once
// "printflag.ini" in the program folder: the mark table that card production writes its
// print marks into, with the columns it uses. Read into the document by
// CVellinoDoc::ReadPrintFlagSettings.

#include "platform/core/CString.h"

CString PrintFlagFilePath();
