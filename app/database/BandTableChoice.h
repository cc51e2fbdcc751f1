#pragma once
// The rules of the bound-table choice without its window: the names offered, the one
// preselected and what OK does to the binding.

#include <vector>

#include "platform/core/CString.h"

class CDBInfo;
class CTableInfo;

class CBandTableChoice {
public:
    // The tables of the database as last loaded; none without a connection string.
    static std::vector<CString> Names(const CString& connect, const CDBInfo* db);
    // The entry that names the bound table, ignoring case; -1 when none does.
    static int Preselection(const std::vector<CString>& names, const CTableInfo* bound);
    // OK: the bound table takes the chosen table and the database's connection and
    // reads its columns again; without a choice it stays as it was.
    static void Apply(const std::vector<CString>& names, int chosen, CDBInfo* db,
                      CTableInfo* bound);
};
