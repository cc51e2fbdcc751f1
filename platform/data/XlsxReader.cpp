// Reading .xlsx workbooks: the zip container through libzip, the XML parts with our own
// reader.

#include <zip.h>

#include <map>
#include <set>
#include <stdexcept>

#include "platform/data/ComError.h"
#include "platform/data/Workbook.h"
#include "platform/data/XmlReader.h"

namespace {

using Token = CXmlReader::Token;

[[noreturn]] void Unreadable(const CString& path, const CString& why) {
    ThrowComError(E_FAIL_HR,
                  "External table is not in the expected format: '" + path + "' (" + why + ").");
}

// A token longer than this cannot be the text of a cell, however its characters are
// written (entities take up to ten bytes for one).
constexpr std::size_t kMaxTokenBytes = 10 * kMaxCellCharacters + 4096;

// Raised both by the character count of CCellText and by the length_error handler in ReadXlsx, so
// that either limit gives the same message.
[[noreturn]] void CellTooLong(const CString& path) {
    Unreadable(path, CString::Format("a cell holds more than %zu characters", kMaxCellCharacters));
}

// Owns the open archive. CZipPart borrows the handle through Get, so the archive must outlive its
// parts.
class CZipArchive {
public:
    explicit CZipArchive(const CString& path) : m_path(path) {
        int error = 0;
        m_zip = zip_open(path.utf8_string().c_str(), ZIP_RDONLY, &error);
        if (!m_zip)
            Unreadable(path, "not a zip archive");
    }
    // The archive is only read, so it is discarded, which closes it without writing anything back.
    ~CZipArchive() { zip_discard(m_zip); }
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // The lookup gives -1 for a name that is absent. Without flags it compares the whole path and
    // minds the case.
    bool Has(const std::string& name) const { return zip_name_locate(m_zip, name.c_str(), 0) >= 0; }
    const CString& Path() const { return m_path; }
    zip_t* Get() const { return m_zip; }

private:
    CString m_path;
    zip_t* m_zip = nullptr;
};

// One part of the archive, read in pieces as its XML is parsed.
class CZipPart {
public:
    CZipPart(const CZipArchive& zip, const std::string& name)
        : m_path(zip.Path()), m_name(CString::FromUTF8(name)) {
        // Looked up before opening, so that the message can tell a missing part from one that is
        // there but cannot be opened.
        if (!zip.Has(name))
            Unreadable(m_path, m_name + " is missing");
        m_file = zip_fopen(zip.Get(), name.c_str(), 0);
        if (!m_file)
            Unreadable(m_path, m_name + " cannot be read");
    }
    ~CZipPart() { zip_fclose(m_file); }
    CZipPart(const CZipPart&) = delete;
    CZipPart& operator=(const CZipPart&) = delete;

    // The reader pulls its bytes through a callback that holds this, so the part must live as long
    // as the reader. The bytes come from one file position: a second reader would go on where the
    // first stopped.
    CXmlReader Xml() {
        return CXmlReader(
            [this](char* buffer, std::size_t size) {
                const zip_int64_t got = zip_fread(m_file, buffer, size);
                // A negative count is a read or decompression error; zero is the end of the part
                // and is passed on as such.
                if (got < 0)
                    Unreadable(m_path, m_name + " is damaged");
                return static_cast<std::size_t>(got);
            },
            kMaxTokenBytes);
    }

private:
    CString m_path;
    CString m_name;
    zip_file_t* m_file = nullptr;
};

// The text of a cell as it is read, refused once it holds more than a cell can.
class CCellText {
public:
    explicit CCellText(const CString& path) : m_path(path) {}

