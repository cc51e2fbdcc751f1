#pragma once
// The field list of both binding pages: a first entry that names no column, then the
// columns offered, and the state of the name the list shows: an existing column picked,
// or a new one typed.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct SFieldEntry {
    CString name;
    int column;  // index in its table; -1 for the first entry
};

class CFieldEntryList {
public:
    enum EColumnState : BYTE { ColumnNew = 1, ColumnExisting = 2 };

    explicit CFieldEntryList(const char* firstEntry);

    // Only the first entry again.
    void Reset();
    void Add(const CString& name, int column) { m_entries.push_back({name, column}); }
    // The entry of that name, ignoring case; -1 for none.
    int Find(const CString& name) const;
    std::vector<CString> Names() const;
    const CString& FirstName() const { return m_entries.front().name; }

    // The text as typed: a new column. A text that only shows the entry picked is none.
    void OnText(const CString& text);
    // An entry picked: the first one is a new column, any other an existing one. False
    // for no entry.
    bool OnSelected(int index);
    // Only an entry picked from the list, not the first, is an existing column.
    bool IsExistingPicked() const;
    const SFieldEntry& Picked() const { return m_entries.at(static_cast<std::size_t>(m_nIndex)); }

    std::vector<SFieldEntry> m_entries;
    int m_nIndex = -1;
    CString m_strName;
    BYTE m_byColumnState = ColumnExisting;
    BYTE m_byNameTyped = 0;
};
