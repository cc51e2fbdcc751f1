#pragma once
// The values of a bound object, indexed by record number, of which only a few records
// around the one shown are held: an empty string is a value not loaded. Only the values
// held take memory, so that a table of many records costs no slot per record.

#include <cstdlib>
#include <map>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/AdoPointers.h"

// With cacheSize records held, the one farthest from record goes (the highest on a tie).
template <class Value>
void FreeFarthestRecord(std::map<int, Value>& held, int record, int cacheSize) {
    const int count = static_cast<int>(held.size());
    if (count != cacheSize || count == 0)
        return;
    const int low = held.begin()->first;
    const int high = held.rbegin()->first;
    held.erase(std::abs(record - low) > std::abs(record - high) ? low : high);
}

class CRecordValues {
public:
    int GetSize() const { return m_nSize; }
    bool Has(int record) const { return record >= 0 && record < GetSize(); }
    // The value of the record, or an empty string outside the array.
    CString Get(int record) const;
    void Grow(int record);
    // With cacheSize values held, the one farthest from record goes (the highest on a tie).
    void FreeRedundant(int record, int cacheSize);
    // Grows the array, applies the cache rule and stores the value.
    void Store(int record, const CString& value, int cacheSize);
    // The later records move down one index.
    void Remove(int record);
    void RemoveAll();
    // The value of column in the record set's current row, trimmed, unless held already
    // and not forced; FALSE when the column cannot be read as text.
    BOOL Load(const _RecordsetPtr& records, const CString& column, int record, int force,
              int cacheSize);

private:
    void Put(int record, const CString& value);

    int m_nSize = 0;
    std::map<int, CString> m_values;  // the values held, none of them empty
};
