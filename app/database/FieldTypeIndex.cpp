/*
 * Translates between the field type indexes shown to the operator, ADO column types and the column
 * kinds a dialect can declare. New columns go from index to kind to definition; columns of
 * existing tables go straight from ADO type to kind, which keeps distinctions the five indexes
 * lack.
 */
#include "app/database/FieldTypeIndex.h"

#include <algorithm>
#include <initializer_list>

#include "common/database/DBInfo.h"
#include "platform/data/AdoTypes.h"

namespace {

// By index.
constexpr const char* kLabels[] = {"字符串", "整数", "实数", "照片(长字符串)", "日期"};

// One column kind and the ADO types that map to it; ColumnKindOfAdo takes the first row that
// contains the type.
struct AdoKindRow {
    std::initializer_list<int> adoTypes;
    ColumnKind kind;
};

// Text and binary with a length are handled before this table.
const AdoKindRow kAdoKinds[] = {
    {{adSmallInt, adTinyInt, adUnsignedTinyInt, adUnsignedSmallInt}, ColumnKind::SmallInt},
    {{adInteger, adUnsignedInt, adBigInt}, ColumnKind::Integer},
    {{adSingle}, ColumnKind::Real},
    {{adDouble, adCurrency, adDecimal, adNumeric, adVarNumeric}, ColumnKind::Float},
    {{adDate, adDBDate, adDBTime, adDBTimeStamp}, ColumnKind::DateTime},
    {{adBoolean}, ColumnKind::Boolean},
    {{adBinary, adVarBinary, adLongVarBinary}, ColumnKind::LongBinary},
};

bool IsTextWithLength(int adoType) {
    return adoType == adBSTR || adoType == adChar || adoType == adWChar || adoType == adVarChar ||
           adoType == adVarWChar;
}

}  // namespace

std::vector<CString> FieldTypeLabels() {
    std::vector<CString> labels;
    for (const char* label : kLabels)
        labels.push_back(CString::FromUTF8(label));
    return labels;
}

bool FieldTypeUsesLength(int index) {
    return index == FieldTypeString;
}

// Narrows the database's value class to an index. The class for other types becomes kNoFieldType,
// so callers must test for it before using the result as an index.
BYTE FieldTypeFromAdo(int adoType) {
    // The database classes are the indexes.
    const int valueClass = CDBInfo::MapFieldType(static_cast<WORD>(adoType));
    return valueClass == FieldValueOther ? kNoFieldType : static_cast<BYTE>(valueClass);
}

ColumnKind FieldTypeColumnKind(BYTE index, bool variable) {
    switch (index) {
        case FieldTypeString:
            return variable ? ColumnKind::VarChar : ColumnKind::Char;
        case FieldTypeInteger:
            return ColumnKind::Integer;
        case FieldTypeReal:
            return ColumnKind::Real;
        case FieldTypeImage:
            return ColumnKind::LongBinary;
        // Covers the date index and also any value outside the enumeration, kNoFieldType included.
        default:
            return ColumnKind::DateTime;
    }
}

CString FieldTypeColumnDefinition(const CDialect& dialect, const CString& name, BYTE index,
                                  int length, bool variable) {
    // A length given for any type but a string is replaced by 0 before it reaches the dialect.
    return dialect.ColumnDefinition(name, FieldTypeColumnKind(index, variable),
                                    FieldTypeUsesLength(index) ? length : 0);
}

// A variable text type of size 20 gives VarChar and a fixed one Char. Text of size 0 skips this
// test, is not in the table and ends as LongText; binary types are found in the table whatever
// their size.
ColumnKind ColumnKindOfAdo(int adoType, int definedSize, bool fixed) {
    if (IsTextWithLength(adoType) && definedSize > 0)
        return fixed ? ColumnKind::Char : ColumnKind::VarChar;
    for (const auto& row : kAdoKinds) {
        if (std::find(row.adoTypes.begin(), row.adoTypes.end(), adoType) != row.adoTypes.end())
            return row.kind;
    }
    // Long text, GUIDs and anything else: text holds every value they can show.
    return ColumnKind::LongText;
}
