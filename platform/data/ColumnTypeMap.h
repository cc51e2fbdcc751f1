#pragma once
// Declared column type words (as SQLite keeps them, or as Jet and other engines
// name them) in ADO's terms.

#include "platform/core/CString.h"

struct AdoColumnType {
    int type;  // DataTypeEnum
    long definedSize;
    bool fixed;
};

// "VARCHAR(40)", "INTEGER", "Text(20)", "Memo", ... ; an empty word gives none.
bool AdoTypeFromDeclared(const CString& declared, AdoColumnType& out);
