#pragma once
// The column vocabulary of every dialog that creates a column: the field type index with
// its labels, the length rule, the classes of ADO column types, and the column
// definition each index gives on the connected engine.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/data/Dialect.h"

enum FieldTypeIndex : BYTE {
    FieldTypeString = 0,
    FieldTypeInteger = 1,
    FieldTypeReal = 2,
    FieldTypeImage = 3,
    FieldTypeDate = 4,
};
// A column whose ADO type no index covers.
inline constexpr BYTE kNoFieldType = 0xFF;

// The labels of the five indexes, in index order ("字符串" ... "日期").
std::vector<CString> FieldTypeLabels();
// Only strings have a length, and it must not be 0.
bool FieldTypeUsesLength(int index);
// The index of an ADO column type; kNoFieldType for the types outside the five classes
// (boolean, currency, decimal, GUID, binary, ...).
BYTE FieldTypeFromAdo(int adoType);
// The column kind an index is created with: strings fixed or variable with their
// length, images as long binary, dates as the engine's date and time.
ColumnKind FieldTypeColumnKind(BYTE index, bool variable);
// The definition of a column of that index in CREATE TABLE or ALTER TABLE ... ADD, in the
// forms of the connected engine; the length counts for strings only.
CString FieldTypeColumnDefinition(const CDialect& dialect, const CString& name, BYTE index,
                                  int length, bool variable);
// The kind that keeps a column of an existing table as it is declared, for the columns
// a rebuild or an export writes again: text stays text of its length, binary stays
// binary, and the types without an index keep the nearest kind the engine has.
ColumnKind ColumnKindOfAdo(int adoType, int definedSize, bool fixed);
