#pragma once
// Text between wxString and ODBC's 16-bit wide characters (SQLWCHAR is UTF-16 here).

#include <string>

#include "platform/core/CString.h"

std::u16string ToOdbcText(const CString& text);
CString FromOdbcText(const char16_t* text, std::size_t units);

// The text of a zeroed output buffer up to its first NUL: drivers disagree on whether the
// lengths they report count characters or bytes.
CString FromOdbcBuffer(const char16_t* buffer, std::size_t capacity);
