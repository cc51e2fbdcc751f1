#pragma once
// OLE DB and ODBC connection strings: "key=value" pairs separated by ";", a value
// optionally enclosed in double or single quotes with the quote doubled inside.

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/CString.h"

class CConnectionString {
public:
    explicit CConnectionString(const CString& text);

    // The value of the first pair whose key matches without regard to case.
    std::optional<CString> Get(const CString& key) const;
    bool Has(const CString& key) const { return Get(key).has_value(); }

    const std::vector<std::pair<CString, CString>>& Pairs() const { return m_pairs; }

    // A value in the form that keeps ";" and quotes inside it from adding pairs: as it
    // stands when nothing in it needs quoting, else in double quotes.
    static CString QuoteValue(const CString& value);
    // The same for ODBC strings, which enclose such values in braces ("}" doubled inside).
    static CString QuoteOdbcValue(const CString& value);

private:
    std::vector<std::pair<CString, CString>> m_pairs;
};
