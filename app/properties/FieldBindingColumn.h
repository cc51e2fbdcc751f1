#pragma once
// What both field binding pages do with a column name the operator typed: the
// characters no name may hold, the length a name is cut to, and adding the column to its
// table so that the table then holds exactly that name.

#include "platform/core/CString.h"
#include "platform/data/Dialect.h"

class CDBInfo;
class CTableInfo;

// The field lists' edits take no more characters than this.
inline constexpr int kFieldNameLimit = 100;

// The name as the field list's edit would hold it.
CString CapFieldName(const CString& name);
// The refusal of a name holding a character that a column name may not hold (the search
// order is that of the message, then the characters that would end a quoted name or a
// statement); empty when the name may be used.
CString IllegalFieldRefusal(const CString& name);
// The refusal of a new name that the table already has.
CString ExistingFieldRefusal(const CString& name);
// "ALTER TABLE t ADD c type" in the engine's forms.
CString AddColumnStatement(const CDialect& dialect, const CString& table, const CString& column,
                           ColumnKind kind, int length);

// Adds the column on the database's connection and reads the table's columns again.
// False, after the message, when the engine refused the statement or kept another name
// than the one asked for; the table then holds no new column where the engine can undo it.
bool AddBoundColumn(CDBInfo& db, CTableInfo& table, const CString& column, ColumnKind kind,
                    int length);
