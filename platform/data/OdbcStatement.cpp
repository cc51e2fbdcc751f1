/*
 * Runs one SQL text through ODBC and turns its result into ADO-style column descriptions and
 * variants. Run prepares the text, binds the parameters and executes; Describe then fills
 * m_columns and m_sqlTypes, and Next must reach a row before Value reads from it. The two lists
 * run in parallel: the driver's type picks how a value is fetched, the ADO type shapes the
 * variant. Failed prepare, bind, execute, describe and fetch calls go to the engine's Fail, which
 * does not return, so code after such a check can count on success.
 */
#include "platform/data/OdbcStatement.h"

#include <cmath>

#include "platform/data/OdbcEngine.h"
#include "platform/data/OdbcText.h"
#include "platform/data/OleDate.h"

namespace {

struct SqlTypeRow {
    SQLSMALLINT sqlType;
    int adoType;
    bool fixed;
    long size;  // 0: the column size the driver reports
};

// Describe takes type, size and adFldFixed from here. An INTEGER column reports size 4 whatever
// the driver says, while VARCHAR(50) has 0 here and so reports the driver's 50. RowOf stops at the
// first match, so a second row for the same type would have no effect.
constexpr SqlTypeRow kSqlTypes[] = {
    {SQL_CHAR, adChar, true, 0},
    {SQL_WCHAR, adWChar, true, 0},
    {SQL_VARCHAR, adVarChar, false, 0},
    {SQL_WVARCHAR, adVarWChar, false, 0},
    {SQL_LONGVARCHAR, adLongVarChar, false, 0},
    {SQL_WLONGVARCHAR, adLongVarWChar, false, 0},
    {SQL_DECIMAL, adNumeric, true, 19},
    {SQL_NUMERIC, adNumeric, true, 19},
    {SQL_SMALLINT, adSmallInt, true, 2},
    {SQL_INTEGER, adInteger, true, 4},
    {SQL_REAL, adSingle, true, 4},
    {SQL_FLOAT, adDouble, true, 8},
    {SQL_DOUBLE, adDouble, true, 8},
    {SQL_BIT, adBoolean, true, 2},
    {SQL_TINYINT, adUnsignedTinyInt, true, 1},
    {SQL_BIGINT, adBigInt, true, 8},
    {SQL_BINARY, adBinary, true, 0},
    {SQL_VARBINARY, adVarBinary, false, 0},
    {SQL_LONGVARBINARY, adLongVarBinary, false, 0},
    {SQL_TYPE_DATE, adDBDate, true, 6},
    {SQL_TYPE_TIME, adDBTime, true, 6},
    {SQL_TYPE_TIMESTAMP, adDBTimeStamp, true, 16},
    {SQL_GUID, adGUID, true, 16},
};

// Null for a type not in the table; Describe then reports adVariant with the driver's size, and
// Value reads the column as text.
const SqlTypeRow* RowOf(SQLSMALLINT sqlType) {
    for (const auto& row : kSqlTypes) {
        if (row.sqlType == sqlType)
            return &row;
    }
    return nullptr;
}

// Empty when the driver does not supply the attribute, so a missing base table or column name is
// not an error. The buffer size is passed in bytes: 1024 for 512 units.
CString TextAttribute(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field) {
    char16_t buffer[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLColAttributeW(stmt, column, field, buffer, sizeof buffer, &length, nullptr)))
        return CString();
    return FromOdbcBuffer(buffer, 511);
}

// The fallback holds both when the call fails and when it succeeds without writing a value, so the
// caller chooses what an unknown attribute means.
SQLLEN NumberAttribute(SQLHSTMT stmt, SQLUSMALLINT column, SQLUSMALLINT field, SQLLEN fallback) {
    SQLLEN value = fallback;
    if (!SQL_SUCCEEDED(SQLColAttributeW(stmt, column, field, nullptr, 0, nullptr, &value)))
        return fallback;
    return value;
}

}  // namespace

// Takes ownership of stmt, which the destructor frees. The engine is held by reference and must
// outlive this object.
COdbcStatement::COdbcStatement(COdbcEngine& engine, SQLHSTMT stmt)
    : m_engine(engine), m_stmt(stmt) {}

