#include "platform/data/OdbcCatalog.h"

#include "platform/data/OdbcHeaders.h"
#include "platform/data/OdbcText.h"

namespace {

enum class Listing { Sources, Drivers };

std::vector<CString> List(Listing what) {
    std::vector<CString> names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        char16_t name[512] = {};
        char16_t description[1024] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        auto* n = reinterpret_cast<SQLWCHAR*>(name);
        auto* d = reinterpret_cast<SQLWCHAR*>(description);
        const SQLRETURN rc =
            what == Listing::Sources
                ? SQLDataSourcesW(env, direction, n, 511, &nameLength, d, 1023, &descriptionLength)
                : SQLDriversW(env, direction, n, 511, &nameLength, d, 1023, &descriptionLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        names.push_back(FromOdbcBuffer(name, 511));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}

}  // namespace

std::vector<CString> OdbcDataSources() {
    return List(Listing::Sources);
}

std::vector<CString> OdbcDrivers() {
    return List(Listing::Drivers);
}
