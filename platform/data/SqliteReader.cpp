/*
 * Steps through one bound SQLite statement and delivers its cells as variants or as packed bytes.
 * The declared column types are read at construction and steer the conversion in Value. Columns
 * describes the result on first use; for a column without a known declared type it has to look at
 * a value, so it steps to the first row early and leaves that row for Next to deliver. The
 * statement goes back to the engine when the reader is destroyed.
 */
#include "platform/data/SqliteReader.h"

#include <sqlite3.h>

#include "platform/data/ColumnTypeMap.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/StoredCell.h"

namespace {

CString Utf8(const char* text) {
    return text ? CString::FromUTF8(text) : CString();
}

// The type of a computed column, from the storage class of its first value.
AdoColumnType TypeFromStorage(int storage) {
    // One value has to stand for the whole column, though SQLite lets later rows hold another
    // class. NULL, text and a result without rows end in the default.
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
        // An expression such as count(*) has no declared type and keeps adEmpty, so its values are
        // converted by storage class alone.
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
    // No statement is passed, because the destructor releases it; passing it here would release it
    // twice.
    m_engine.Fail();
}

bool CSqliteReader::Next() {
    // Stepping a finished statement again would restart it from the first row, so the end is
    // remembered.
    if (m_done)
        return false;
    bool row;
    // Describe has already fetched this row and the statement still stands on it; another step
    // would lose it.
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
            // One step serves all untyped columns. It moves the statement on, so Columns belongs
            // before the first Next.
            if (!m_steppedAhead && !m_done) {
                m_aheadHasRow = const_cast<CSqliteReader*>(this)->Step();
                m_steppedAhead = true;
            }
            // For "SELECT count(*) FROM t" the first value is an integer, giving adInteger of size
            // 4. Without a row SQLITE_NULL is used, giving adVarWChar of size 255.
            t = TypeFromStorage(m_aheadHasRow ? sqlite3_column_type(m_stmt, i) : SQLITE_NULL);
        }
        c.type = t.type;
        c.definedSize = t.definedSize;
        // The starting point is a nullable column that cannot be updated; a computed column has no
        // origin name and stays so.
        long attributes = adFldMayBeNull | adFldIsNullable;
        if (!c.baseColumn.empty()) {
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            const char* decl = nullptr;
            const char* collation = nullptr;
            // The database name is passed along so that a table in an attached database is not
            // taken for one of the same name in main.
            if (sqlite3_table_column_metadata(
                    db, sqlite3_column_database_name(m_stmt, i),
                    sqlite3_column_table_name(m_stmt, i), sqlite3_column_origin_name(m_stmt, i),
                    &decl, &collation, &notNull, &primaryKey, &autoIncrement) == SQLITE_OK) {
                if (notNull || primaryKey)
                    attributes = adFldMayBeNull;
                // The flag is set for columns declared AUTOINCREMENT. A plain INTEGER PRIMARY KEY
                // does not set it, and so gets both adFldUpdatable and adFldKeyColumn.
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

StoredCell CSqliteReader::Stored(int i) const {
    StoredCell cell;
    // The pointers put into the cell belong to SQLite and hold until the statement is stepped,
    // reset or finalised, so a cell must be used or copied before the next row.
    switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            cell.kind = StoredCell::Whole;
            cell.whole = sqlite3_column_int64(m_stmt, i);
            break;
        case SQLITE_FLOAT:
            cell.kind = StoredCell::Real;
            cell.real = sqlite3_column_double(m_stmt, i);
            break;
        case SQLITE_BLOB:
            cell.kind = StoredCell::Bytes;
            cell.data = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
            cell.size = static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, i));
            break;
        default:
            cell.kind = StoredCell::Text;
            // The text is fetched before its size: sqlite3_column_text settles the UTF-8 form that
            // sqlite3_column_bytes then measures.
            cell.data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            cell.size = static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, i));
    }
    return cell;
}

_variant_t CSqliteReader::Value(int i) {
    // Needs a current row, and an i from 0 to the column count less one; the index is not checked.
    return VariantOfCell(Stored(i), m_types[static_cast<std::size_t>(i)]);
}

void CSqliteReader::AppendValue(int i, std::string& store) {
    // The declared type is not applied here, so the cell is packed as SQLite stores it.
    AppendCell(store, Stored(i));
}
