/*
 * Keeps a sparse set of column texts keyed by record number, with the logical size counted apart
 * from the values held. Load trims the current row's text and passes it to Store, which grows the
 * size, frees a slot and then writes. Empty texts are not kept, so an empty column is read again
 * on the next Load.
 */
#include "objects/RecordValues.h"

#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"

CString CRecordValues::Get(int record) const {
    const auto held = m_values.find(record);
    return held == m_values.end() ? CString() : held->second;
}

void CRecordValues::Grow(int record) {
    if (record >= m_nSize)
        m_nSize = record + 1;
}

void CRecordValues::FreeRedundant(int record, int cacheSize) {
    FreeFarthestRecord(m_values, record, cacheSize);
}

void CRecordValues::Put(int record, const CString& value) {
    if (value.empty())
        m_values.erase(record);
    else
        m_values[record] = value;
}

void CRecordValues::Store(int record, const CString& value, int cacheSize) {
    if (record < 0)
        return;
    Grow(record);
    // Room is made before the write: with cacheSize 3 and values at 4, 5 and 6, storing 7 drops 4.
    FreeRedundant(record, cacheSize);
    Put(record, value);
}

void CRecordValues::Remove(int record) {
    if (!Has(record))
        return;
    // Removing 2 from values at 1, 2 and 5 leaves them at 1 and 4.
    std::map<int, CString> moved;
    for (auto& [at, value] : m_values)
        if (at != record)
            moved.emplace(at > record ? at - 1 : at, std::move(value));
    m_values = std::move(moved);
    --m_nSize;
}

void CRecordValues::RemoveAll() {
    m_values.clear();
    m_nSize = 0;
}

BOOL CRecordValues::Load(const _RecordsetPtr& records, const CString& column, int record, int force,
                         int cacheSize) {
    if (record < 0)
        return FALSE;
    // The size grows even when the read below fails.
    Grow(record);
    if (!Get(record).empty() && !force)
        return TRUE;
    if (!records)
        return FALSE;
    try {
        // Only the current row is read, so the caller must have moved the record set to this
        // record.
        const _variant_t value = records->GetCollect(_variant_t(column));
        CString text = value.IsNull() ? CString() : value.ToString();
        Store(record, text.Trim(false).Trim(true), cacheSize);
    } catch (const _com_error&) {
        return FALSE;
    }
    return TRUE;
}
