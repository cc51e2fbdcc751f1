/*
 * Makes a typed table out of the loose cells of a worksheet. TableFromGrid finds the range of
 * columns that hold values, takes names from the first row, lets InferColumn choose each type from
 * the rows below, and then builds the records to match. Types are settled before any record is
 * built, because a column of mixed values has its cells turned into text.
 */
#include "platform/data/files/SheetGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace filetable {
namespace {

constexpr long kShortTextLimit = 255;

// A date is shown as its day number, such as 45000.5. Integers and byte strings give empty text.
CString CellText(const Cell& cell) {
    if (const auto* text = std::get_if<CString>(&cell))
        return *text;
    if (const auto* number = std::get_if<double>(&cell))
        return NumberText(*number);
    if (const auto* date = std::get_if<DateValue>(&cell))
        return NumberText(date->oleDate);
    if (const auto* flag = std::get_if<bool>(&cell))
        return *flag ? "TRUE" : "FALSE";
    return CString();
}

// The type all the column's values share; text when they differ.
Column InferColumn(const CString& name, const std::vector<const Cell*>& values) {
    Column column{name, kAdVarWChar, kShortTextLimit, false};
    std::size_t numbers = 0, dates = 0, flags = 0, present = 0;
    long longest = 0;
    for (const Cell* v : values) {
        // A missing or empty cell has no say in the type: 1, empty, 2.5 is a double column, while
        // 1, "x" is text. A column with no values at all stays short text.
        if (!v || std::holds_alternative<std::monostate>(*v))
            continue;
        ++present;
        numbers += std::holds_alternative<double>(*v);
        dates += std::holds_alternative<DateValue>(*v);
        flags += std::holds_alternative<bool>(*v);
        longest = std::max(longest, static_cast<long>(CellText(*v).length()));
    }
    if (present > 0 && numbers == present) {
        column.adoType = kAdDouble;
        column.definedSize = 8;
    } else if (present > 0 && dates == present) {
        column.adoType = kAdDate;
        column.definedSize = 8;
    } else if (present > 0 && flags == present) {
        column.adoType = kAdBoolean;
        column.definedSize = 2;
    } else if (longest > kShortTextLimit) {
        column.adoType = kAdLongVarWChar;
        column.definedSize = 1073741823;
    }
    return column;
}

}  // namespace

CString NumberText(double value) {
    char buffer[32];
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 prints as 0.3. From 1e15 up the exponent
    // form appears, as in 1e+15.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return CString::FromUTF8(buffer);
}

Table TableFromGrid(const CString& name, const SheetGrid& grid) {
    Table table{name, {}, {}};
    if (grid.rows.empty())
        return table;
    // Both start outside the valid range, so the first value sets them and a lastColumn still at
    // -1 means the grid holds no value.
    int firstColumn = kMaxSheetColumns, lastColumn = -1;
    for (const auto& [row, cells] : grid.rows)
        for (const auto& [column, cell] : cells) {
            if (std::holds_alternative<std::monostate>(cell))
                continue;
            firstColumn = std::min(firstColumn, column);
            lastColumn = std::max(lastColumn, column);
        }
    if (lastColumn < 0)
        return table;

    const auto header = grid.rows.begin();
    const int firstDataRow = header->first + 1;
    const int lastRow = grid.rows.rbegin()->first;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const auto named = header->second.find(c);
        CString columnName = named == header->second.end() ? CString() : CellText(named->second);
        if (columnName.empty())
            columnName = CString::Format("F%d", c - firstColumn + 1);
        std::vector<const Cell*> values;
        for (auto it = std::next(header); it != grid.rows.end(); ++it) {
            const auto cell = it->second.find(c);
            values.push_back(cell == it->second.end() ? nullptr : &cell->second);
        }
        table.columns.push_back(InferColumn(columnName, values));
    }

    // Counts through the row numbers instead of the stored rows, so gaps become empty records:
    // with the header at 0 and data at 1 and 4 there are four records.
    for (int r = firstDataRow; r <= lastRow; ++r) {
        std::vector<Cell> row(table.columns.size());
        const auto found = grid.rows.find(r);
        if (found != grid.rows.end()) {
            for (const auto& [c, cell] : found->second) {
                // Only empty cells can lie outside the range, as it was taken from every cell with
                // a value.
                if (c < firstColumn || c > lastColumn)
                    continue;
                const std::size_t i = static_cast<std::size_t>(c - firstColumn);
                const bool text = table.columns[i].adoType == kAdVarWChar ||
                                  table.columns[i].adoType == kAdLongVarWChar;
                row[i] = text && !std::holds_alternative<std::monostate>(cell)
                             ? Cell(CellText(cell))
                             : cell;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace filetable
