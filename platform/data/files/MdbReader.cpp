/*
 * Opens an Access database with libmdb and turns its user tables into Table values. Both public
 * functions go through Read, which sets the text formats, walks the catalogue and calls ReadTable
 * for each user table. ReadTable describes the columns and, when rows are wanted, binds a text
 * buffer to each column and passes every fetched value to ConvertValue. The formats set in Read
 * and the parsing in ConvertValue depend on each other and must change together. The caller's list
 * is replaced only when all the tables were read.
 */
#include "platform/data/files/MdbReader.h"

#include <mdbtools.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/data/files/OleDate.h"

namespace filetable {
namespace {

// Each column gets a buffer of this size, so a table of 20 columns takes 5 MiB while its rows are
// read.
constexpr std::size_t kBindSize = 1 << 18;  // a memo of 64K characters in UTF-8, whole

struct ColumnType {
    int mdbType;
    int adoType;
};

// How the Jet and ACE providers report each stored type.
constexpr ColumnType kColumnTypes[] = {
    {MDB_BOOL, kAdBoolean},    {MDB_BYTE, kAdUnsignedTinyInt}, {MDB_INT, kAdSmallInt},
    {MDB_LONGINT, kAdInteger}, {MDB_MONEY, kAdCurrency},       {MDB_FLOAT, kAdSingle},
    {MDB_DOUBLE, kAdDouble},   {MDB_DATETIME, kAdDate},        {MDB_BINARY, kAdLongVarBinary},
    {MDB_TEXT, kAdVarWChar},   {MDB_OLE, kAdLongVarBinary},    {MDB_MEMO, kAdLongVarWChar},
    {MDB_REPID, kAdGuid},      {MDB_NUMERIC, kAdNumeric},
};

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// A stored type that is not in the list is reported as text, and ConvertValue then passes its
// printed form on as a string.
int AdoType(int mdbType) {
    for (const ColumnType& t : kColumnTypes)
        if (t.mdbType == mdbType)
            return t.adoType;
    return kAdVarWChar;
}

// A Jet 4 text column with a col_size of 100 is reported as 50 characters, a Jet 3 one as 100.
long DefinedSize(const MdbHandle* mdb, const MdbColumn* col, int adoType) {
    switch (adoType) {
        case kAdVarWChar:  // Jet 4 and later keep text as UCS-2: two bytes a character
            return mdb->f->jet_version == MDB_VER_JET3 ? col->col_size : col->col_size / 2;
        case kAdLongVarWChar:
        case kAdLongVarBinary:
            return 1073741823;
        default:
            return col->col_size;
    }
}

// The result depends on the row fetched last, so this must run before the next mdb_fetch_row. A
// length of 0 gives an empty cell, which means that null and empty text look the same to the
// caller.
Cell ConvertValue(MdbHandle* mdb, MdbColumn* col, int adoType, const char* text, int length) {
    if (adoType == kAdLongVarBinary && col->col_type == MDB_OLE) {
        if (length == 0)
            return Cell();
        std::size_t size = 0;
        // The bound buffer does not carry the whole of an OLE value, so it is collected here from
        // the column. The block comes from GLib's allocator and is released with g_free once it is
        // copied.
        void* blob = mdb_ole_read_full(mdb, col, &size);
        if (!blob)
            return Cell();
        const auto* bytes = static_cast<const unsigned char*>(blob);
        Bytes value(bytes, bytes + size);
        g_free(blob);
        return value;
    }
    if (length == 0)
        return Cell();
    const std::string s(text, static_cast<std::size_t>(length));
    switch (adoType) {
        case kAdBoolean:
            // Relies on mdb_set_boolean_fmt_numbers in Read, which makes false print as "0".
            return s != "0";
        case kAdUnsignedTinyInt:
        case kAdSmallInt:
        case kAdInteger:
            return static_cast<std::int64_t>(std::strtoll(s.c_str(), nullptr, 10));
        case kAdCurrency:
        case kAdSingle:
        case kAdDouble:
        case kAdNumeric:
            // Cell has no exact decimal type, so currency and numeric values become doubles too.
            return std::strtod(s.c_str(), nullptr);
        case kAdDate: {
            // Text that OleDateFromText does not accept gives an empty cell, not an error.
            const auto date = OleDateFromText(s);
            return date ? Cell(DateValue{*date}) : Cell();
        }
        case kAdLongVarBinary:
            return Bytes(s.begin(), s.end());
        default:
            return CString::FromUTF8(s);
    }
}

// The table definition is freed on return, so it never outlives the handle that Read owns. On
// failure out may be partly filled; Read discards it.
bool ReadTable(MdbHandle* mdb, MdbCatalogEntry* entry, bool withRows, Table& out) {
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        return false;
    out.name = CString::FromUTF8(entry->object_name);
    const unsigned int count = table->num_cols;
    std::vector<MdbColumn*> columns;
    for (unsigned int i = 0; i < count; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        const int adoType = AdoType(col->col_type);
        out.columns.push_back({CString::FromUTF8(col->name), adoType,
                               DefinedSize(mdb, col, adoType), col->is_long_auto != 0});
        // These pointers belong to the table definition and last as long as it does.
        columns.push_back(col);
    }
    if (!withRows)
        return true;

    std::vector<std::unique_ptr<char[]>> buffers;
    // Sized once, before binding, because libmdb keeps the address of each element; growing the
    // vector later would leave those pointers dangling. The buffers may be added one by one, since
    // moving a unique_ptr does not move its block.
    std::vector<int> lengths(count);
    for (unsigned int i = 0; i < count; ++i) {
        buffers.push_back(std::make_unique<char[]>(kBindSize));
        // libmdb counts bound columns from 1.
        mdb_bind_column(table.get(), static_cast<int>(i + 1), buffers.back().get(), &lengths[i]);
    }
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        std::vector<Cell> row;
        for (unsigned int i = 0; i < count; ++i)
            row.push_back(ConvertValue(mdb, columns[i], out.columns[i].adoType, buffers[i].get(),
                                       lengths[i]));
        out.rows.push_back(std::move(row));
    }
    return true;
}

bool Read(const CString& path, bool withRows, std::vector<Table>& tables, CString& error) {
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.utf8_string().c_str(), MDB_NOFLAGS));
    if (!mdb) {
        error = "cannot open the file as an Access database";
        return false;
    }
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb.get());
    // Must equal the size of the buffers in ReadTable: libmdb takes it as the room it may write
    // to.
    mdb_set_bind_size(mdb.get(), kBindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        error = "the Access database has no readable catalogue";
        return false;
    }
    std::vector<Table> read;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        Table table;
        if (!ReadTable(mdb.get(), entry, withRows, table)) {
            error = "the table " + CString::FromUTF8(entry->object_name) + " cannot be read";
            return false;
        }
        read.push_back(std::move(table));
    }
    tables = std::move(read);
    return true;
}

}  // namespace

bool ReadMdbTableList(const CString& path, std::vector<Table>& tables, CString& error) {
    return Read(path, false, tables, error);
}

bool ReadMdbTables(const CString& path, std::vector<Table>& tables, CString& error) {
    return Read(path, true, tables, error);
}

}  // namespace filetable
