#include "platform/data/SqliteReader.h"

#include <sqlite3.h>

#include "platform/data/ColumnTypeMap.h"
#include "platform/data/OleDate.h"
#include "platform/data/SqliteEngine.h"

namespace {

CString Utf8(const unsigned char* text, int bytes) {
    const auto* chars = reinterpret_cast<const char*>(text);
    const auto size = static_cast<std::size_t>(bytes);
    // Most stored text is ASCII, which needs no decoding.
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] >= 0x80)
            return CString::FromUTF8(chars, size);
    }
    return CString::FromAscii(chars, size);
}

CString Utf8(const char* text) {
    return text ? CString::FromUTF8(text) : CString();
}

bool IsDateType(int type) {
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

// The type of a computed column, from the storage class of its first value.
AdoColumnType TypeFromStorage(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return {adInteger, 4, true};
        case SQLITE_FLOAT:
            return {adDouble, 8, true};
        case SQLITE_BLOB:
            return {adLongVarBinary, 1073741823, false};
        default:
            return {adVarWChar, 255, false};
    }
}

}  // namespace

CSqliteReader::CSqliteReader(CSqliteEngine& engine, sqlite3_stmt* stmt)
    : m_engine(engine), m_stmt(stmt) {
    const int count = sqlite3_column_count(stmt);
    m_types.resize(static_cast<std::size_t>(count), adEmpty);
    for (int i = 0; i < count; ++i) {
        AdoColumnType t{};
        if (AdoTypeFromDeclared(Utf8(sqlite3_column_decltype(stmt, i)), t))
            m_types[static_cast<std::size_t>(i)] = t.type;
    }
}

CSqliteReader::~CSqliteReader() {
    m_engine.Release(m_stmt);
}

bool CSqliteReader::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_engine.Fail();
}

bool CSqliteReader::Next() {
    if (m_done)
        return false;
    bool row;
    if (m_steppedAhead) {
        m_steppedAhead = false;
        row = m_aheadHasRow;
    } else {
        row = Step();
    }
    if (!row)
        m_done = true;
    return row;
}

const std::vector<ColumnInfo>& CSqliteReader::Columns() const {
    if (!m_described)
        Describe();
    return m_columns;
}

void CSqliteReader::Describe() const {
    m_described = true;
    sqlite3* db = m_engine.Handle();
    const int count = sqlite3_column_count(m_stmt);
    for (int i = 0; i < count; ++i) {
        ColumnInfo c;
        c.name = Utf8(sqlite3_column_name(m_stmt, i));
        c.baseTable = Utf8(sqlite3_column_table_name(m_stmt, i));
        c.baseColumn = Utf8(sqlite3_column_origin_name(m_stmt, i));
        AdoColumnType t{};
        if (!AdoTypeFromDeclared(Utf8(sqlite3_column_decltype(m_stmt, i)), t)) {
            if (!m_steppedAhead && !m_done) {
                m_aheadHasRow = const_cast<CSqliteReader*>(this)->Step();
                m_steppedAhead = true;
            }
            t = TypeFromStorage(m_aheadHasRow ? sqlite3_column_type(m_stmt, i) : SQLITE_NULL);
        }
        c.type = t.type;
        c.definedSize = t.definedSize;
        long attributes = adFldMayBeNull | adFldIsNullable;
        if (!c.baseColumn.empty()) {
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            const char* decl = nullptr;
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(
                    db, sqlite3_column_database_name(m_stmt, i),
                    sqlite3_column_table_name(m_stmt, i), sqlite3_column_origin_name(m_stmt, i),
                    &decl, &collation, &notNull, &primaryKey, &autoIncrement) == SQLITE_OK) {
                if (notNull || primaryKey)
                    attributes = adFldMayBeNull;
                if (!autoIncrement)
                    attributes |= adFldUpdatable;
                if (primaryKey)
                    attributes |= adFldKeyColumn;
            }
        }
        if (t.fixed)
            attributes |= adFldFixed;
        if (IsLongDataType(t.type))
            attributes |= adFldLong | adFldMayDefer;
        c.attributes = attributes;
        m_columns.push_back(c);
    }
}

_variant_t CSqliteReader::Value(int i) {
    const int declared = m_types[static_cast<std::size_t>(i)];
    switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_NULL:
            return _variant_t::Null();
        case SQLITE_INTEGER: {
            const long long v = sqlite3_column_int64(m_stmt, i);
            if (declared == adBoolean)
                return _variant_t(v != 0);
            if (declared == adBigInt || v < INT32_MIN || v > INT32_MAX)
                return _variant_t(v);
            if (declared == adSmallInt && v >= INT16_MIN && v <= INT16_MAX)
                return _variant_t(static_cast<short>(v));
            if (declared == adDouble || declared == adNumeric)
                return _variant_t(static_cast<double>(v));
            if (declared == adSingle)
                return _variant_t(static_cast<float>(v));
            return _variant_t(static_cast<long>(v));
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(m_stmt, i);
            if (declared == adSingle)
                return _variant_t(static_cast<float>(v));
            return _variant_t(v);
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(m_stmt, i));
            const int size = sqlite3_column_bytes(m_stmt, i);
            return _variant_t(std::vector<BYTE>(data, data + size));
        }
        default: {
            const unsigned char* text = sqlite3_column_text(m_stmt, i);
            const CString value = Utf8(text, sqlite3_column_bytes(m_stmt, i));
            if (IsDateType(declared)) {
                if (auto date = OleDateFromText(value))
                    return _variant_t::Date(*date);
            }
            return _variant_t(value);
        }
    }
}
