/*
 * Loads a workbook into SQL tables of a copy database and builds the workbook file anew from them.
 * The constructor reads the file in the given format and hands it to Load, which derives names and
 * types for the columns of each sheet, creates its table and inserts its rows. Changed takes the
 * opposite path, from the tables through CellOfValue to WriteXlsx. The two share m_sheetTables,
 * which Load fills with the table names and first-row cells that Changed needs to restore the
 * sheets in order.
 */
#include "platform/data/ExcelEngine.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/data/ComError.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/Workbook.h"

namespace {

// Counted in characters: a longer cell makes its column LongText, and Load passes the same number
// as the length of each column definition.
constexpr std::size_t kShortTextLength = 255;

// What Jet makes of each column from the cells below its name.
std::vector<ColumnKind> KindsOfColumns(const WorkbookSheet& sheet, std::size_t width) {
    // One set of cell kinds for each column: a single member means that its cells agree. The
    // cell's column indexes these vectors unchecked, so width must exceed the highest column in
    // the sheet.
    std::vector<std::set<WorkbookCell::Kind>> kinds(width);
    std::vector<bool> longText(width, false);
    // Row 0 holds the names, so the data starts at the first row after it.
    for (auto row = sheet.rows.upper_bound(0); row != sheet.rows.end(); ++row) {
        for (const auto& [c, cell] : row->second) {
            kinds[c].insert(cell.kind);
            longText[c] = longText[c] || cell.text.length() > kShortTextLength;
        }
    }
    std::vector<ColumnKind> result;
    for (std::size_t c = 0; c < width; ++c) {
        const auto& k = kinds[c];
        // A column of numbers alone becomes Float, but numbers mixed with dates leave two members
        // in the set and end as text. So does a column with no cells below its name, whose set is
        // empty.
        if (k.size() == 1 && *k.begin() == WorkbookCell::Kind::Number)
            result.push_back(ColumnKind::Float);
        else if (k.size() == 1 && *k.begin() == WorkbookCell::Kind::Date)
            result.push_back(ColumnKind::DateTime);
        else if (k.size() == 1 && *k.begin() == WorkbookCell::Kind::Boolean)
            result.push_back(ColumnKind::Boolean);
        else
            result.push_back(longText[c] ? ColumnKind::LongText : ColumnKind::VarChar);
    }
    return result;
}

// The names of the first row as they stand; a blank one is named after its place and a
// repeated one (as SQLite compares names) gets a number.
std::vector<CString> ColumnNames(const WorkbookSheet& sheet, std::size_t count,
                                 const CDialect& dialect) {
    std::vector<CString> names;
    const auto taken = [&](const CString& name) {
        return std::any_of(names.begin(), names.end(),
                           [&](const CString& n) { return dialect.SameIdentifier(n, name); });
    };
    for (std::size_t c = 0; c < count; ++c) {
        CString name;
        if (const auto head = sheet.rows.find(0); head != sheet.rows.end()) {
            if (const auto cell = head->second.find(c); cell != head->second.end())
                name = cell->second.kind == WorkbookCell::Kind::Text
                           ? cell->second.text
                           : CString::Format("%g", cell->second.number);
        }
        // A blank name in the third column, where c is 2, becomes "F3".
        if (name.Strip(wxString::both).empty())
            name = CString::Format("F%zu", c + 1);
        CString unique = name;
        // The count starts again for each column and skips names already given: "Qty", "qty",
        // "Qty" become "Qty", "qty1", "Qty2", because "Qty1" is by then taken.
        for (int n = 1; taken(unique); ++n)
            unique = name + CString::Format("%d", n);
        names.push_back(unique);
    }
    return names;
}

// The cell's own kind decides the value; the column's kind matters only for numbers.
_variant_t ValueOfCell(const WorkbookCell& cell, ColumnKind kind) {
    switch (cell.kind) {
        case WorkbookCell::Kind::Empty:
            return _variant_t::Null();
        case WorkbookCell::Kind::Text:
            return _variant_t(cell.text);
        case WorkbookCell::Kind::Date:
            return _variant_t::Date(cell.number);
        case WorkbookCell::Kind::Boolean:
            return _variant_t(cell.number != 0);
        case WorkbookCell::Kind::Number:
            if (kind == ColumnKind::Float)
                return _variant_t(cell.number);
            // A number in a column that is not Float goes in as text with up to 15 significant
            // digits, so 0.1 stays "0.1" instead of showing its binary rounding.
            return _variant_t(CString::Format("%.15g", cell.number));
    }
    return _variant_t::Null();
}

// Dates and booleans are tested before the plain numbers so that they keep their kind in the
// workbook. A value that no test accepts gives a default cell, as null does.
WorkbookCell CellOfValue(const _variant_t& value) {
    if (value.IsNull() || value.IsEmpty())
        return {};
    if (value.vt == VT_DATE)
        return {WorkbookCell::Kind::Date, value.RealValue(), CString()};
    if (value.vt == VT_BOOL)
        return {WorkbookCell::Kind::Boolean, value.IntegerValue() ? 1.0 : 0.0, CString()};
    if (value.IsInteger() || value.IsReal())
        return {WorkbookCell::Kind::Number, value.ToDouble(), CString()};
    if (value.IsText())
        return {WorkbookCell::Kind::Text, 0, value.TextValue()};
    return {};
}

}  // namespace

