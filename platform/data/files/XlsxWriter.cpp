/*
 * Fills a workbook through libxlsxwriter under a temporary name, then puts it in the target's
 * place. WriteXlsxWorkbook creates the workbook, WriteSheets adds the sheets and hands each value
 * to WriteCell, and closing the workbook puts the data on disk. Only after that is the temporary
 * file synced and renamed. A failed step sets error, and the steps after it are skipped.
 */
#include "platform/data/files/XlsxWriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace filetable {
namespace {

// "/a/b.xlsx" gives "/a", "/b.xlsx" gives "/" and a bare "b.xlsx" gives ".".
std::string Folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when fsync
    // failed.
    return close(fd) == 0 && ok;
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Cell& cell,
                    lxw_format* dateFormat) {
    if (const auto* text = std::get_if<CString>(&cell))
        return worksheet_write_string(sheet, row, col, text->utf8_string().c_str(), nullptr);
    if (const auto* number = std::get_if<double>(&cell))
        return worksheet_write_number(sheet, row, col, *number, nullptr);
    // Workbook numbers are doubles, so integers are exact up to 2^53.
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        return worksheet_write_number(sheet, row, col, static_cast<double>(*integer), nullptr);
    // A date is stored as a plain number; only dateFormat makes it show as a date.
    if (const auto* date = std::get_if<DateValue>(&cell))
        return worksheet_write_number(sheet, row, col, date->oleDate, dateFormat);
    if (const auto* flag = std::get_if<bool>(&cell))
        return worksheet_write_boolean(sheet, row, col, *flag, nullptr);
    return LXW_NO_ERROR;  // empty cells, and binary values that no cell can hold
}

bool WriteSheets(lxw_workbook* book, const std::vector<Table>& sheets, CString& error) {
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm:ss");
    for (const Table& table : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, table.name.utf8_string().c_str());
        if (!sheet) {
            error = "the sheet name " + table.name + " is not allowed in a workbook";
            return false;
        }
        // Columns go in ascending order, so the library refuses index 16384 before the cast to its
        // 16-bit column type could wrap.
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                       table.columns[c].name.utf8_string().c_str(),
                                       nullptr) != LXW_NO_ERROR) {
                error = "the sheet " + table.name + " has too many columns";
                return false;
            }
        // Row 0 holds the column names, so record 0 lands in row 1. Values beyond the last column
        // are dropped, and a short record leaves its remaining cells empty.
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.rows[r].size() && c < table.columns.size(); ++c)
                if (WriteCell(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                              table.rows[r][c], dateFormat) != LXW_NO_ERROR) {
                    error = "the sheet " + table.name + " has too many rows or too long a text";
                    return false;
                }
    }
    return true;
}

}  // namespace

bool WriteXlsxWorkbook(const CString& path, const std::vector<Table>& sheets, CString& error) {
    const std::string target = path.utf8_string();
    const std::string temporary = target + ".tmp.xlsx";
    std::remove(temporary.c_str());
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (!book) {
        error = "cannot create the workbook " + path;
        return false;
    }
    bool ok = WriteSheets(book, sheets, error);
    // Needed after a failed WriteSheets too, since it frees the workbook; the earlier message in
    // error is then kept.
    const lxw_error closed = workbook_close(book);  // writes the file, frees the workbook
    if (ok && closed != LXW_NO_ERROR) {
        error =
            CString::FromUTF8(std::string("cannot write the workbook: ") + lxw_strerror(closed));
        ok = false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (ok &&
        (!SyncPath(temporary, O_RDONLY) || std::rename(temporary.c_str(), target.c_str()) != 0)) {
        error = "cannot replace the workbook " + path;
        ok = false;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable. The result is ignored because the new workbook is already
    // in place.
    SyncPath(Folder(target), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace filetable
