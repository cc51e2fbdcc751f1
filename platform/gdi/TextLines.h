#pragma once
// How DrawText cuts a text into lines: prefix characters, line feeds and word breaks.
// Private to platform/gdi.

#include <functional>
#include <vector>

#include "platform/core/CString.h"

// "&&" shows one "&"; a single "&" (the mnemonic mark) is dropped.
CString StripPrefixes(const CString& text);

// Lines at CR, LF and CR LF; with wrap, further broken so that no line is wider than
// maxWidth where a break is possible (after spaces, around CJK characters). A word
// wider than the line keeps a line of its own.
std::vector<CString> BreakLines(const CString& text, bool singleLine, bool wrap, double maxWidth,
                                const std::function<double(const CString&)>& measure);