    // Each UTF-8 character is counted at its lead byte: continuation bytes add 0, lead bytes from
    // 0xF0 add 2, for a surrogate pair, and the others 1. So "é" counts 1 for its two bytes and an
    // emoji of four bytes counts 2. A character split between two pieces is still counted once.
    void Append(const std::string& piece) {
        m_utf8 += piece;
        // Counted in UTF-16 units, as Excel counts.
        for (unsigned char c : piece)
            m_units += (c & 0xC0) != 0x80 ? (c >= 0xF0 ? 2 : 1) : 0;
        // Checked after every piece, so an overlong text is refused while it is read and not
        // gathered whole first. Exactly 32767 units still pass.
        if (m_units > kMaxCellCharacters)
            CellTooLong(m_path);
    }
    void Clear() {
        m_utf8.clear();
        m_units = 0;
    }
    const std::string& Utf8() const { return m_utf8; }

private:
    CString m_path;
    std::string m_utf8;
    std::size_t m_units = 0;
};

// The place of a string in the result is the number by which cells of type "s" name it.
std::vector<CString> SharedStrings(const CZipArchive& zip) {
    std::vector<CString> strings;
    // The part is optional: a workbook without shared text need not have it.
    if (!zip.Has("xl/sharedStrings.xml"))
        return strings;
    CZipPart part(zip, "xl/sharedStrings.xml");
    CXmlReader xml = part.Xml();
    CCellText current(zip.Path());
    // An item may hold several runs, each with its own t, and they are joined: "ab" and "cd" give
    // "abcd". The t inside rPh is a reading aid for the text and is left out.
    bool inText = false, inPhonetic = false;
    for (Token t = xml.Next(); t != Token::End; t = xml.Next()) {
        if (t == Token::StartTag && xml.Name() == "si")
            current.Clear();
        if (t == Token::StartTag && xml.Name() == "rPh")
            inPhonetic = true;
        if (t == Token::EndTag && xml.Name() == "rPh")
            inPhonetic = false;
        if (t == Token::StartTag && xml.Name() == "t")
            inText = true;
        if (t == Token::EndTag && xml.Name() == "t")
            inText = false;
        if (t == Token::Text && inText && !inPhonetic)
            current.Append(xml.Text());
        // Empty items are added too; skipping one would shift the index of every later string.
        if (t == Token::EndTag && xml.Name() == "si")
            strings.push_back(CString::FromUTF8(current.Utf8()));
    }
    return strings;
}

bool IsDateFormat(int id, const std::string& code) {
    // The built-in date and time formats are known by their number alone, as the file need not
    // give a code for them.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.empty())
        return false;
    // A custom format is a date when it holds date or time letters outside quotes and brackets.
    bool quoted = false, bracket = false;
    // "yyyy-mm-dd" is a date at its first letter and "[h]:mm" at the m after the bracket.
    // "[Red]0.00" and a number followed by a quoted "days" are not, as their letters are skipped.
    for (char c : code) {
        if (c == '"')
            quoted = !quoted;
        if (c == '[')
            bracket = true;
        if (c == ']')
            bracket = false;
        if (!quoted && !bracket &&
            (c == 'y' || c == 'd' || c == 'm' || c == 'h' || c == 's' || c == 'Y' || c == 'D'))
            return true;
    }
    return false;
}

// The style indexes whose number format shows a date.
std::set<int> DateStyles(const CZipArchive& zip) {
    std::set<int> dates;
    // Without a styles part no style is a date, and the numeric cells stay numbers.
    if (!zip.Has("xl/styles.xml"))
        return dates;
    CZipPart part(zip, "xl/styles.xml");
    CXmlReader xml = part.Xml();
    // Filled from the numFmt elements, which the format places before cellXfs; the single pass
    // relies on that order.
    std::map<int, std::string> formats;
    // Other lists, such as cellStyleXfs, hold xf elements as well, but the s of a cell counts only
    // those in cellXfs.
    bool inCellXfs = false;
    int index = 0;
    for (Token t = xml.Next(); t != Token::End; t = xml.Next()) {
        if (t == Token::StartTag && xml.Name() == "numFmt")
            formats[std::atoi(xml.Attribute("numFmtId").c_str())] = xml.Attribute("formatCode");
        if (t == Token::StartTag && xml.Name() == "cellXfs")
            inCellXfs = true;
        if (t == Token::EndTag && xml.Name() == "cellXfs")
            inCellXfs = false;
        if (t == Token::StartTag && inCellXfs && xml.Name() == "xf") {
            const int id = std::atoi(xml.Attribute("numFmtId").c_str());
            // An id without a numFmt gets an empty code here and is judged by its number alone.
            if (IsDateFormat(id, formats[id]))
                dates.insert(index);
            // Counted for every xf, date or not, since the index is its position in the list.
            ++index;
        }
    }
    return dates;
}

// "BC12" -> column 54 (0-based), row 11.
bool CellPosition(const std::string& ref, std::size_t& column, std::size_t& row) {
    // The letters are digits from 1 to 26 in base 26: B is 2 and C is 3, so BC is 2 * 26 + 3 = 55,
    // and one less is column 54.
    std::size_t i = 0, c = 0, r = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        c = c * 26 + static_cast<std::size_t>(ref[i++] - 'A' + 1);
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9')
        r = r * 10 + static_cast<std::size_t>(ref[i++] - '0');
    // The bounds are the size of an Excel sheet, whose last cell is XFD1048576. An empty
    // reference, a lower-case letter or anything after the digits fails too, and column and row
    // then keep their values.
    if (c == 0 || r == 0 || i != ref.size() || c > 16384 || r > 1048576)
        return false;
    column = c - 1;
    row = r - 1;
    return true;
}

// Reads a sheet in one pass. The start tag of a cell sets its place, type and style, the text in
// between is gathered, and the end tag builds the cell.
WorkbookSheet ReadSheet(const CString& name, const CZipArchive& zip, const std::string& target,
                        const std::vector<CString>& strings, const std::set<int>& dateStyles) {
    WorkbookSheet sheet;
    sheet.name = name;
    CZipPart part(zip, target);
    CXmlReader xml = part.Xml();
    std::size_t column = 0, row = 0, nextRow = 0, nextColumn = 0;
    std::string type;
    CCellText valueText(zip.Path()), inlineText(zip.Path());
    // Bound to the string inside valueText, so it follows each Clear and Append.
    const std::string& value = valueText.Utf8();
    int style = 0;
    bool inValue = false, inInline = false;
    for (Token t = xml.Next(); t != Token::End; t = xml.Next()) {
        const std::string& tag = xml.Name();
        if (t == Token::StartTag && tag == "row") {
            const int r = std::atoi(xml.Attribute("r").c_str());
            // The r of a row counts from 1. A row without a usable one follows the row before it:
            // after r="5", which is index 4, comes index 5.
            row = r > 0 ? static_cast<std::size_t>(r - 1) : nextRow;
            nextRow = row + 1;
            nextColumn = 0;
        } else if (t == Token::StartTag && tag == "c") {
            // The row in the reference goes into this local and is not used; the row element
            // decides. Without a usable reference the cell takes the column after the previous
            // one, so D after C.
            std::size_t r = row;
            if (!CellPosition(xml.Attribute("r"), column, r))
                column = nextColumn;
            nextColumn = column + 1;
            type = xml.Attribute("t");
            style = std::atoi(xml.Attribute("s").c_str());
            // Both texts are emptied at each cell, or one without a value would take over that of
            // the cell before it.
            valueText.Clear();
            inlineText.Clear();
        } else if (t == Token::StartTag && tag == "v") {
            inValue = true;
        } else if (t == Token::EndTag && tag == "v") {
            inValue = false;
        } else if (t == Token::StartTag && tag == "is") {
            inInline = true;
        } else if (t == Token::EndTag && tag == "is") {
            inInline = false;
        } else if (t == Token::Text && inValue) {
            valueText.Append(xml.Text());
        } else if (t == Token::Text && inInline) {
            inlineText.Append(xml.Text());
        } else if (t == Token::EndTag && tag == "c") {
            WorkbookCell cell;
            if (type == "s") {
                // The value is an index into the shared strings. One that is empty or out of range
                // leaves the cell empty, and so out of the sheet.
                const long i = std::atol(value.c_str());
                if (!value.empty() && i >= 0 && static_cast<std::size_t>(i) < strings.size())
                    cell = {WorkbookCell::Kind::Text, 0, strings[static_cast<std::size_t>(i)]};
            } else if (type == "inlineStr") {
                cell = {WorkbookCell::Kind::Text, 0, CString::FromUTF8(inlineText.Utf8())};
            } else if (type == "str") {
                cell = {WorkbookCell::Kind::Text, 0, CString::FromUTF8(value)};
            } else if (type == "b") {
                cell = {WorkbookCell::Kind::Boolean, value == "1" ? 1.0 : 0.0, CString()};
            } else if (!value.empty() && type != "e") {
                // Every other type with a value is read as a number, and only the style tells a
                // date from a plain number. Error cells, and cells that carry just a format, stay
                // empty.
                const double number = std::strtod(value.c_str(), nullptr);
                cell = {
                    dateStyles.count(style) ? WorkbookCell::Kind::Date : WorkbookCell::Kind::Number,
                    number, CString()};
            }
            // Tested before rows[row] is touched, as the lookup itself would create an entry for a
            // blank row.
            if (cell.kind != WorkbookCell::Kind::Empty)
                sheet.rows[row][column] = cell;
        }
    }
    return sheet;
}

}  // namespace

