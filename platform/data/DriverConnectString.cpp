#include "platform/data/DriverConnectString.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/data/ConnectionString.h"
#include "platform/data/OdbcCatalog.h"
#include "platform/data/ProviderError.h"

namespace {

const CString kSource = "Microsoft OLE DB Provider for ODBC Drivers";

struct AttributeRow {
    const char* key;
    bool toDriver;  // else read by the data layer itself ("Mode=Read")
};

// The driver or data source, the server, port and database, the user and the password,
// in the spellings of the registered drivers (psqlODBC's own names beside the common
// ones). Every other attribute is refused: drivers obey some by loading libraries
// (sqliteodbc's LoadExt) or writing files (FreeTDS's DumpFile, the tracing options).
constexpr AttributeRow kAttributes[] = {
    {"DSN", true},
    {"Driver", true},
    {"Server", true},
    {"Servername", true},
    {"Port", true},
    {"Database", true},
    {"UID", true},
    {"Username", true},
    {"PWD", true},
    {"Password", true},
    {"ByteaAsLongVarBinary", true},
    {"Mode", false},
};

// How a registered driver reads a braced value, by its library's file name.
struct DriverRow {
    const char* library;
    const char* unreadable;  // characters it cannot take inside braces
};

// psqlODBC reads braces as the driver manager does ("}}" for "}"); FreeTDS ends a braced
// value at the first "};" and keeps "}}" as it stands. Any other driver (sqliteodbc)
// keeps the braces in the value and reads a new attribute after every ";".
constexpr DriverRow kDrivers[] = {
    {"psqlodbc", ""},
    {"tdsodbc", "}"},
};

[[noreturn]] void Refuse(Errors& errors, HRESULT hr, const CString& text) {
    RaiseProviderError(errors, hr, {{text, "", 0}}, kSource);
}

[[noreturn]] void RefuseLibrary(Errors& errors) {
    Refuse(errors, adErrProviderNotFound,
           "The connection names a driver library or a DSN file; only registered ODBC drivers "
           "and data sources can be used.");
}

const AttributeRow* Row(const CString& key) {
    const auto row = std::find_if(std::begin(kAttributes), std::end(kAttributes),
                                  [&](const AttributeRow& r) { return key.CmpNoCase(r.key) == 0; });
    return row == std::end(kAttributes) ? nullptr : row;
}

using Pairs = std::vector<std::pair<CString, CString>>;

std::optional<CString> Value(const Pairs& pairs, const CString& key) {
    for (const auto& [k, v] : pairs) {
        if (k.CmpNoCase(key) == 0)
            return v;
    }
    return std::nullopt;
}

// The pairs the driver manager acts on and passes on, after every attribute is checked.
// Of DSN and DRIVER the first one counts, as in the driver manager; a later key of the
// same name replaces the value in its place.
Pairs CheckedPairs(const CString& connect, Errors& errors) {
    Pairs pairs;
    const AttributeRow* named = nullptr;
    for (const ConnectionElement& e : ConnectionElements(connect, ConnectionRules::DriverManager)) {
        if (e.key.CmpNoCase("FILEDSN") == 0 || e.key.CmpNoCase("SAVEFILE") == 0)
            RefuseLibrary(errors);
        const AttributeRow* row = Row(e.key);
        if (!row)
            Refuse(errors, E_FAIL_HR,
                   "The connection sets \"" + e.key +
                       "\", which a card document's connection does not use; only the driver "
                       "or data source, server, port, database, user and password can be "
                       "given.");
        const bool names = row == Row("DSN") || row == Row("Driver");
        if (row == Row("Driver") && !OdbcDriverLibrary(e.value))
            RefuseLibrary(errors);
        if (names && named && named != row)
            continue;
        if (names)
            named = row;
        if (!row->toDriver)
            continue;
        const auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) {
            return p.first.CmpNoCase(e.key) == 0;
        });
        if (same != pairs.end())
            same->second = e.value;
        else
            pairs.emplace_back(e.key, e.value);
    }
    return pairs;
}

// The row of the driver the string connects through; none for other drivers.
const DriverRow* DriverOf(const Pairs& pairs) {
    std::optional<CString> driver = Value(pairs, "Driver");
    if (!driver)
        driver = OdbcDataSourceDriver(Value(pairs, "DSN").value_or(""));
    if (!driver)
        return nullptr;
    const CString library = OdbcDriverLibrary(*driver).value_or(*driver).AfterLast('/');
    const auto row = std::find_if(std::begin(kDrivers), std::end(kDrivers),
                                  [&](const DriverRow& r) { return library.Contains(r.library); });
    return row == std::end(kDrivers) ? nullptr : row;
}

// Whether the driver reads the value as written by ForDriver, and nothing more from it.
bool ReadsWhole(const CString& value, const DriverRow* driver) {
    if (driver)
        return value.find_first_of(driver->unreadable) == CString::npos;
    const std::size_t semicolon = value.find(';');
    return semicolon == CString::npos || value.find('=', semicolon) == CString::npos;
}

// A value as the driver gets it: braced where the driver manager needs braces, and
// always for a driver that reads them.
CString ForDriver(const CString& value, const DriverRow* driver) {
    if (!driver && !value.Contains(";") && !value.StartsWith("{"))
        return value;
    return CConnectionString::QuoteOdbcValue(value);
}

}  // namespace

CString DriverConnectString(const CString& connect, Errors& errors) {
    const Pairs pairs = CheckedPairs(connect, errors);
    const DriverRow* driver = DriverOf(pairs);
    CString out;
    for (const auto& [key, value] : pairs) {
        if (!ReadsWhole(value, driver))
            Refuse(errors, E_FAIL_HR,
                   "The value of \"" + key +
                       "\" holds characters that its ODBC driver would not read as part of "
                       "the value.");
        // Each pair ends with ";": FreeTDS keeps the closing brace of a last braced value.
        out += key + "=" + ForDriver(value, driver) + ";";
    }
    return out;
}
