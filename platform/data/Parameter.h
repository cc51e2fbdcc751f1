/*
 * Keeps the values bound to a command's placeholders. Parameters holds pointers in order, so a
 * value changed with PutValue after Append shows up in the next Values call, which Recordset::Open
 * hands to the query.
 */
#pragma once
// A positional parameter of a command: its value replaces one "?" of the command text.

#include <memory>
#include <vector>

#include "platform/data/AdoPointers.h"
#include "platform/data/AdoTypes.h"
#include "platform/data/DataEngine.h"
#include "platform/data/Variant.h"

class Parameter {
public:
    Parameter(const CString& name, DataTypeEnum type, long size, const _variant_t& value)
        : m_name(name), m_type(type), m_size(size), m_value(value) {}

    CString GetName() const { return m_name; }
    DataTypeEnum GetType() const { return m_type; }
    long GetSize() const { return m_size; }
    _variant_t GetValue() const { return m_value; }
    void PutValue(const _variant_t& value) { m_value = value; }

private:
    CString m_name;
    DataTypeEnum m_type;
    long m_size;
    _variant_t m_value;
};

class Parameters {
public:
    // The pointer must not be null, since Values dereferences each item.
    void Append(const _ParameterPtr& parameter) { m_items.push_back(parameter); }
    long GetCount() const { return static_cast<long>(m_items.size()); }
    // Null for an index outside the collection.
    _ParameterPtr GetItem(long index) const;
    // Later parameters move down one place and so fill earlier placeholders.
    void Delete(long index);
    Parameters_t Values() const;

private:
    std::vector<_ParameterPtr> m_items;
};
