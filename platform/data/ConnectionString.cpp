#include "platform/data/ConnectionString.h"

#include "platform/data/DelimitedText.h"

namespace {

// Reads a value starting at i, up to the ";" that ends it; i is left after that ";".
CString ReadValue(const CString& text, std::size_t& i) {
    while (i < text.length() && text[i] == ' ')
        ++i;
    CString value;
    if (i < text.length() && (text[i] == '"' || text[i] == '\'')) {
        const wchar_t quote = text[i++];
        value = ReadDelimited(text, i, quote);
        while (i < text.length() && text[i] != ';')
            ++i;
    } else if (i < text.length() && text[i] == '{') {
        // ODBC braces: "Driver={PostgreSQL Unicode}".
        ++i;
        value = ReadDelimited(text, i, L'}');
        while (i < text.length() && text[i] != ';')
            ++i;
        return value;
    } else {
        while (i < text.length() && text[i] != ';')
            value += text[i++];
        value.Trim();
    }
    return value;
}

}  // namespace

CConnectionString::CConnectionString(const CString& text) {
    std::size_t i = 0;
    while (i < text.length()) {
        CString key;
        while (i < text.length() && text[i] != '=' && text[i] != ';')
            key += text[i++];
        key.Trim().Trim(false);
        if (i < text.length() && text[i] == '=') {
            ++i;
            CString value = ReadValue(text, i);
            if (!key.empty())
                m_pairs.emplace_back(key, value);
        }
        if (i < text.length() && text[i] == ';')
            ++i;
    }
}

std::optional<CString> CConnectionString::Get(const CString& key) const {
    for (const auto& [k, v] : m_pairs) {
        if (k.CmpNoCase(key) == 0)
            return v;
    }
    return std::nullopt;
}

CString CConnectionString::QuoteValue(const CString& value) {
    const bool plain = !value.empty() && value.find_first_of(";\"'{") == CString::npos &&
                       value[0] != ' ' && value.Last() != ' ';
    if (plain)
        return value;
    CString out("\"");
    for (wchar_t c : value) {
        out += c;
        if (c == L'"')
            out += c;
    }
    return out + "\"";
}

CString CConnectionString::QuoteOdbcValue(const CString& value) {
    const bool plain = !value.empty() && value.find_first_of(";{}=") == CString::npos &&
                       value[0] != ' ' && value.Last() != ' ';
    if (plain)
        return value;
    CString out("{");
    for (wchar_t c : value) {
        out += c;
        if (c == L'}')
            out += c;
    }
    return out + "}";
}