std::optional<CExcelEngine::Format> WorkbookFormat(const CString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    unsigned char head[8] = {};
    // A file that cannot be opened or has fewer than eight bytes fails this read and has no
    // format.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return std::nullopt;
    if (std::memcmp(head, "PK\x03\x04", 4) == 0)
        return CExcelEngine::Format::Xlsx;
    if (std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
        return CExcelEngine::Format::Xls;
    return std::nullopt;
}

// The Xls format forces read-only whatever the caller asked, since Changed can write only .xlsx.
CExcelEngine::CExcelEngine(const CString& path, Format format, bool readOnly,
                           const CString& connectString, Errors& errors)
    : CMemoryCopyEngine(readOnly || format == Format::Xls, connectString, errors,
                        "Microsoft JET Database Engine"),
      m_path(path) {
    try {
        Load(format == Format::Xlsx ? ReadXlsx(path) : ReadXls(path));
    } catch (const _com_error& e) {
        Raise(e);
    }
}

void CExcelEngine::Load(const Workbook& workbook) {
    const CDialect& d = Copy().Dialect();
    // One transaction spans all sheets, so the single-row inserts do not each commit on their own.
    Copy().Execute("BEGIN", {});
    for (const auto& sheet : workbook.sheets) {
        // Starts at 1 because a table needs a column: an empty sheet gets the single column "F1".
        // The last key of a row is its highest column, so cells in columns 0 and 4 give a width of
        // 5.
        std::size_t width = 1;
        for (const auto& row : sheet.rows) {
            if (!row.second.empty())
                width = std::max(width, row.second.rbegin()->first + 1);
        }
        const std::vector<CString> names = ColumnNames(sheet, width, d);
        const std::vector<ColumnKind> kinds = KindsOfColumns(sheet, width);
        CString definition, placeholders;
        for (std::size_t c = 0; c < width; ++c) {
            if (c) {
                definition += ", ";
                placeholders += ", ";
            }
            definition +=
                d.ColumnDefinition(names[c], kinds[c], static_cast<int>(kShortTextLength));
            placeholders += "?";
        }
        // Changed cuts this one character off again to get the sheet's name.
        const CString table = sheet.name + "$";
        Copy().Execute("CREATE TABLE " + d.QuoteIdentifier(table) + " (" + definition + ")", {});
        const CString insert =
            "INSERT INTO " + d.QuoteIdentifier(table) + " VALUES (" + placeholders + ")";
        // Rows without a cell give no record: a far cell costs no run of empty ones.
        for (auto row = sheet.rows.upper_bound(0); row != sheet.rows.end(); ++row) {
            // The INSERT lists no columns, so there must be exactly width values in table order;
            // places without a cell stay null.
            Parameters_t values(width, _variant_t::Null());
            for (const auto& [c, cell] : row->second)
                values[c] = ValueOfCell(cell, kinds[c]);
            Copy().Execute(insert, values);
        }
        SheetTable kept{table, {}};
        const auto headRow = sheet.rows.find(0);
        for (std::size_t c = 0; c < width; ++c) {
            WorkbookCell head;
            if (headRow != sheet.rows.end())
                if (const auto cell = headRow->second.find(c); cell != headRow->second.end())
                    head = cell->second;
            // A column without a first-row cell is kept with a default cell, so its made-up name
            // is not mistaken for text read from the file.
            kept.heads.emplace_back(names[c], head);
        }
        m_sheetTables.push_back(std::move(kept));
        AddTable(table, "TABLE");
    }
    Copy().Execute("COMMIT", {});
}

// Rebuilds every sheet noted by Load, not just the one that changed, because the file is written
// as a whole.
void CExcelEngine::Changed() {
    Workbook workbook;
    const CDialect& d = Copy().Dialect();
    for (const auto& [table, heads] : m_sheetTables) {
        WorkbookSheet sheet;
        sheet.name = table.Left(table.length() - 1);
        // The rows in the order they were read and added.
        const auto key = Copy().KeyColumn(table);
        auto reader = Copy().Query(
            "SELECT * FROM " + d.QuoteIdentifier(table) + (key ? " ORDER BY " + *key : CString()),
            {});
        // The first row goes back as it came, blank and number cells too; a column added
        // since has its name there.
        const std::size_t width = reader->Columns().size();
        // The width comes from the query and each head is looked up by column name, not by
        // position, so a changed set of columns does not shift the heads.
        for (std::size_t c = 0; c < width; ++c) {
            const CString& name = reader->Columns()[c].name;
            const auto read = std::find_if(heads.begin(), heads.end(),
                                           [&](const auto& h) { return h.first == name; });
            const WorkbookCell head = read != heads.end()
                                          ? read->second
                                          : WorkbookCell{WorkbookCell::Kind::Text, 0, name};
            if (head.kind != WorkbookCell::Kind::Empty)
                sheet.rows[0][c] = head;
        }
        // Records are numbered from 1, below the names, without gaps: data read from rows 1 and 5
        // is written to rows 1 and 2.
        for (std::size_t r = 1; reader->Next(); ++r) {
            WorkbookRow& row = sheet.rows[r];
            for (std::size_t c = 0; c < width; ++c) {
                const WorkbookCell cell = CellOfValue(reader->Value(static_cast<int>(c)));
                // Nulls leave no cell behind, which keeps the rows as sparse as Load expects them.
                if (cell.kind != WorkbookCell::Kind::Empty)
                    row[c] = cell;
            }
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    try {
        WriteXlsx(m_path, workbook);
    } catch (const _com_error& e) {
        Raise(e);
    }
}