COdbcStatement::~COdbcStatement() {
    SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

// ODBC keeps the addresses given to SQLBindParameter and reads them at SQLExecute, so the values
// must live on in m_bound after this returns. Growing a deque at its end leaves earlier elements
// in place; a vector could move them and leave the driver with dangling pointers.
void COdbcStatement::Bind(const Parameters_t& params) {
    m_bound.clear();
    for (std::size_t n = 0; n < params.size(); ++n) {
        const _variant_t& v = params[n];
        Bound& b = m_bound.emplace_back();
        // ODBC numbers parameters from 1, the vector from 0.
        const auto i = static_cast<SQLUSMALLINT>(n + 1);
        SQLRETURN rc;
        // A null carries no type of its own, so it goes as wide text of size 1. The data pointer
        // may be null because the length says SQL_NULL_DATA.
        if (v.IsNull() || v.IsEmpty()) {
            b.length = SQL_NULL_DATA;
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0,
                                  nullptr, 0, &b.length);
        } else if (v.vt == VT_BOOL) {
            // Sends 1 for true, whatever nonzero number the variant holds.
            b.whole = v.IntegerValue() ? 1 : 0;
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_INTEGER, 0, 0,
                                  &b.whole, 0, nullptr);
        } else if (v.IsInteger()) {
            b.whole = v.IntegerValue();
            // The C type stays 64 bits wide; only the declared SQL type follows the value: 5 goes
            // as INTEGER, 3000000000 as BIGINT.
            const bool small = b.whole >= INT32_MIN && b.whole <= INT32_MAX;
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                                  small ? SQL_INTEGER : SQL_BIGINT, 0, 0, &b.whole, 0, nullptr);
        } else if (v.IsReal()) {
            b.real = v.RealValue();
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                  &b.real, 0, nullptr);
        } else if (v.vt == VT_DATE) {
            const DateParts p = OleDateToParts(v.RealValue());
            b.timestamp = {static_cast<SQLSMALLINT>(p.year),
                           static_cast<SQLUSMALLINT>(p.month),
                           static_cast<SQLUSMALLINT>(p.day),
                           static_cast<SQLUSMALLINT>(p.hour),
                           static_cast<SQLUSMALLINT>(p.minute),
                           static_cast<SQLUSMALLINT>(p.second),
                           0};
            // 19 is the length of "yyyy-mm-dd hh:mm:ss", with 0 digits for the fraction, which is
            // set to zero above.
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                  SQL_TYPE_TIMESTAMP, 19, 0, &b.timestamp, 0, nullptr);
        } else if (v.IsBytes()) {
            b.bytes = v.Bytes();
            b.length = static_cast<SQLLEN>(b.bytes.size());
            // An empty value would give a column size of 0, which drivers can reject, so the size
            // is at least 1; b.length still says 0 bytes.
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                  std::max<SQLULEN>(1, b.bytes.size()), 0, b.bytes.data(), b.length,
                                  &b.length);
        } else {
            b.text = ToOdbcText(v.ToString());
            // Lengths are in bytes, column sizes in characters: "abc" has length 6 and size 3.
            b.length = static_cast<SQLLEN>(b.text.size() * 2);
            // Exactly 4000 units still go as SQL_WVARCHAR; 4001 go as the long type.
            const SQLSMALLINT type = b.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            rc = SQLBindParameter(m_stmt, i, SQL_PARAM_INPUT, SQL_C_WCHAR, type,
                                  std::max<SQLULEN>(1, b.text.size()), 0, b.text.data(), b.length,
                                  &b.length);
        }
        if (!SQL_SUCCEEDED(rc))
            m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
    }
}

long COdbcStatement::Run(const CString& sql, const Parameters_t& params) {
    std::u16string text = ToOdbcText(sql);
    // SQL_NTS relies on the terminating NUL that data() of a u16string guarantees.
    if (!SQL_SUCCEEDED(SQLPrepareW(m_stmt, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS)))
        m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
    Bind(params);
    const SQLRETURN rc = SQLExecute(m_stmt);
    // ODBC 3 reports an UPDATE or DELETE that matched no row as SQL_NO_DATA: a count of 0, not an
    // error.
    if (rc == SQL_NO_DATA)
        return 0;
    if (!SQL_SUCCEEDED(rc))
        m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
    SQLLEN rows = 0;
    SQLRowCount(m_stmt, &rows);
    // Drivers give -1 when they do not know the count, as often for a SELECT; the caller gets 0
    // then too.
    return rows < 0 ? 0 : static_cast<long>(rows);
}

