#pragma once
// One value as an engine stores it (null, whole number, real, text as UTF-8, bytes, date,
// boolean), the variant it becomes for a column of an ADO type, and its compact form in
// the row store of a record set.

#include <string>

#include "platform/data/Variant.h"

struct StoredCell {
    enum Kind : char { Null, Whole, Real, Text, Bytes, Date, Boolean };
    Kind kind = Null;
    long long whole = 0;         // Whole and Boolean
    double real = 0;             // Real and Date
    const char* data = nullptr;  // Text (UTF-8) and Bytes
    std::size_t size = 0;
};

// The variant of a stored value in a column of the given DataTypeEnum type.
_variant_t VariantOfCell(const StoredCell& cell, int adoType);
// The stored form of a variant; text and bytes point into scratch.
StoredCell CellOfVariant(const _variant_t& value, std::string& scratch);

// Appends a cell to a row store and reads one back, moving at past it.
void AppendCell(std::string& store, const StoredCell& cell);
StoredCell ReadCell(const std::string& store, std::size_t& at);
