// Reading Excel 97-2003 workbooks through freexl; they are never written.

#include <freexl.h>

#include "platform/data/ComError.h"
#include "platform/data/OleDate.h"
#include "platform/data/Workbook.h"

namespace {

class CXlsHandle {
public:
    explicit CXlsHandle(const CString& path) {
        if (freexl_open(path.utf8_string().c_str(), &m_handle) != FREEXL_OK) {
            freexl_close(m_handle);
            ThrowComError(E_FAIL_HR,
                          "External table is not in the expected format: '" + path + "'.");
        }
    }
    ~CXlsHandle() { freexl_close(m_handle); }
    CXlsHandle(const CXlsHandle&) = delete;
    CXlsHandle& operator=(const CXlsHandle&) = delete;
    const void* Get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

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
            const auto date =
                OleDateFromText(value.type == FREEXL_CELL_TIME ? "1899-12-30 " + text : text);
            if (date)
                return {WorkbookCell::Kind::Date, *date, CString()};
            return {WorkbookCell::Kind::Text, 0, text};
        }
        default:
            return {};
    }
}

}  // namespace

Workbook ReadXls(const CString& path) {
    CXlsHandle xls(path);
    unsigned int sheets = 0;
    if (freexl_get_info(xls.Get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        sheets = 0;
    Workbook workbook;
    for (unsigned short s = 0; s < sheets; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.Get(), s, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.Get(), s) != FREEXL_OK)
            continue;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.Get(), &rows, &columns) != FREEXL_OK)
            continue;
        WorkbookSheet sheet;
        sheet.name = CString::FromUTF8(name ? name : "");
        sheet.rows.resize(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            sheet.rows[r].resize(columns);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.Get(), r, c, &value) == FREEXL_OK)
                    sheet.rows[r][c] = CellOf(value);
            }
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    return workbook;
}
