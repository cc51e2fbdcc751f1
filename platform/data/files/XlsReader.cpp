/*
 * Reads each worksheet of an old Excel workbook through freexl into a SheetGrid and lets
 * TableFromGrid make the table. ConvertCell maps freexl's cell types to the few that the type
 * inference knows. A worksheet that cannot be opened fails the whole read, and the caller's list
 * is replaced only at the end.
 */
#include "platform/data/files/XlsReader.h"

#include <freexl.h>

#include "platform/data/files/OleDate.h"
#include "platform/data/files/SheetGrid.h"

namespace filetable {
namespace {

// Closes the workbook on every way out of ReadXlsWorkbook, early returns included.
class FreeXlHandle {
public:
    ~FreeXlHandle() {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

Cell ConvertCell(const FreeXL_CellValue& v) {
    switch (v.type) {
        case FREEXL_CELL_INT:
            // Integers become doubles because InferColumn counts only doubles as numbers; a column
            // mixing 1 and 2.5 would otherwise turn into text.
            return static_cast<double>(v.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return v.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return CString::FromUTF8(v.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
            const auto date = OleDateFromText(v.value.text_value);
            // freexl hands dates over as text. One that cannot be parsed is kept as text, which
            // makes its whole column text.
            return date ? Cell(DateValue{*date}) : Cell(CString::FromUTF8(v.value.text_value));
        }
        default:
            return Cell();
    }
}

}  // namespace

bool ReadXlsWorkbook(const CString& path, std::vector<Table>& sheets, CString& error) {
    FreeXlHandle xls;
    if (freexl_open(path.utf8_string().c_str(), &xls.handle) != FREEXL_OK) {
        error = "cannot open the workbook as an Excel 97-2003 file";
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        error = "the workbook lists no worksheets";
        return false;
    }
    std::vector<Table> read;
    for (unsigned short index = 0; index < count; ++index) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The worksheet must be made active first: the dimensions and cell values below are those
        // of the active one.
        if (freexl_get_worksheet_name(xls.handle, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) {
            error = "a worksheet of the workbook cannot be read";
            return false;
        }
        SheetGrid grid;
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                // A single unreadable cell is left out of the grid and so counts as empty.
                if (freexl_get_cell_value(xls.handle, r, c, &value) != FREEXL_OK)
                    continue;
                Cell cell = ConvertCell(value);
                if (!std::holds_alternative<std::monostate>(cell))
                    grid.Set(static_cast<int>(r), c, std::move(cell));
            }
        read.push_back(TableFromGrid(CString::FromUTF8(name ? name : ""), grid));
    }
    sheets = std::move(read);
    return true;
}

}  // namespace filetable
