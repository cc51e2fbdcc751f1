/*
 * Converts between wide strings with one element per code point and the UTF-16 units ODBC
 * exchanges, splitting and rejoining surrogate pairs on the way.
 */
#include "platform/data/OdbcText.h"

std::u16string ToOdbcText(const CString& text) {
    std::u16string out;
    out.reserve(text.length());
    for (wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which gives the pair D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

CString FromOdbcText(const char16_t* text, std::size_t units) {
    std::wstring out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t c = text[i];
        // The bound on i + 1 keeps a high surrogate at the very end from reading past the text; an
        // unpaired one is passed through as it is.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return CString(out);
}

CString FromOdbcBuffer(const char16_t* buffer, std::size_t capacity) {
    std::size_t units = 0;
    while (units < capacity && buffer[units] != u'\0')
        ++units;
    return FromOdbcText(buffer, units);
}
