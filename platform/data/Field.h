#pragma once
// One column of a record set's current row.

#include <memory>

#include "platform/data/AdoPointers.h"
#include "platform/data/DataEngine.h"

class Field {
public:
    Field(std::weak_ptr<Recordset> recordset, int index, ColumnInfo column)
        : m_recordset(std::move(recordset)), m_index(index), m_column(std::move(column)) {}

    CString GetName() const { return m_column.name; }
    DataTypeEnum GetType() const { return static_cast<DataTypeEnum>(m_column.type); }
    long GetDefinedSize() const { return m_column.definedSize; }
    long GetAttributes() const { return m_column.attributes; }
    // The size of the current value: bytes of binary and text data.
    long GetActualSize() const;
    _variant_t GetValue() const;
    void PutValue(const _variant_t& value);
    // Reads the long value in pieces: each call continues where the last one stopped
    // on the same row; null once all is read.
    _variant_t GetChunk(long size);
    // Adds to the value being written; the first call on a row replaces the old value.
    void AppendChunk(const _variant_t& data);

private:
    Recordset& Owner() const;

    std::weak_ptr<Recordset> m_recordset;
    int m_index;
    ColumnInfo m_column;
    long m_chunkOffset = 0;
    long m_chunkRow = -1;
    long m_appendRow = -1;
};

class Fields {
public:
    // dialect: how the engine compares column names.
    explicit Fields(const CDialect& dialect) : m_dialect(dialect) {}

    long GetCount() const { return static_cast<long>(m_items.size()); }
    // By position (integer) or by name; raises when none matches.
    FieldPtr GetItem(const _variant_t& index) const;
    // The position of the column of that name, or -1: the name as it stands first, then
    // a name the engine takes for the same one (differing in case where the engine
    // ignores case).
    int Find(const CString& name) const;
    void Add(FieldPtr field) { m_items.push_back(std::move(field)); }

private:
    CDialect m_dialect;
    std::vector<FieldPtr> m_items;
};
