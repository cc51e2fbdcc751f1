#include "objects/RecordValues.h"

#include <cstdlib>

#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"

void CRecordValues::Grow(int record) {
    while (GetSize() <= record)
        m_values.Add(CString());
}

void CRecordValues::FreeRedundant(int record, int cacheSize) {
    int count = 0;
    int low = -1;
    int high = -1;
    for (int i = 0; i < GetSize(); ++i) {
        if (m_values[i].empty())
            continue;
        ++count;
        if (low < 0)
            low = i;
        high = i;
    }
    if (count != cacheSize || count == 0)
        return;
    m_values[std::abs(record - low) > std::abs(record - high) ? low : high].clear();
}

void CRecordValues::Store(int record, const CString& value, int cacheSize) {
    if (record < 0)
        return;
    Grow(record);
    FreeRedundant(record, cacheSize);
    m_values[record] = value;
}

void CRecordValues::Remove(int record) {
    if (Has(record))
        m_values.RemoveAt(record);
}

BOOL CRecordValues::Load(const _RecordsetPtr& records, const CString& column, int record, int force,
                         int cacheSize) {
    if (record < 0)
        return FALSE;
    Grow(record);
    if (!m_values[record].empty() && !force)
        return TRUE;
    if (!records)
        return FALSE;
    try {
        const _variant_t value = records->GetCollect(_variant_t(column));
        CString text = value.IsNull() ? CString() : value.ToString();
        Store(record, text.Trim(false).Trim(true), cacheSize);
    } catch (const _com_error&) {
        return FALSE;
    }
    return TRUE;
}
