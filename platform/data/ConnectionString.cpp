#include "platform/data/ConnectionString.h"

#include "platform/data/DelimitedText.h"

namespace {

bool IsSpace(wchar_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t Find(const CString& text, std::size_t i, const wchar_t* any) {
    const std::size_t at = text.find_first_of(any, i);
    return at == CString::npos ? text.length() : at;
}

// A value by OLE DB's rules, from i; i is left at the ";" that ends it.
CString ReadOleDbValue(const CString& text, std::size_t& i) {
    while (i < text.length() && text[i] == ' ')
        ++i;
    if (i < text.length() && (text[i] == '"' || text[i] == '\'' || text[i] == '{')) {
        const wchar_t close = text[i] == L'{' ? L'}' : static_cast<wchar_t>(text[i]);
        ++i;
        CString value = ReadDelimited(text, i, close);
        i = Find(text, i, L";");
        return value;
    }
    const std::size_t start = i;
    i = Find(text, i, L";");
    CString value = text.substr(start, i - start);
    return value.Trim();
}

// The element that starts at i by OLE DB's rules; a run without "=" is no element.
std::optional<ConnectionElement> ReadOleDbElement(const CString& text, std::size_t& i) {
    ConnectionElement e;
    e.begin = i;
    const std::size_t stop = Find(text, i, L"=;");
    i = stop + 1;
    if (stop == text.length() || text[stop] == ';')
        return std::nullopt;
    e.key = text.substr(e.begin, stop - e.begin);
    e.key.Trim().Trim(false);
    e.valueBegin = i;
    e.value = ReadOleDbValue(text, i);
    e.valueEnd = i;
    if (i < text.length())
        ++i;
    e.end = i;
    if (e.key.empty())
        return std::nullopt;
    return e;
}

// The element that starts at i as the driver manager reads it; i is left at the text's
// end when a key has no "=", which ends the driver manager's reading.
std::optional<ConnectionElement> ReadDriverManagerElement(const CString& text, std::size_t& i) {
    while (i < text.length() && (IsSpace(text[i]) || text[i] == ';'))
        ++i;
    ConnectionElement e;
    e.begin = i;
    const std::size_t equals = Find(text, i, L"=");
    if (equals == text.length()) {
        i = equals;
        return std::nullopt;
    }
    e.key = text.substr(i, equals - i);
    i = equals + 1;
    e.valueBegin = i;
    if (i < text.length() && text[i] == '{') {
        ++i;
        e.value = ReadDelimited(text, i, L'}');
    } else {
        const std::size_t start = i;
        i = Find(text, i, L";");
        e.value = text.substr(start, i - start);
    }
    e.valueEnd = i;
    e.end = i;
    return e;
}

}  // namespace

std::vector<ConnectionElement> ConnectionElements(const CString& text, ConnectionRules rules) {
    std::vector<ConnectionElement> elements;
    std::size_t i = 0;
    while (i < text.length()) {
        auto element = rules == ConnectionRules::OleDb ? ReadOleDbElement(text, i)
                                                       : ReadDriverManagerElement(text, i);
        if (element)
            elements.push_back(*element);
    }
    return elements;
}

CConnectionString::CConnectionString(const CString& text) {
    for (const ConnectionElement& e : ConnectionElements(text, ConnectionRules::OleDb))
        m_pairs.emplace_back(e.key, e.value);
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
    // A leading quote is braced too, so that OLE DB's rules read the value the same way.
    const bool plain = !value.empty() && value.find_first_of(";{}=") == CString::npos &&
                       value[0] != ' ' && value.Last() != ' ' && value[0] != '"' &&
                       value[0] != '\'';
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
