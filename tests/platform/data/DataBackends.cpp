/*
 * Describes three database engines for the tests to run on: SQLite files opened through a Jet
 * provider string, SQLite files opened through an ODBC driver string, and a PostgreSQL server.
 * Each accessor returns a function-local static, so its address stays fixed and can serve as a
 * test parameter. A test asks unavailable() first, then create(), and calls the returned drop at
 * the end. For the file engines drop does nothing, because their database lies in the caller's
 * temporary folder.
 */
#include "tests/platform/data/DataBackends.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/data/AdoTypes.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqliteEngine.h"

namespace {

std::string ServerConnectFile() {
    const char* build = std::getenv("VELLINO_BUILD_DIR");
    return std::string(build ? build : VELLINO_BUILD_DIR) + "/postgresql/connect.txt";
}

// A missing or empty file gives an empty string, since getline then leaves the line untouched; the
// PostgreSQL backend takes that as "no server".
std::string ServerConnectString() {
    std::ifstream in(ServerConnectFile());
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

CString JetConnectString(const std::string& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
           CConnectionString::QuoteValue(CString::FromUTF8(path));
}

const DataBackend& SqliteBackend() {
    static const DataBackend backend{"Sqlite", [] { return std::string(); },
                                     [](const CTempFolder& folder) {
                                         const std::string path = folder.File("scratch.mdb");
                                         CreateEmptySqliteDatabase(CString::FromUTF8(path));
                                         return ScratchDatabase{JetConnectString(path), [] {}};
                                     },
                                     adDate, true};
    return backend;
}

const DataBackend& SqliteOdbcBackend() {
    static const DataBackend backend{
        "SqliteOdbc", [] { return std::string(); },
        [](const CTempFolder& folder) {
            const std::string path = folder.File("scratch.db");
            CreateEmptySqliteDatabase(CString::FromUTF8(path));
            return ScratchDatabase{"Driver={SQLite3};Database=" + CString::FromUTF8(path), [] {}};
        },
        adDBTimeStamp, true};
    return backend;
}

const DataBackend& PostgresBackend() {
    static const DataBackend backend{
        "Postgres",
        [] {
            // The file is read on every call, not once when the static is built.
            return ServerConnectString().empty()
                       ? "no PostgreSQL server: scripts/services/postgresql.start writes " +
                             ServerConnectFile()
                       : std::string();
        },
        [](const CTempFolder&) {
            // One generator per process, seeded once, so successive scratch databases get
            // different names.
            static std::mt19937_64 random{std::random_device{}()};
            const CString base = CString::FromUTF8(ServerConnectString());
            const CString name =
                CString::Format("scratch_%llx", static_cast<unsigned long long>(random()));
            // The drop function keeps this connection alive. It is opened on the "postgres"
            // database because PostgreSQL cannot drop the database a session is connected to.
            auto admin = std::make_shared<Connection>();
            admin->Open(base + ";Database=postgres");
            admin->Execute("CREATE DATABASE " + name, nullptr, adExecuteNoRecords);
            return ScratchDatabase{base + ";Database=" + name, [admin, name] {
                                       // FORCE ends sessions that are still connected to the
                                       // scratch database; without it PostgreSQL would refuse the
                                       // drop.
                                       admin->Execute("DROP DATABASE " + name + " WITH (FORCE)",
                                                      nullptr, adExecuteNoRecords);
                                   }};
        },
        adDBTimeStamp, true};
    return backend;
}
