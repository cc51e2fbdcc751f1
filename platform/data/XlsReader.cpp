// Reading Excel 97-2003 workbooks through freexl; they are never written.

#include <freexl.h>

#include "platform/data/ComError.h"
#include "platform/data/OleDate.h"
#include "platform/data/Workbook.h"

namespace {

// Pairs a freexl result code with the reason that Check puts into the error message.
struct ReaderError {
    int code;
    const char* text;
};

// Searched from the top by Check. Several codes may share one text, and a code without an entry is
// still reported, by its number.
constexpr ReaderError kReaderErrors[] = {
    {FREEXL_FILE_NOT_FOUND, "the file cannot be opened"},
    {FREEXL_INSUFFICIENT_MEMORY, "not enough memory"},
    {FREEXL_INVALID_CFBF_HEADER, "no compound file header"},
    {FREEXL_CFBF_READ_ERROR, "the compound file is damaged (read error)"},
    {FREEXL_CFBF_SEEK_ERROR, "the compound file is damaged (seek error)"},
    {FREEXL_CFBF_INVALID_SIGNATURE, "the compound file header is damaged"},
    {FREEXL_CFBF_INVALID_SECTOR_SIZE, "the compound file header is damaged"},
    {FREEXL_CFBF_EMPTY_FAT_CHAIN, "the allocation table is empty"},
    {FREEXL_CFBF_ILLEGAL_FAT_ENTRY, "the allocation table is damaged"},
    {FREEXL_BIFF_INVALID_BOF, "a workbook record is damaged"},
    {FREEXL_BIFF_INVALID_SST, "the shared string table is damaged"},
    {FREEXL_BIFF_ILLEGAL_SST_INDEX, "a cell names a missing shared string"},
    {FREEXL_BIFF_WORKBOOK_NOT_FOUND, "no workbook stream"},
    {FREEXL_BIFF_ILLEGAL_SHEET_INDEX, "a sheet is missing"},
    {FREEXL_INVALID_CHARACTER, "a text is not in its code page"},
    {FREEXL_UNSUPPORTED_CHARSET, "the code page is not supported"},
    {FREEXL_ILLEGAL_CELL_ROW_COL, "a cell lies outside its sheet"},
    {FREEXL_ILLEGAL_RK_VALUE, "a number record is damaged"},
    {FREEXL_INVALID_MINI_STREAM, "the small-stream table is damaged"},
    {FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY, "the small-stream table is damaged"},
    {FREEXL_CRAFTED_FILE, "the file is severely damaged"},
};

[[noreturn]] void Unreadable(const CString& path, const CString& why) {
    ThrowComError(E_FAIL_HR,
                  "External table is not in the expected format: '" + path + "' (" + why + ").");
}

// Returns only when the call succeeded, so the code after a Check may use what the call filled in.
// Any other result raises with the path and the reason.
void Check(int result, const CString& path) {
    if (result == FREEXL_OK)
        return;
    for (const ReaderError& e : kReaderErrors) {
        if (e.code == result)
            Unreadable(path, e.text);
    }
    Unreadable(path, CString::Format("reader error %d", result));
}

class CXlsHandle {
public:
    explicit CXlsHandle(const CString& path) {
        const int result = freexl_open(path.utf8_string().c_str(), &m_handle);
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here, before Check raises.
        if (result != FREEXL_OK)
            freexl_close(m_handle);
        Check(result, path);
        // freexl gives up on some files without saying why, a string over about 16 000
        // characters among them.
        if (!m_handle)
            Unreadable(path,
                       "damaged, or a cell longer than the 16 000 characters this reader "
                       "reads");
    }
    ~CXlsHandle() { freexl_close(m_handle); }
    // A copy would close the same handle a second time.
    CXlsHandle(const CXlsHandle&) = delete;
    CXlsHandle& operator=(const CXlsHandle&) = delete;
    const void* Get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// Turns a freexl cell into a workbook cell. Types without a case, the null cell among them, become
// Empty, which ReadSheet leaves out.
WorkbookCell CellOf(const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            return {WorkbookCell::Kind::Number, static_cast<double>(value.value.int_value),
                    CString()};
        case FREEXL_CELL_DOUBLE:
            return {WorkbookCell::Kind::Number, value.value.double_value, CString()};
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return {WorkbookCell::Kind::Text, 0, CString::FromUTF8(value.value.text_value)};
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
            const CString text = CString::FromUTF8(value.value.text_value);
            // The date arrives as text. A time alone has no day, so day zero is put before it:
            // "08:30:00" is read as "1899-12-30 08:30:00", which is about 0.354 as an OLE date.
            const auto date =
                OleDateFromText(value.type == FREEXL_CELL_TIME ? "1899-12-30 " + text : text);
            if (date)
                return {WorkbookCell::Kind::Date, *date, CString()};
            // A date that cannot be read stays as its text, so the cell is not lost.
            return {WorkbookCell::Kind::Text, 0, text};
        }
        default:
            return {};
    }
}

// Reads one sheet into the sparse form of WorkbookSheet. The path serves only the error messages.
WorkbookSheet ReadSheet(const CXlsHandle& xls, unsigned short index, const CString& path) {
    const char* name = nullptr;
    Check(freexl_get_worksheet_name(xls.Get(), index, &name), path);
    // freexl takes the dimensions and the cells from the active sheet, so this must come before
    // both calls below; otherwise they would answer for another sheet.
    Check(freexl_select_active_worksheet(xls.Get(), index), path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    Check(freexl_worksheet_dimensions(xls.Get(), &rows, &columns), path);
    WorkbookSheet sheet;
    // Copied into the sheet, since the name points into memory that belongs to the freexl handle.
    sheet.name = CString::FromUTF8(name ? name : "");
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            Check(freexl_get_cell_value(xls.Get(), r, c, &value), path);
            const WorkbookCell cell = CellOf(value);
            // Rows come into being through the first cell stored in them, so a blank row has no
            // entry. The row and column numbers keep their gaps: with only A1 and A5 filled, the
            // rows are 0 and 4.
            if (cell.kind != WorkbookCell::Kind::Empty)
                sheet.rows[r][c] = cell;
        }
    }
    return sheet;
}

}  // namespace

Workbook ReadXls(const CString& path) {
    // Held until the function ends, so the file is also closed when a later Check raises.
    CXlsHandle xls(path);
    unsigned int sheets = 0;
    Check(freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets), path);
    // Every workbook holds a sheet; none is what freexl makes of a damaged allocation table.
    if (sheets == 0)
        Unreadable(path, "damaged: no sheet can be found");
    // The sheets keep the order of their freexl indexes, and one sheet that fails to read fails
    // the whole workbook.
    Workbook workbook;
    for (unsigned short s = 0; s < sheets; ++s)
        workbook.sheets.push_back(ReadSheet(xls, s, path));
    return workbook;
}
