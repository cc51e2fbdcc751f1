#pragma once
// The little the layer reads from command text: whether it returns rows and, for a
// plain SELECT over one table, which table and what follows the SELECT keyword.

#include <optional>

#include "platform/core/CString.h"
#include "platform/data/Dialect.h"

bool ReturnsRows(const CString& sql);

// The text after the leading SELECT keyword; none when the text does not start with it.
std::optional<CString> SelectTail(const CString& sql);

// The one table of "SELECT ... FROM table [WHERE ...] [ORDER BY ...]", without its
// delimiters; none for joins, unions, groups, DISTINCT and anything else.
std::optional<CString> SingleSourceTable(const CString& sql);
