/*
 * Loads a Jet or ACE database into the base class's in-memory SQLite copy while the engine is
 * constructed. CMdbFile holds the libmdb handle for that time only. The constructor walks the
 * catalog, builds a CREATE TABLE from the column types through RowOf, binds one text buffer per
 * column and passes each fetched row through ValueOf into an INSERT. Later statements are answered
 * by CMemoryCopyEngine from the copy, so they see the file as it was when opened.
 */
#include "platform/data/MdbEngine.h"

#include <mdbtools.h>

#include <cstring>
#include <fstream>

#include "platform/data/ComError.h"
#include "platform/data/NumberText.h"
#include "platform/data/OleDate.h"
#include "platform/data/SqliteEngine.h"

namespace {

// The longest text value read whole; libmdb clears the bound buffers for every row.
constexpr std::size_t kBindSize = 64 * 1024;

struct MdbTypeRow {
    int mdbType;
    const char* word;  // "%d": the length in characters
    char value;        // how the text libmdb gives is stored: n number, d date, t text, b bytes
};

constexpr MdbTypeRow kMdbTypes[] = {
    {MDB_BOOL, "BIT", 'n'},          {MDB_BYTE, "TINYINT", 'n'},
    {MDB_INT, "SMALLINT", 'n'},      {MDB_LONGINT, "INTEGER", 'n'},
    {MDB_MONEY, "CURRENCY", 'n'},    {MDB_FLOAT, "REAL", 'n'},
    {MDB_DOUBLE, "FLOAT", 'n'},      {MDB_DATETIME, "DATETIME", 'd'},
    {MDB_BINARY, "BINARY(%d)", 'b'}, {MDB_TEXT, "VARCHAR(%d)", 't'},
    {MDB_OLE, "LONGBINARY", 'b'},    {MDB_MEMO, "MEMO", 't'},
    {MDB_REPID, "GUID", 't'},        {MDB_NUMERIC, "NUMERIC", 'n'},
};

// A type without a row in the table is handled as MEMO text. The fallback is static because
// callers get a reference to it.
const MdbTypeRow& RowOf(int mdbType) {
    for (const auto& row : kMdbTypes) {
        if (row.mdbType == mdbType)
            return row;
    }
    static const MdbTypeRow other{MDB_TEXT, "MEMO", 't'};
    return other;
}

class CMdbFile {
public:
    explicit CMdbFile(const CString& path)
        : m_mdb(mdb_open(path.utf8_string().c_str(), MDB_NOFLAGS)) {
        if (!m_mdb || !mdb_read_catalog(m_mdb, MDB_ANY))
            ThrowComError(E_FAIL_HR, "Unrecognized database format '" + path + "'.");
        // libmdb writes DATETIME values in this pattern, and ValueOf hands that text to
        // OleDateFromText.
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        mdb_set_bind_size(m_mdb, kBindSize);
    }
    ~CMdbFile() {
        if (m_mdb)
            mdb_close(m_mdb);
    }
    // Two owners of one handle would close it twice.
    CMdbFile(const CMdbFile&) = delete;
    CMdbFile& operator=(const CMdbFile&) = delete;
    MdbHandle* Get() const { return m_mdb; }

private:
    MdbHandle* m_mdb;
};

// Turns one bound column of the current row into a variant, choosing the conversion by the
// column's row in kMdbTypes. It must run before the next fetch, which overwrites the buffers.
_variant_t ValueOf(MdbHandle* mdb, MdbColumn* column, const char* text, int length) {
    const MdbTypeRow& row = RowOf(column->col_type);
    if (column->col_type == MDB_OLE) {
        std::size_t size = 0;
        // An OLE object is read in full through the column instead of from the bound buffer, so
        // kBindSize does not limit it. The block returned is the caller's to free, hence the copy
        // into a vector first.
        void* data = length > 0 ? mdb_ole_read_full(mdb, column, &size) : nullptr;
        if (!data)
            return _variant_t::Null();
        std::vector<BYTE> bytes(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size);
        free(data);
        return _variant_t(std::move(bytes));
    }
    // A length of zero stands for Null, so an empty text also arrives as Null. BOOL goes on to the
    // number case.
    if (length <= 0 && column->col_type != MDB_BOOL)
        return _variant_t::Null();
    const CString value = CString::FromUTF8(text, static_cast<std::size_t>(length));
    switch (row.value) {
        case 'n':
            // Every numeric type, CURRENCY and NUMERIC included, becomes a double: "12.50" is
            // stored as 12.5. Text that is no number gives Null.
            if (auto number = ParseRealNumber(value))
                return _variant_t(*number);
            return _variant_t::Null();
        case 'd':
            if (auto date = OleDateFromText(value))
                return _variant_t::Date(*date);
            // A date that cannot be parsed is kept as its text rather than lost.
            return _variant_t(value);
        case 'b':
            return _variant_t(std::vector<BYTE>(text, text + length));
        default:
            return _variant_t(value);
    }
}

}  // namespace

