#include "platform/data/ExcelEngine.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/data/ComError.h"
#include "platform/data/SqliteEngine.h"
#include "platform/data/Workbook.h"

namespace {

constexpr std::size_t kShortTextLength = 255;

// What Jet makes of a column from the cells below its name.
ColumnKind KindOfColumn(const WorkbookSheet& sheet, std::size_t column) {
    std::set<WorkbookCell::Kind> kinds;
    bool longText = false;
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        if (column >= sheet.rows[r].size())
            continue;
        const WorkbookCell& cell = sheet.rows[r][column];
        if (cell.kind == WorkbookCell::Kind::Empty)
            continue;
        kinds.insert(cell.kind);
        longText = longText || cell.text.length() > kShortTextLength;
    }
    if (kinds.size() == 1 && *kinds.begin() == WorkbookCell::Kind::Number)
        return ColumnKind::Float;
    if (kinds.size() == 1 && *kinds.begin() == WorkbookCell::Kind::Date)
        return ColumnKind::DateTime;
    if (kinds.size() == 1 && *kinds.begin() == WorkbookCell::Kind::Boolean)
        return ColumnKind::Boolean;
    return longText ? ColumnKind::LongText : ColumnKind::VarChar;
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
        if (!sheet.rows.empty() && c < sheet.rows[0].size()) {
            const WorkbookCell& head = sheet.rows[0][c];
            name = head.kind == WorkbookCell::Kind::Text    ? head.text
                   : head.kind == WorkbookCell::Kind::Empty ? CString()
                                                            : CString::Format("%g", head.number);
        }
        if (name.Strip(wxString::both).empty())
            name = CString::Format("F%zu", c + 1);
        CString unique = name;
        for (int n = 1; taken(unique); ++n)
            unique = name + CString::Format("%d", n);
        names.push_back(unique);
    }
    return names;
}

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
            return _variant_t(CString::Format("%.15g", cell.number));
    }
    return _variant_t::Null();
}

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
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return std::nullopt;
    if (std::memcmp(head, "PK\x03\x04", 4) == 0)
        return CExcelEngine::Format::Xlsx;
    if (std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
        return CExcelEngine::Format::Xls;
    return std::nullopt;
}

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
    Copy().Execute("BEGIN", {});
    for (const auto& sheet : workbook.sheets) {
        std::size_t width = 0;
        for (const auto& row : sheet.rows)
            width = std::max(width, row.size());
        if (width == 0)
            width = 1;
        const std::vector<CString> names = ColumnNames(sheet, width, d);
        std::vector<ColumnKind> kinds;
        CString definition, placeholders;
        for (std::size_t c = 0; c < width; ++c) {
            kinds.push_back(KindOfColumn(sheet, c));
            if (c) {
                definition += ", ";
                placeholders += ", ";
            }
            definition +=
                d.ColumnDefinition(names[c], kinds[c], static_cast<int>(kShortTextLength));
            placeholders += "?";
        }
        const CString table = sheet.name + "$";
        Copy().Execute("CREATE TABLE " + d.QuoteIdentifier(table) + " (" + definition + ")", {});
        const CString insert =
            "INSERT INTO " + d.QuoteIdentifier(table) + " VALUES (" + placeholders + ")";
        std::size_t last = sheet.rows.size();
        while (last > 1 && std::all_of(sheet.rows[last - 1].begin(), sheet.rows[last - 1].end(),
                                       [](const WorkbookCell& c) {
                                           return c.kind == WorkbookCell::Kind::Empty;
                                       }))
            --last;
        for (std::size_t r = 1; r < last; ++r) {
            Parameters_t values;
            for (std::size_t c = 0; c < width; ++c)
                values.push_back(c < sheet.rows[r].size() ? ValueOfCell(sheet.rows[r][c], kinds[c])
                                                          : _variant_t::Null());
            Copy().Execute(insert, values);
        }
        SheetTable kept{table, {}};
        for (std::size_t c = 0; c < width; ++c)
            kept.heads.emplace_back(names[c], !sheet.rows.empty() && c < sheet.rows[0].size()
                                                  ? sheet.rows[0][c]
                                                  : WorkbookCell{});
        m_sheetTables.push_back(std::move(kept));
        AddTable(table, "TABLE");
    }
    Copy().Execute("COMMIT", {});
}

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
        std::vector<WorkbookCell> head;
        for (const auto& c : reader->Columns()) {
            const auto read = std::find_if(heads.begin(), heads.end(),
                                           [&](const auto& h) { return h.first == c.name; });
            head.push_back(read != heads.end() ? read->second
                                               : WorkbookCell{WorkbookCell::Kind::Text, 0, c.name});
        }
        sheet.rows.push_back(head);
        while (reader->Next()) {
            std::vector<WorkbookCell> row;
            for (std::size_t c = 0; c < head.size(); ++c)
                row.push_back(CellOfValue(reader->Value(static_cast<int>(c))));
            sheet.rows.push_back(row);
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    try {
        WriteXlsx(m_path, workbook);
    } catch (const _com_error& e) {
        Raise(e);
    }
}
