#pragma once
// A table read whole from a file that no SQL engine serves: a workbook sheet or an
// Access table. Columns carry their type in ADO's terms, so that a back end can report
// them as ADO would; values are typed cells.

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/core/CString.h"

namespace filetable {

// ADO DataTypeEnum values of the columns these files hold.
inline constexpr int kAdSmallInt = 2;
inline constexpr int kAdInteger = 3;
inline constexpr int kAdSingle = 4;
inline constexpr int kAdDouble = 5;
inline constexpr int kAdCurrency = 6;
inline constexpr int kAdDate = 7;
inline constexpr int kAdBoolean = 11;
inline constexpr int kAdUnsignedTinyInt = 17;
inline constexpr int kAdBigInt = 20;
inline constexpr int kAdGuid = 72;
inline constexpr int kAdNumeric = 131;
inline constexpr int kAdVarWChar = 202;
inline constexpr int kAdLongVarWChar = 203;
inline constexpr int kAdLongVarBinary = 205;

// An OLE automation date: days since 1899-12-30, the fraction the time of day.
struct DateValue {
    double oleDate = 0;
    bool operator==(const DateValue&) const = default;
};

using Bytes = std::vector<unsigned char>;
using Cell = std::variant<std::monostate, bool, std::int64_t, double, CString, DateValue, Bytes>;

struct Column {
    CString name;
    int adoType = kAdVarWChar;
    long definedSize = 255;
    bool autoIncrement = false;
};

struct Table {
    CString name;
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;  // each row has one cell per column
};

}  // namespace filetable