void COdbcStatement::Describe() {
    SQLSMALLINT count = 0;
    SQLNumResultCols(m_stmt, &count);
    // Adds to both lists without clearing them, so a second call on the same object would list the
    // columns twice. A statement without a result set has a count of 0 and adds nothing.
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        char16_t name[512] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(m_stmt, i, reinterpret_cast<SQLWCHAR*>(name), 511,
                                           &nameLength, &sqlType, &size, &digits, &nullable)))
            m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
        ColumnInfo c;
        c.name = FromOdbcBuffer(name, 511);
        c.baseTable = TextAttribute(m_stmt, i, SQL_DESC_BASE_TABLE_NAME);
        c.baseColumn = TextAttribute(m_stmt, i, SQL_DESC_BASE_COLUMN_NAME);
        const SqlTypeRow* row = RowOf(sqlType);
        c.type = row ? row->adoType : adVariant;
        // TINYINT counts as unsigned unless the driver plainly says it is signed; the fallback
        // covers drivers that do not answer.
        if (sqlType == SQL_TINYINT &&
            NumberAttribute(m_stmt, i, SQL_DESC_UNSIGNED, SQL_TRUE) == SQL_FALSE)
            c.type = adTinyInt;
        // The table's size wins over the driver's. The driver's is capped at 2147483647, so a huge
        // or unlimited size stays a positive 32-bit number.
        c.definedSize =
            row && row->size ? row->size : static_cast<long>(std::min<SQLULEN>(size, 0x7FFFFFFF));
        // Three cases: NOT NULL sets neither flag, unknown sets only adFldMayBeNull, nullable sets
        // both.
        long attributes = nullable == SQL_NO_NULLS ? 0L : static_cast<long>(adFldMayBeNull);
        if (nullable == SQL_NULLABLE)
            attributes |= adFldIsNullable;
        const SQLLEN updatable =
            NumberAttribute(m_stmt, i, SQL_DESC_UPDATABLE, SQL_ATTR_READWRITE_UNKNOWN);
        // An auto-number column gets neither updatable flag, whatever the driver says about
        // writing to it. A read-only column gets neither as well.
        const bool autoNumber =
            NumberAttribute(m_stmt, i, SQL_DESC_AUTO_UNIQUE_VALUE, SQL_FALSE) == SQL_TRUE;
        if (!autoNumber && updatable == SQL_ATTR_WRITE)
            attributes |= adFldUpdatable;
        if (!autoNumber && updatable == SQL_ATTR_READWRITE_UNKNOWN)
            attributes |= adFldUnknownUpdatable;
        if (row && row->fixed)
            attributes |= adFldFixed;
        if (IsLongDataType(c.type))
            attributes |= adFldLong | adFldMayDefer;
        c.attributes = attributes;
        // Value uses one index for both lists, so they must grow together.
        m_columns.push_back(c);
        m_sqlTypes.push_back(sqlType);
    }
}

// False only at the end of the rows; a failed fetch raises, so an error is not taken for the end.
bool COdbcStatement::Next() {
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (rc == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(rc))
        m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
    return true;
}

