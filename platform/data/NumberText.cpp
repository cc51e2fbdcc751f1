#include "platform/data/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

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

}  // namespace

std::optional<long long> ParseWholeNumber(const CString& text) {
    const auto s = DecimalCharacters(text);
    if (!s)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(s->c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return std::nullopt;
    return value;
}

std::optional<double> ParseRealNumber(const CString& text) {
    const auto s = DecimalCharacters(text);
    if (!s)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(s->c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}
