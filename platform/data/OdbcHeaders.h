#pragma once
// unixODBC's headers, for the ODBC back end only. They make up Windows types of their
// own; the one that is a macro (BOOL) would rewrite ours, so it goes again.

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#undef BOOL
