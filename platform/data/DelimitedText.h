#pragma once
// Reads a delimited run ("...", '...', [...]) in which the closing character is
// written twice to stand for itself.

#include "platform/core/CString.h"

// i is just after the opening delimiter; it is left just after the closing one.
CString ReadDelimited(const CString& text, std::size_t& i, wchar_t close);
