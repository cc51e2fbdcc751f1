/*
 * Looks up one value in an INI file by scanning its bytes line by line on each call; nothing is
 * cached. Lines are split and trimmed as raw bytes, and only names being compared and the value
 * finally returned are decoded from GBK. The size limit is applied before that decoding, because
 * it counts bytes and not characters.
 */
#include "platform/ui/PrivateProfile.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GbkCodec.h"

namespace {

constexpr std::string_view kBlanks = " \t\r";

// The blanks include \r, so lines that end in \r\n lose it here after being split at \n.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view bytes, const CString& name) {
    return GbkDecode(bytes).CmpNoCase(name) == 0;
}

std::string_view WithoutQuotes(std::string_view value) {
    // The length test keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The longest head of the bytes that fits in limit bytes without splitting a character.
std::string_view CutToWholeCharacters(std::string_view bytes, std::size_t limit) {
    // end only ever rests on a character boundary: with limit 5 and three two-byte characters it
    // goes 2, 4, and stops before 6, giving 4 bytes.
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t next = end + GbkSequenceLength(bytes, end);
        if (next > limit)
            break;
        end = next;
    }
    return bytes.substr(0, end);
}

std::optional<std::string> FindValue(const std::string& file, const CString& section,
                                     const CString& key) {
    bool inSection = false;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos)
            end = file.size();
        const std::string_view line = Trim(std::string_view(file).substr(start, end - start));
        // Advanced before the checks below, since their continue would otherwise read the same
        // line for ever.
        start = end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // A header without a closing bracket matches no section, yet it still ends the one
            // being read.
            const bool matches = close != std::string_view::npos &&
                                 SameName(Trim(line.substr(1, close - 1)), section);
            // Only the first section of the name counts.
            if (inSection && !matches)
                return std::nullopt;
            inSection = inSection || matches;
            continue;
        }
        // The first equals sign splits the line, so a value may contain more of them: "a=b=c"
        // gives "b=c".
        const auto equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            SameName(Trim(line.substr(0, equals)), key))
            return std::string(WithoutQuotes(Trim(line.substr(equals + 1))));
    }
    return std::nullopt;
}

}  // namespace

CString GetPrivateProfileString(const CString& section, const CString& key,
                                const CString& defaultValue, DWORD size, const CString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return defaultValue;
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::string> value = FindValue(file, section, key);
    if (!value)
        return defaultValue;
    // One byte of size is set aside for the terminator that the Windows function writes, so sizes
    // 0 and 1 both give an empty string; the test for 0 stops the unsigned subtraction from
    // wrapping.
    return GbkDecode(CutToWholeCharacters(*value, size > 0 ? size - 1 : 0));
}