bool IsAccessFile(const CString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    char head[20] = {};
    // The read needs all 20 bytes, so a shorter file is not an Access file. The 15 characters
    // compared start at offset 4 and end within the buffer.
    if (!in.read(head, sizeof head))
        return false;
    return std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
           std::memcmp(head + 4, "Standard ACE DB", 15) == 0;
}

CMdbEngine::CMdbEngine(const CString& path, const CString& connectString, Errors& errors)
    : CMemoryCopyEngine(true, connectString, errors, "Microsoft JET Database Engine") {
    try {
        CMdbFile file(path);
        MdbHandle* mdb = file.Get();
        const CDialect& d = Copy().Dialect();
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE)
                continue;
            const CString name = CString::FromUTF8(entry->object_name);
            const bool system = mdb_is_system_table(entry);
            // Jet lists its MSys tables; the hidden tables of complex columns not at all.
            if (system && !name.StartsWith("MSys"))
                continue;
            MdbTableDef* table = mdb_read_table(entry);
            if (!table)
                continue;
            mdb_read_columns(table);
            CString definition, placeholders;
            // libmdb keeps the bound pointers, so the buffers are allocated at full size here and
            // must neither move nor go away until the last row is fetched.
            std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(kBindSize));
            std::vector<int> lengths(table->num_cols, 0);
            for (unsigned c = 0; c < table->num_cols; ++c) {
                auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
                // Jet 3 stores one byte per character, later formats two: a text column of 100
                // bytes is declared VARCHAR(100) or VARCHAR(50).
                const int chars = IS_JET3(mdb) ? column->col_size : column->col_size / 2;
                if (c) {
                    definition += ", ";
                    placeholders += ", ";
                }
                definition += d.QuoteIdentifier(CString::FromUTF8(column->name)) + " " +
                              CString::Format(RowOf(column->col_type).word, chars > 0 ? chars : 1);
                placeholders += "?";
                // libmdb numbers bound columns from 1, while c counts from 0.
                mdb_bind_column(table, static_cast<int>(c) + 1, buffers[c].data(), &lengths[c]);
            }
            // Copy() is called directly because this engine's own Execute would refuse the
            // statement as read-only. System tables get this empty table and no rows.
            Copy().Execute("CREATE TABLE " + d.QuoteIdentifier(name) + " (" + definition + ")", {});
            // The rows of the engine's own tables are not the system's business.
            if (!system && table->num_cols > 0) {
                const CString insert =
                    "INSERT INTO " + d.QuoteIdentifier(name) + " VALUES (" + placeholders + ")";
                // One transaction holds all rows of a table; otherwise SQLite would run one for
                // every INSERT.
                Copy().Execute("BEGIN", {});
                mdb_rewind_table(table);
                while (mdb_fetch_row(table)) {
                    Parameters_t values;
                    for (unsigned c = 0; c < table->num_cols; ++c) {
                        auto* column =
                            static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
                        // Values are pushed in column order, which the INSERT relies on because it
                        // names no columns.
                        values.push_back(ValueOf(mdb, column, buffers[c].data(), lengths[c]));
                    }
                    Copy().Execute(insert, values);
                }
                Copy().Execute("COMMIT", {});
            }
            mdb_free_tabledef(table);
            AddTable(name, system ? "SYSTEM TABLE" : "TABLE");
        }
    } catch (const _com_error& e) {
        Raise(e);
    }
}
