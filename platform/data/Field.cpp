/*
 * Gives access to one column of a record set's current row, and looks fields up by name or
 * position. A Field stores no value: reads and writes go through Owner to the Recordset. The chunk
 * methods remember the row serial of their last use, which tells them whether to continue or start
 * afresh.
 */
#include "platform/data/Field.h"

#include <algorithm>

#include "platform/data/ComError.h"
#include "platform/data/Recordset.h"

namespace {

bool IsWideText(int type) {
    return type == adBSTR || type == adWChar || type == adVarWChar || type == adLongVarWChar;
}

}  // namespace

// A Field holds its record set weakly and may outlive it; access then raises. The reference
// returned does not keep the record set alive, so use it only within the call.
Recordset& Field::Owner() const {
    auto recordset = m_recordset.lock();
    if (!recordset)
        ThrowComError(adErrObjectClosed, "Operation is not allowed when the object is closed.");
    return *recordset;
}

_variant_t Field::GetValue() const {
    return Owner().ColumnValue(m_index);
}

void Field::PutValue(const _variant_t& value) {
    Owner().SetColumnValue(m_index, value);
}

long Field::GetActualSize() const {
    const _variant_t value = GetValue();
    if (value.IsNull() || value.IsEmpty())
        return 0;
    if (value.IsBytes())
        return static_cast<long>(value.Bytes().size());
    if (value.IsText()) {
        const long chars = static_cast<long>(value.TextValue().length());
        // Wide text counts two bytes a character: "abc" gives 6 in an adVarWChar column and 3 in a
        // narrow one.
        return IsWideText(m_column.type) ? chars * 2 : chars;
    }
    return m_column.definedSize;
}

_variant_t Field::GetChunk(long size) {
    Recordset& owner = Owner();
    // A new row serial means another row, so reading starts again at the beginning.
    if (m_chunkRow != owner.RowSerial()) {
        m_chunkRow = owner.RowSerial();
        m_chunkOffset = 0;
    }
    const _variant_t value = owner.ColumnValue(m_index);
    if (value.IsNull() || size <= 0)
        return _variant_t::Null();
    if (value.IsBytes()) {
        const auto& bytes = value.Bytes();
        const long total = static_cast<long>(bytes.size());
        if (m_chunkOffset >= total)
            return _variant_t::Null();
        // The last piece may be shorter: 10 bytes read with size 4 come as 4, 4 and 2, then null.
        const long n = std::min(size, total - m_chunkOffset);
        std::vector<BYTE> piece(bytes.begin() + m_chunkOffset, bytes.begin() + m_chunkOffset + n);
        m_chunkOffset += n;
        return _variant_t(std::move(piece));
    }
    // Whatever is not binary is read as text, and offset and size then count characters.
    const CString text = value.ToString();
    const long total = static_cast<long>(text.length());
    if (m_chunkOffset >= total)
        return _variant_t::Null();
    const long n = std::min(size, total - m_chunkOffset);
    const CString piece =
        text.Mid(static_cast<std::size_t>(m_chunkOffset), static_cast<std::size_t>(n));
    m_chunkOffset += n;
    return _variant_t(piece);
}

void Field::AppendChunk(const _variant_t& data) {
    Recordset& owner = Owner();
    _variant_t merged = data;
    // Only a second call on the same row merges. If the current value is neither text nor,
    // together with the data, binary, the new data replaces it.
    if (m_appendRow == owner.RowSerial()) {
        const _variant_t current = owner.ColumnValue(m_index);
        if (current.IsBytes() && data.IsBytes()) {
            std::vector<BYTE> bytes = current.Bytes();
            bytes.insert(bytes.end(), data.Bytes().begin(), data.Bytes().end());
            merged = _variant_t(std::move(bytes));
        } else if (current.IsText()) {
            merged = _variant_t(current.TextValue() + data.ToString());
        }
    }
    owner.SetColumnValue(m_index, merged);
    m_appendRow = owner.RowSerial();
}

FieldPtr Fields::GetItem(const _variant_t& index) const {
    // Stays -1 for an index that is neither text nor integer, which then raises like an unknown
    // name.
    long i = -1;
    if (index.IsText())
        i = Find(index.TextValue());
    else if (index.IsInteger())
        i = static_cast<long>(index.IntegerValue());
    if (i < 0 || i >= GetCount())
        ThrowComError(adErrItemNotFound,
                      "Item cannot be found in the collection corresponding to the requested name "
                      "or ordinal.");
    return m_items[static_cast<std::size_t>(i)];
}

int Fields::Find(const CString& name) const {
    // The lambda dereferences each item, so no null field may be added.
    const auto it = m_dialect.FindIdentifier(m_items.begin(), m_items.end(), name,
                                             [](const FieldPtr& f) { return f->GetName(); });
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}
