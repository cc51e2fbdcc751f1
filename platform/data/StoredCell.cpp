/*
 * Converts single values between three forms: a variant, a StoredCell that points at its bytes,
 * and a packed record in a string. AppendCell writes records one after another and ReadCell walks
 * them in the same order, moving the offset along. Text and byte cells do not own their data,
 * whether it lies in the database's memory, a scratch string or the store, so that memory must
 * outlast the cell. The column type matters just in VariantOfCell, where it chooses among variant
 * types.
 */
#include "platform/data/StoredCell.h"

#include <cstring>
#include <iterator>

#include "platform/data/AdoTypes.h"
#include "platform/data/OleDate.h"

namespace {

bool IsDateType(int type) {
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

CString TextOf(const StoredCell& cell) {
    // Most stored text is ASCII, which needs no decoding.
    for (std::size_t i = 0; i < cell.size; ++i) {
        // The cast matters where char is signed: byte 0xC3 would be negative there and pass as
        // ASCII.
        if (static_cast<unsigned char>(cell.data[i]) >= 0x80)
            return CString::FromUTF8(cell.data, cell.size);
    }
    // Widened on the stack for the usual short values: one allocation, no conversion.
    wchar_t wide[256];
    // Exactly 256 characters still fit, since the length is passed along and no closing zero is
    // needed.
    if (cell.size > std::size(wide))
        return CString::FromAscii(cell.data, cell.size);
    for (std::size_t i = 0; i < cell.size; ++i)
        wide[i] = static_cast<wchar_t>(cell.data[i]);
    return CString(wide, cell.size);
}

template <typename T>
void Put(std::string& store, const T& value) {
    // The bytes go in as they lie in memory, so a store suits the same kind of machine and build,
    // and T must be trivially copyable.
    store.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T Get(const std::string& store, std::size_t& at) {
    T value;
    // Values follow one another without padding and may be misaligned for T; memcpy copes with
    // that, a cast pointer would not.
    std::memcpy(&value, store.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

}  // namespace

_variant_t VariantOfCell(const StoredCell& cell, int type) {
    switch (cell.kind) {
        case StoredCell::Null:
            return _variant_t::Null();
        case StoredCell::Boolean:
            return _variant_t(cell.whole != 0);
        case StoredCell::Whole: {
            const long long v = cell.whole;
            if (type == adBoolean)
                return _variant_t(v != 0);
            // This test precedes the narrower types so that no digits are lost: 5000000000 in an
            // adDouble column comes back as a long long, not a double.
            if (type == adBigInt || v < INT32_MIN || v > INT32_MAX)
                return _variant_t(v);
            // A value too large for the declared type falls through: 70000 in an adSmallInt column
            // becomes a long.
            if (type == adSmallInt && v >= INT16_MIN && v <= INT16_MAX)
                return _variant_t(static_cast<short>(v));
            if (type == adDouble || type == adNumeric || type == adCurrency)
                return _variant_t(static_cast<double>(v));
            if (type == adSingle)
                return _variant_t(static_cast<float>(v));
            return _variant_t(static_cast<long>(v));
        }
        case StoredCell::Real:
            if (type == adSingle)
                return _variant_t(static_cast<float>(cell.real));
            return _variant_t(cell.real);
        case StoredCell::Date:
            return _variant_t::Date(cell.real);
        case StoredCell::Bytes: {
            const auto* data = reinterpret_cast<const BYTE*>(cell.data);
            // An empty blob may come with a null pointer and size 0, which makes an empty range
            // and an empty vector, not a null variant.
            return _variant_t(std::vector<BYTE>(data, data + cell.size));
        }
        case StoredCell::Text: {
            const CString text = TextOf(cell);
            if (IsDateType(type)) {
                // Text that does not parse as a date is returned as text, so the stored content
                // stays visible.
                if (auto date = OleDateFromText(text))
                    return _variant_t::Date(*date);
            }
            return _variant_t(text);
        }
    }
    // Reached when kind is none of the listed values.
    return _variant_t::Null();
}

// For text and bytes the cell points into scratch, so scratch must live as long as the cell and
// stay unchanged; using it for another value invalidates the earlier cell.
StoredCell CellOfVariant(const _variant_t& value, std::string& scratch) {
    StoredCell cell;
    if (value.IsNull() || value.IsEmpty())
        return cell;
    if (value.vt == VT_BOOL) {
        cell.kind = StoredCell::Boolean;
        cell.whole = value.IntegerValue() ? 1 : 0;
    } else if (value.IsInteger()) {
        cell.kind = StoredCell::Whole;
        cell.whole = value.IntegerValue();
    } else if (value.IsReal()) {
        cell.kind = StoredCell::Real;
        cell.real = value.RealValue();
    } else if (value.vt == VT_DATE) {
        cell.kind = StoredCell::Date;
        cell.real = value.RealValue();
    } else if (value.IsBytes()) {
        cell.kind = StoredCell::Bytes;
        scratch.assign(value.Bytes().begin(), value.Bytes().end());
    } else {
        cell.kind = StoredCell::Text;
        scratch = value.ToString().utf8_string();
    }
    if (cell.kind == StoredCell::Bytes || cell.kind == StoredCell::Text) {
        // The pointer is taken after scratch is filled, because filling it may move its buffer.
        cell.data = scratch.data();
        cell.size = scratch.size();
    }
    return cell;
}

void AppendCell(std::string& store, const StoredCell& cell) {
    // A record is one kind byte and its content: none for Null, 8 bytes for a number or date, and
    // a 4-byte size with the data for text and bytes. The text "abc" takes 1 + 4 + 3 = 8 bytes.
    store += cell.kind;
    switch (cell.kind) {
        case StoredCell::Null:
            break;
        case StoredCell::Whole:
        case StoredCell::Boolean:
            Put(store, cell.whole);
            break;
        case StoredCell::Real:
        case StoredCell::Date:
            Put(store, cell.real);
            break;
        case StoredCell::Text:
        case StoredCell::Bytes:
            // The size is kept in 32 bits, so a cell must be smaller than 4 GiB.
            Put(store, static_cast<std::uint32_t>(cell.size));
            store.append(cell.data, cell.size);
            break;
    }
}

StoredCell ReadCell(const std::string& store, std::size_t& at) {
    StoredCell cell;
    // The offset must stand on a kind byte, and neither it nor the sizes are checked against the
    // store. Records vary in length, so a later one is reached by reading those before it.
    cell.kind = static_cast<StoredCell::Kind>(store[at++]);
    switch (cell.kind) {
        case StoredCell::Null:
            break;
        case StoredCell::Whole:
        case StoredCell::Boolean:
            cell.whole = Get<long long>(store, at);
            break;
        case StoredCell::Real:
        case StoredCell::Date:
            cell.real = Get<double>(store, at);
            break;
        case StoredCell::Text:
        case StoredCell::Bytes:
            cell.size = Get<std::uint32_t>(store, at);
            // Get has moved the offset past the size, so it now marks the data. For "abc" at
            // offset 0 the data starts at 5 and the next record at 8. The pointer goes stale once
            // the store grows.
            cell.data = store.data() + at;
            at += cell.size;
            break;
    }
    return cell;
}
