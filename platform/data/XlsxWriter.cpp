// Writing .xlsx workbooks through libxlsxwriter.

#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>

#include "platform/data/ComError.h"
#include "platform/data/FileReplace.h"
#include "platform/data/OleDate.h"
#include "platform/data/Workbook.h"

namespace {

[[noreturn]] void Unwritable(const CString& path, const char* why) {
    ThrowComError(E_FAIL_HR, "Cannot write the workbook '" + path + "': " + CString::FromUTF8(why));
}

}  // namespace

void WriteXlsx(const CString& path, const Workbook& workbook) {
    const std::string target = path.utf8_string();
    // The process id keeps two processes that write the same workbook from sharing one temporary
    // file.
    const std::string temporary = target + ".tmp-" + std::to_string(getpid());
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (!book)
        Unwritable(path, "the file cannot be created");
    lxw_format* dateFormat = workbook_add_format(book);
    // Excel stores a date as a number, so the format alone marks it as one. DateStyles finds the
    // letters of this code when the file is read back, and the cell returns as a Date.
    format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm:ss");
    for (const auto& sheet : workbook.sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.utf8_string().c_str());
        // libxlsxwriter refuses a name that is too long, already used or has forbidden characters.
        // The book is closed first, which frees it and may write the file; only then can the
        // temporary file be removed for good.
        if (!ws) {
            workbook_close(book);
            std::remove(temporary.c_str());
            Unwritable(path, "a sheet name is not allowed");
        }
        for (const auto& [r, cells] : sheet.rows) {
            for (const auto& [c, cell] : cells) {
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                switch (cell.kind) {
                    case WorkbookCell::Kind::Number:
                        worksheet_write_number(ws, row, column, cell.number, nullptr);
                        break;
                    case WorkbookCell::Kind::Text:
                        worksheet_write_string(ws, row, column, cell.text.utf8_string().c_str(),
                                               nullptr);
                        break;
                    case WorkbookCell::Kind::Boolean:
                        worksheet_write_boolean(ws, row, column, cell.number != 0, nullptr);
                        break;
                    case WorkbookCell::Kind::Date: {
                        const DateParts p = OleDateToParts(cell.number);
                        // The parts are given by position, in the order year, month, day, hour,
                        // minute, second.
                        lxw_datetime when{p.year, p.month,  p.day,
                                          p.hour, p.minute, static_cast<double>(p.second)};
                        worksheet_write_datetime(ws, row, column, &when, dateFormat);
                        break;
                    }
                    case WorkbookCell::Kind::Empty:
                        break;
                }
            }
        }
    }
    // The file is put together and written only here, so a full disk shows up at this call. It
    // also frees the book, its sheets and formats, which must not be used afterwards.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::remove(temporary.c_str());
        Unwritable(path, lxw_strerror(error));
    }
    // Reached only with a completely written file; until here the target has not been touched.
    if (!ReplaceFileWith(temporary, target))
        Unwritable(path, "the file cannot be replaced");
}
