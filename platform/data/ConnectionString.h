#pragma once
// OLE DB and ODBC connection strings: "key=value" pairs separated by ";", read either by
// OLE DB's rules or by those of the unixODBC driver manager.

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/CString.h"

// OleDb: a value may stand in double or single quotes or in braces, its closing
// character doubled inside; keys and bare values are trimmed. DriverManager: as unixODBC
// splits a string: braces only ("}" doubled inside), quotes are plain characters, keys
// and values stand as written, the next key starts right after a closing brace, and a
// key without "=" ends the string.
enum class ConnectionRules { OleDb, DriverManager };

// One element and where it stands in the text.
struct ConnectionElement {
    CString key;
    CString value;               // without its quotes or braces
    std::size_t begin = 0;       // where the element's text starts, after the ";" before it
    std::size_t valueBegin = 0;  // just after the "="
    std::size_t valueEnd = 0;    // at the ";" that ends the value, or the text's end
    std::size_t end = 0;         // after that ";"
};

std::vector<ConnectionElement> ConnectionElements(const CString& text, ConnectionRules rules);

class CConnectionString {
public:
    explicit CConnectionString(const CString& text);

    // The value of the first pair whose key matches without regard to case.
    std::optional<CString> Get(const CString& key) const;
    bool Has(const CString& key) const { return Get(key).has_value(); }
    // Whether the string goes to unixODBC's driver manager, which reads it by its own rules.
    bool ReachesDriverManager() const {
        return Has("Driver") || Has("DSN") || Has("FILEDSN") || Has("SAVEFILE");
    }

    const std::vector<std::pair<CString, CString>>& Pairs() const { return m_pairs; }

    // A value in the form that keeps ";" and quotes inside it from adding pairs: as it
    // stands when nothing in it needs quoting, else in double quotes.
    static CString QuoteValue(const CString& value);
    // The same for ODBC strings, which enclose such values in braces ("}" doubled inside).
    static CString QuoteOdbcValue(const CString& value);

private:
    std::vector<std::pair<CString, CString>> m_pairs;
};
