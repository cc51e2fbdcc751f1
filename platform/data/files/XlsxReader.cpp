/*
 * Reads an Excel workbook in the zipped XML format into tables, one for each worksheet.
 * ReadXlsxWorkbook opens the archive, then gathers the list of sheets, the shared strings and the
 * styles that show dates, and only then reads the sheets, whose cells refer to strings and styles
 * by index. Every part goes through Scan, which feeds the XML to handlers that keep their state in
 * local variables of the calling function. ReadSheet collects cells in a SheetGrid and
 * TableFromGrid turns it into the table. The first error ends the read and leaves the caller's
 * list as it was.
 */
#include "platform/data/files/XlsxReader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/data/files/SheetGrid.h"
#include "platform/data/files/XmlScanner.h"
#include "platform/data/files/ZipArchive.h"

namespace filetable {
namespace {

struct SheetRef {
    CString name;
    std::string part;
};

// Built-in number formats that show dates or times.
bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A custom format shows a date when it has date or time letters outside quotes,
// brackets (colours, conditions) and escapes.
bool IsDateFormatCode(const std::string& code) {
    // At most one of the two is set at a time, so a bracket inside quotes or a quote inside
    // brackets has no effect. The code 0.00" days" is no date although it has a d, while
    // yyyy-mm-dd is one at its first letter.
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (bracket) {
            bracket = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Each of these takes the next character literally, as an escape, a width or a fill,
            // so it is skipped: 0\d is no date.
            ++i;
        } else if (std::strchr("yYmMdDhHsS", c)) {
            return true;
        }
    }
    return false;
}

// When an optional part cannot be read the result is true and no handler runs, so the caller's
// output stays empty. XML that fails to scan is an error even in an optional part.
bool Scan(const CZipArchive& zip, const std::string& part, const XmlEvents& events, bool required,
          CString& error) {
    std::string xml;
    if (!zip.Read(part, xml)) {
        if (required)
            error = "the workbook has no readable part " + part;
        return !required;
    }
    std::string why;
    if (ScanXml(xml, events, why))
        return true;
    error = CString::FromUTF8("damaged workbook part " + part + ": " + why);
    return false;
}

// Joins two parts by relationship id: the workbook gives the names and their order, the
// relationships give the part of each sheet.
bool ReadSheetList(const CZipArchive& zip, std::vector<SheetRef>& sheets, CString& error) {
    std::vector<std::pair<CString, std::string>> named;  // name, relationship id
    XmlEvents workbook;
    workbook.start = [&](const std::string& e, const std::map<std::string, std::string>& a) {
        if (e != "sheet")
            return;
        const auto name = a.find("name"), id = a.find("id");
        if (name != a.end() && id != a.end())
            named.emplace_back(CString::FromUTF8(name->second), id->second);
    };
    if (!Scan(zip, "xl/workbook.xml", workbook, true, error))
        return false;

    std::map<std::string, std::string> targets;  // worksheets only: chart sheets are no tables
    XmlEvents rels;
    rels.start = [&](const std::string& e, const std::map<std::string, std::string>& a) {
        const auto id = a.find("Id"), target = a.find("Target"), type = a.find("Type");
        if (e == "Relationship" && id != a.end() && target != a.end() && type != a.end() &&
            type->second.ends_with("/worksheet"))
            targets[id->second] = target->second;
    };
    if (!Scan(zip, "xl/_rels/workbook.xml.rels", rels, true, error))
        return false;

    for (const auto& [name, id] : named) {
        const auto t = targets.find(id);
        // An id without a worksheet target, such as that of a chart sheet, is passed over without
        // an error.
        if (t == targets.end())
            continue;
        const std::string& target = t->second;
        // A target with a leading slash starts at the root of the archive, and others are relative
        // to xl: both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
        // "xl/worksheets/sheet1.xml".
        sheets.push_back({name, target.starts_with('/') ? target.substr(1) : "xl/" + target});
    }
    return true;
}

// Cells refer to a string by its position, so every item is stored, even an empty one; leaving one
// out would shift all that follow. An item may be split into several formatted runs, whose texts
// are joined: "Ab" and "c" give "Abc".
bool ReadSharedStrings(const CZipArchive& zip, std::vector<CString>& strings, CString& error) {
    std::string current;
    bool inItem = false, inText = false, inPhonetic = false;
    XmlEvents events;
    events.start = [&](const std::string& e, const std::map<std::string, std::string>&) {
        if (e == "si") {
            inItem = true;
            current.clear();
        } else if (e == "rPh") {
            inPhonetic = true;
        } else if (e == "t") {
            // Phonetic runs hold a reading aid for the text and not part of it, so their text is
            // left out.
            inText = inItem && !inPhonetic;
        }
    };
    events.end = [&](const std::string& e) {
        if (e == "si") {
            strings.push_back(CString::FromUTF8(current));
            inItem = false;
        } else if (e == "rPh") {
            inPhonetic = false;
        } else if (e == "t") {
            inText = false;
        }
    };
    events.text = [&](std::string_view text) {
        if (inText)
            current.append(text);
    };
    return Scan(zip, "xl/sharedStrings.xml", events, false, error);
}

// Collects positions in the list of cell formats, not number format ids, since positions are what
// a cell's "s" attribute holds. If the third entry uses format 14, the set gets 2.
bool ReadDateStyles(const CZipArchive& zip, std::set<int>& dateStyles, CString& error) {
    std::map<int, std::string> formats;
    std::vector<int> styleFormats;
    bool inCellXfs = false;
    XmlEvents events;
    events.start = [&](const std::string& e, const std::map<std::string, std::string>& a) {
        if (e == "numFmt" && a.count("numFmtId") && a.count("formatCode")) {
            formats[std::atoi(a.at("numFmtId").c_str())] = a.at("formatCode");
        } else if (e == "cellXfs") {
            inCellXfs = true;
        } else if (e == "xf" && inCellXfs) {
            // The same element also occurs in the list of named styles, which has its own
            // numbering; counting those would shift the positions. An entry without a format id
            // still takes its place, with id 0.
            styleFormats.push_back(a.count("numFmtId") ? std::atoi(a.at("numFmtId").c_str()) : 0);
        }
    };
    events.end = [&](const std::string& e) {
        if (e == "cellXfs")
            inCellXfs = false;
    };
    if (!Scan(zip, "xl/styles.xml", events, false, error))
        return false;
    // Formats are matched after the scan, so their order in the part does not matter. A custom
    // code takes precedence over the built-in meaning of the same id.
    for (std::size_t i = 0; i < styleFormats.size(); ++i) {
        const int id = styleFormats[i];
        const auto custom = formats.find(id);
        if (custom != formats.end() ? IsDateFormatCode(custom->second) : IsBuiltInDateFormat(id))
            dateStyles.insert(static_cast<int>(i));
    }
    return true;
}

// "BC12" to column 54 and row 11 (from 0); false for a reference outside the sheet.
bool ParseCellReference(const std::string& ref, int& row, int& column) {
    std::size_t i = 0;
    long c = 0, r = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        // Testing inside the loop keeps a long run of letters from overflowing. The last valid
        // column, XFD, comes to 24 * 676 + 6 * 26 + 4 = 16384. The digits below are bounded in the
        // same way.
        if (c > kMaxSheetColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(ref[i])))
            return false;
        r = r * 10 + (ref[i] - '0');
        if (r > kMaxSheetRows)
            return false;
    }
    if (r < 1)
        return false;
    row = static_cast<int>(r - 1);
    column = static_cast<int>(c - 1);
    return true;
}

