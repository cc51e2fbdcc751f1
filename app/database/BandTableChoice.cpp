/*
 * Offers the tables of a loaded database, finds the entry of the table already bound, and rebinds
 * that table to a chosen entry. The three functions hold no state: the list from Names goes to the
 * other two, so an index from Preselection or the operator fits only that same list.
 */
#include "app/database/BandTableChoice.h"

#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"

std::vector<CString> CBandTableChoice::Names(const CString& connect, const CDBInfo* db) {
    std::vector<CString> names;
    if (connect.empty() || !db)
        return names;
    for (int i = 0; i < db->GetTableCount(); ++i)
        names.push_back(db->GetTable(i)->m_strName);
    return names;
}

int CBandTableChoice::Preselection(const std::vector<CString>& names, const CTableInfo* bound) {
    if (!bound)
        return -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first match wins, so of two names that differ only in case the earlier one is
        // preselected.
        if (names[i].CmpNoCase(bound->m_strName) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void CBandTableChoice::Apply(const std::vector<CString>& names, int chosen, CDBInfo* db,
                             CTableInfo* bound) {
    // An index of -1, meaning no choice, stops here with the binding untouched.
    if (chosen < 0 || chosen >= static_cast<int>(names.size()) || !bound || !db)
        return;
    // Name and connection are set before Open, which reads the columns of the table they describe.
    bound->m_strName = names[static_cast<std::size_t>(chosen)];
    bound->m_pConnection = db->GetConnectionPrt();
    bound->Open(TRUE);
}
