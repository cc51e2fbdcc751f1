/*
 * Converts text to GBK bytes and back for scanning, for stepping by character and for
 * NUL-terminated arrays; lengths and positions count GBK bytes, except CharToWChar's len, which
 * counts wchar_t units.
 */
#include "common/GbkText.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/core/GbkCodec.h"

BOOL containChinese(const CString& text) {
    const std::string bytes = GbkEncode(text);
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return IsGbkLeadByte(static_cast<unsigned char>(c)); })
               ? TRUE
               : FALSE;
}

CString GetCharPos(const CString& text, int& i) {
    const std::string bytes = GbkEncode(text);
    if (i < 0 || static_cast<std::size_t>(i) >= bytes.size())
        return CString();
    const std::size_t length = GbkSequenceLength(bytes, static_cast<std::size_t>(i));
    const CString character =
        GbkDecode(std::string_view(bytes).substr(static_cast<std::size_t>(i), length));
    // A two-byte character at i = 4 leaves i at 5, so the caller's increment reaches 6; a single
    // byte leaves i alone.
    i += static_cast<int>(length) - 1;
    return character;
}

wchar_t* CharToWChar(const char* text, int& len) {
    const CString decoded = GbkDecode(text ? std::string_view(text) : std::string_view());
    const std::wstring wide = decoded.ToStdWstring();
    // The trailing () zeroes the array, which supplies the terminating NUL; null text gives just
    // that NUL and len 1.
    auto* out = new wchar_t[wide.size() + 1]();
    std::copy(wide.begin(), wide.end(), out);
    len = static_cast<int>(wide.size() + 1);
    return out;
}

char* WCharToChar(const wchar_t* text, int& len) {
    const std::string bytes = GbkEncode(text ? CString(text) : CString());
    auto* out = new char[bytes.size() + 1]();
    std::memcpy(out, bytes.data(), bytes.size());
    len = static_cast<int>(bytes.size() + 1);
    return out;
}
