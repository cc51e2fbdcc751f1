#include "platform/data/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// The text without its blanks when it has only the characters of a decimal number.
std::optional<std::string> DecimalCharacters(const CString& text) {
    const std::string s = text.Strip(wxString::both).utf8_string();
    if (s.empty())
        return std::nullopt;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    return s;
}

// Past a leading "+", which from_chars does not take; a sign after it stays and fails.
const char* Unsigned(const std::string& s) {
    if (s.front() != '+')
        return s.data();
    return s.size() > 1 && s[1] != '-' ? s.data() + 1 : s.data();
}

}  // namespace

std::optional<long long> ParseWholeNumber(const CString& text) {
    const auto s = DecimalCharacters(text);
    if (!s)
        return std::nullopt;
    // from_chars reads the C locale's form whatever the program's locale is.
    const char* first = Unsigned(*s);
    long long value = 0;
    const auto [end, error] = std::from_chars(first, s->data() + s->size(), value);
    if (error != std::errc() || end != s->data() + s->size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseRealNumber(const CString& text) {
    const auto s = DecimalCharacters(text);
    if (!s)
        return std::nullopt;
    const char* first = Unsigned(*s);
    double value = 0;
    const auto [end, error] = std::from_chars(first, s->data() + s->size(), value);
    if (error != std::errc() || end != s->data() + s->size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
