/*
 * Lists what the ODBC driver manager has registered and looks up single entries. List does the
 * enumeration for both kinds, and Names and Find reduce its result to names or to one entry.
 * Nothing is cached: each call of a public function enumerates again and so sees the current
 * registration.
 */
#include "platform/data/OdbcCatalog.h"

#include "platform/data/OdbcHeaders.h"
#include "platform/data/OdbcText.h"

namespace {

enum class Listing { Sources, Drivers };

struct Entry {
    CString name;
    // A data source's driver; a driver's attributes ("Driver=psqlodbcw.so", ...).
    std::vector<CString> details;
};

// The texts of a buffer of NUL-terminated texts that ends with an empty one.
std::vector<CString> Texts(const char16_t* buffer, std::size_t capacity) {
    // The buffer "A=1", NUL, "B=2", NUL, NUL gives the two texts "A=1" and "B=2". A buffer without
    // the closing empty text ends at its capacity.
    std::vector<CString> texts;
    for (std::size_t i = 0; i < capacity && buffer[i] != u'\0';) {
        std::size_t end = i;
        while (end < capacity && buffer[end] != u'\0')
            ++end;
        texts.push_back(FromOdbcText(buffer + i, end - i));
        i = end + 1;
    }
    return texts;
}

std::vector<Entry> List(Listing what) {
    std::vector<Entry> entries;
    SQLHENV env = SQL_NULL_HENV;
    // Without an environment the list is empty, which callers cannot tell from nothing being
    // registered.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return entries;
    // The ODBC version has to be set before the environment is used for the listing.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        // Both buffers are zeroed in each round and offered to the driver manager as slightly
        // shorter than they are, so the text in them stays terminated.
        char16_t name[512] = {};
        char16_t description[2048] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        auto* n = reinterpret_cast<SQLWCHAR*>(name);
        auto* d = reinterpret_cast<SQLWCHAR*>(description);
        const SQLRETURN rc =
            what == Listing::Sources
                ? SQLDataSourcesW(env, direction, n, 511, &nameLength, d, 2046, &descriptionLength)
                : SQLDriversW(env, direction, n, 511, &nameLength, d, 2046, &descriptionLength);
        // The end of the list, SQL_NO_DATA, and a real failure both stop here, and the entries
        // read so far are returned.
        if (!SQL_SUCCEEDED(rc))
            break;
        entries.push_back({FromOdbcBuffer(name, 511), Texts(description, 2046)});
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return entries;
}

std::vector<CString> Names(Listing what) {
    std::vector<CString> names;
    for (const Entry& entry : List(what))
        names.push_back(entry.name);
    return names;
}

// The driver manager finds registered names without regard to case.
std::optional<Entry> Find(Listing what, const CString& name) {
    for (const Entry& entry : List(what)) {
        if (entry.name.CmpNoCase(name) == 0)
            return entry;
    }
    return std::nullopt;
}

}  // namespace

std::vector<CString> OdbcDataSources() {
    return Names(Listing::Sources);
}

std::vector<CString> OdbcDrivers() {
    return Names(Listing::Drivers);
}

std::optional<CString> OdbcDriverLibrary(const CString& driver) {
    const std::optional<Entry> entry = Find(Listing::Drivers, driver);
    if (!entry)
        return std::nullopt;
    for (const CString& attribute : entry->details) {
        // "Driver=psqlodbcw.so" gives "psqlodbcw.so"; the attribute name is compared without
        // regard to case.
        if (attribute.BeforeFirst('=').CmpNoCase("Driver") == 0)
            return attribute.AfterFirst('=');
    }
    return CString();
}

std::optional<CString> OdbcDataSourceDriver(const CString& dataSource) {
    const std::optional<Entry> entry = Find(Listing::Sources, dataSource);
    if (!entry || entry->details.empty())
        return std::nullopt;
    // For a data source the description is its driver, so the first text is the one wanted.
    return entry->details.front();
}