// What is known of a cell between its start and end tags. A style of -1 means none was given, and
// it cannot match a date style, as those count from 0.
struct CellBeingRead {
    int row = 0, column = 0;
    std::string type, value;
    int style = -1;
    bool inValue = false;
};

Cell ConvertCell(const CellBeingRead& c, const std::vector<CString>& strings,
                 const std::set<int>& dateStyles) {
    if (c.type == "s") {
        const long index = std::strtol(c.value.c_str(), nullptr, 10);
        // An index outside the shared strings gives an empty cell instead of failing the workbook.
        return index >= 0 && static_cast<std::size_t>(index) < strings.size() ? Cell(strings[index])
                                                                              : Cell();
    }
    if (c.type == "inlineStr" || c.type == "str")
        return CString::FromUTF8(c.value);
    if (c.type == "b")
        return c.value == "1";
    // Error values such as a division by zero are read as empty, as are cells that have only
    // formatting.
    if (c.type == "e" || c.value.empty())
        return Cell();
    char* end = nullptr;
    const double number = std::strtod(c.value.c_str(), &end);
    // A value that is not a number to its last character stays text: for "2024-01-15" the parse
    // stops at the first hyphen.
    if (*end != '\0')
        return CString::FromUTF8(c.value);
    // Excel stores a date as a plain number; only the cell's style tells the two apart.
    if (dateStyles.count(c.style))
        return DateValue{number};
    return number;
}