// The relationships, shared strings and date styles are read first, because each sheet needs all
// three when its turn comes.
Workbook ReadXlsx(const CString& path) {
    CZipArchive zip(path);
    std::map<std::string, std::string> targets;
    try {
        {
            CZipPart part(zip, "xl/_rels/workbook.xml.rels");
            CXmlReader rels = part.Xml();
            for (Token t = rels.Next(); t != Token::End; t = rels.Next()) {
                if (t == Token::StartTag && rels.Name() == "Relationship")
                    targets[rels.Attribute("Id")] = rels.Attribute("Target");
            }
        }
        const std::vector<CString> strings = SharedStrings(zip);
        const std::set<int> dateStyles = DateStyles(zip);
        Workbook workbook;
        CZipPart part(zip, "xl/workbook.xml");
        CXmlReader xml = part.Xml();
        for (Token t = xml.Next(); t != Token::End; t = xml.Next()) {
            if (t != Token::StartTag || xml.Name() != "sheet")
                continue;
            // The sheet element gives only a relationship id. An id without a target yields an
            // empty string, and the sheet is skipped.
            std::string target = targets[xml.Attribute("r:id")];
            if (target.empty())
                continue;
            // A target is either absolute or relative to xl: "/xl/worksheets/sheet1.xml" and
            // "worksheets/sheet1.xml" both become "xl/worksheets/sheet1.xml", as archive names
            // have no leading slash.
            target = target[0] == '/' ? target.substr(1) : "xl/" + target;
            workbook.sheets.push_back(ReadSheet(CString::FromUTF8(xml.Attribute("name")), zip,
                                                target, strings, dateStyles));
        }
        return workbook;
    } catch (const std::length_error&) {
        // The handler turns a length_error from any of the parts into the error callers expect, a
        // _com_error with the path.
        CellTooLong(path);
    }
}