// Fetches a value of unknown length in pieces: repeated SQLGetData calls on one column continue
// where the last one stopped. 100000 bytes of binary arrive as 65536 and then 34464, the second
// time with SQL_SUCCESS, which ends the loop.
_variant_t COdbcStatement::ReadLong(int column, bool binary) {
    std::vector<BYTE> data;
    std::vector<BYTE> piece(65536);
    const auto i = static_cast<SQLUSMALLINT>(column + 1);
    const SQLSMALLINT target = binary ? SQL_C_BINARY : SQL_C_WCHAR;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_stmt, i, target, piece.data(),
                                        static_cast<SQLLEN>(piece.size()), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
        if (indicator == SQL_NULL_DATA)
            return _variant_t::Null();
        // A piece that did not fit fills the buffer, less the terminator of text.
        const std::size_t full = binary ? piece.size() : piece.size() - 2;
        // The indicator tells how much was left before this call, not how much was written. It can
        // exceed the buffer or be SQL_NO_TOTAL, and using it unchecked would copy past the end of
        // the piece.
        const std::size_t got =
            indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) > full
                ? full
                : static_cast<std::size_t>(indicator);
        data.insert(data.end(), piece.begin(), piece.begin() + static_cast<long>(got));
        if (rc == SQL_SUCCESS)
            break;
    }
    if (binary)
        return _variant_t(std::move(data));
    // Converted after all pieces are joined, so a surrogate pair split between two of them still
    // becomes one character.
    return _variant_t(
        FromOdbcText(reinterpret_cast<const char16_t*>(data.data()), data.size() / 2));
}

// Call it once per column and row: SQLGetData does not hand out a finished value again. Some
// drivers also need the columns read in ascending order.
_variant_t COdbcStatement::Value(int column) {
    const auto i = static_cast<SQLUSMALLINT>(column + 1);
    const int type = m_columns[static_cast<std::size_t>(column)].type;
    SQLLEN indicator = 0;
    // False for NULL. The numeric reads pass size 0 because ODBC ignores the buffer length for
    // fixed-size C types.
    auto get = [&](SQLSMALLINT target, void* buffer, SQLLEN size) {
        if (!SQL_SUCCEEDED(SQLGetData(m_stmt, i, target, buffer, size, &indicator)))
            m_engine.Fail(SQL_HANDLE_STMT, m_stmt);
        return indicator != SQL_NULL_DATA;
    };
    // Read by the driver's own type; the variant takes the column's ADO type.
    switch (m_sqlTypes[static_cast<std::size_t>(column)]) {
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_TINYINT:
        case SQL_BIGINT: {
            long long v = 0;
            if (!get(SQL_C_SBIGINT, &v, 0))
                return _variant_t::Null();
            // The type table maps no integer type to adBoolean, so this applies when the column's
            // type was changed through MutableColumns.
            if (type == adBoolean)
                return _variant_t(v != 0);
            // A value beyond 32 bits keeps its full width even if the column claims a smaller
            // type: 3000000000 in an adInteger column is not cut.
            if (type == adBigInt || v < INT32_MIN || v > INT32_MAX)
                return _variant_t(v);
            if (type == adSmallInt)
                return _variant_t(static_cast<short>(v));
            return _variant_t(static_cast<long>(v));
        }
        case SQL_BIT: {
            unsigned char v = 0;
            if (!get(SQL_C_BIT, &v, 0))
                return _variant_t::Null();
            return _variant_t(v != 0);
        }
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_DECIMAL:
        case SQL_NUMERIC: {
            double v = 0;
            if (!get(SQL_C_DOUBLE, &v, 0))
                return _variant_t::Null();
            // DECIMAL and NUMERIC arrive here as double too, with its roughly 15 significant
            // digits.
            if (type == adSingle)
                return _variant_t(static_cast<float>(v));
            return _variant_t(v);
        }
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP: {
            SQL_TIMESTAMP_STRUCT t{};
            // A DATE read as a timestamp has the time 00:00:00, so both types share this path. The
            // fraction field is not passed on.
            if (!get(SQL_C_TYPE_TIMESTAMP, &t, sizeof t))
                return _variant_t::Null();
            return _variant_t::Date(
                OleDateFromParts({t.year, t.month, t.day, t.hour, t.minute, t.second}));
        }
        case SQL_TYPE_TIME: {
            SQL_TIME_STRUCT t{};
            if (!get(SQL_C_TYPE_TIME, &t, sizeof t))
                return _variant_t::Null();
            // 1899-12-30 is day 0 of OLE dates, so the result is the bare time: 06:00:00 gives
            // 0.25.
            return _variant_t::Date(OleDateFromParts({1899, 12, 30, t.hour, t.minute, t.second}));
        }
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return ReadLong(column, true);
        // Character types, GUIDs and types the table lacks are read as wide text, converted by the
        // driver.
        default:
            return ReadLong(column, false);
    }
}