bool ReadSheet(const CZipArchive& zip, const SheetRef& sheet, const std::vector<CString>& strings,
               const std::set<int>& dateStyles, Table& table, CString& error) {
    SheetGrid grid;
    CellBeingRead cell;
    int currentRow = -1, nextColumn = 0;
    bool badReference = false;
    XmlEvents events;
    events.start = [&](const std::string& e, const std::map<std::string, std::string>& a) {
        if (e == "row") {
            const auto r = a.find("r");
            // Row numbers are optional and count from 1. A row without one follows the row before
            // it, starting at 0.
            currentRow = r != a.end() ? std::atoi(r->second.c_str()) - 1 : currentRow + 1;
            if (currentRow < 0 || currentRow >= kMaxSheetRows)
                badReference = true;
            nextColumn = 0;
        } else if (e == "c") {
            // Starting afresh clears the value and type of the cell before. The position is that
            // of the next cell in the row and holds unless the cell names its own.
            cell = CellBeingRead{currentRow, nextColumn, "", "", -1, false};
            const auto r = a.find("r");
            // The handlers return nothing, so a bad reference is only noted here and reported once
            // the scan is over. No cell is stored after it.
            if (r != a.end() && !ParseCellReference(r->second, cell.row, cell.column))
                badReference = true;
            if (a.count("t"))
                cell.type = a.at("t");
            if (a.count("s"))
                cell.style = std::atoi(a.at("s").c_str());
        } else if (e == "v" || e == "t") {
            cell.inValue = true;
        }
    };
    events.end = [&](const std::string& e) {
        if (e == "v" || e == "t") {
            cell.inValue = false;
        } else if (e == "c" && !badReference) {
            grid.Set(cell.row, cell.column, ConvertCell(cell, strings, dateStyles));
            // After a cell at B2 a cell without a reference lands in column 2, which is C.
            nextColumn = cell.column + 1;
        }
    };
    events.text = [&](std::string_view text) {
        if (cell.inValue)
            cell.value.append(text);
    };
    if (!Scan(zip, sheet.part, events, true, error))
        return false;
    if (badReference) {
        error = "a cell of sheet " + sheet.name + " lies outside any worksheet";
        return false;
    }
    table = TableFromGrid(sheet.name, grid);
    return true;
}

}  // namespace

bool ReadXlsxWorkbook(const CString& path, std::vector<Table>& sheets, CString& error) {
    CZipArchive zip;
    std::string why;
    if (!zip.Open(path, why)) {
        error = CString::FromUTF8("cannot open the workbook: " + why);
        return false;
    }
    std::vector<SheetRef> refs;
    std::vector<CString> strings;
    std::set<int> dateStyles;
    if (!ReadSheetList(zip, refs, error) || !ReadSharedStrings(zip, strings, error) ||
        !ReadDateStyles(zip, dateStyles, error))
        return false;
    std::vector<Table> read;
    for (const SheetRef& ref : refs) {
        Table table;
        if (!ReadSheet(zip, ref, strings, dateStyles, table, error))
            return false;
        read.push_back(std::move(table));
    }
    // Reached only when every sheet was read, so a failure does not hand over a partial workbook.
    sheets = std::move(read);
    return true;
}

}  // namespace filetable
