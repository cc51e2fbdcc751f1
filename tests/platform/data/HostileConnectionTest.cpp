// Connection strings of outside origin (a card document's) through the real unixODBC and
// the registered drivers: none may load a library or write a file, and the forms that
// card documents use keep opening.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "tests/support/TestSupport.h"

namespace {

class HostileConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("LOAD_MARKER_FILE", m_folder.File("loaded").c_str(), 1);
        // Data sources of the test's own, read before unixODBC first reads its files.
        WriteFileBytes(m_folder.File("odbc.ini"),
                       "[cards]\nDriver=SQLite3\nDatabase=" + m_folder.File("cards.db") +
                           "\n[tds]\nDriver=SQL Server\nServer=127.0.0.1\nPort=1\n");
        setenv("ODBCINI", m_folder.File("odbc.ini").c_str(), 1);
        WriteFileBytes(Victim(), "keep");
        Connection create;
        create.Open(Expand("Driver={SQLite3};Database=%D"));
        create.Execute("CREATE TABLE staff (name TEXT)", nullptr, adExecuteNoRecords);
        create.Close();
    }
    void TearDown() override {
        unsetenv("LOAD_MARKER_FILE");
        unsetenv("ODBCINI");
    }

    std::string Victim() const { return m_folder.File("victim"); }
    // A library runs its constructor once per process: every row loads a copy of its own.
    void NewLibrary() {
        m_library = m_libraries.File("marker" + std::to_string(++m_libraryCount) + ".so");
        std::filesystem::copy_file(MARKER_LIBRARY, m_library);
    }
    // %L the marker library, %D the database, %F the file nothing may write, %T the folder.
    CString Expand(const char* pattern) const {
        std::string text = pattern;
        const std::pair<const char*, std::string> names[] = {
            {"%L", m_library},
            {"%D", m_folder.File("cards.db")},
            {"%F", Victim()},
            {"%T", m_folder.Path()},
        };
        for (const auto& [name, value] : names) {
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.replace(at, 2, value);
        }
        return CString::FromUTF8(text);
    }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The refusal's text, or what the driver said when the string got through.
    static CString Failure(const CString& connect) {
        Connection connection;
        try {
            connection.Open(connect);
        } catch (const _com_error& e) {
            return CString(e.Description());
        }
        return "opened";
    }

    CTempFolder m_folder;
    CTempFolder m_libraries;
    std::string m_library = MARKER_LIBRARY;
    int m_libraryCount = 0;
};

constexpr const char* kLibrary = "registered ODBC";
constexpr const char* kAttribute = "does not use";
constexpr const char* kValue = "would not read as part of the value";

TEST_F(HostileConnectionTest, NoStringLoadsALibraryOrWritesAFile) {
    struct Case {
        const char* connect;
        const char* refusal;
    };
    const Case cases[] = {
        // Drivers hidden from OLE DB's reading, found by the driver manager's.
        {"UID='x;DRIVER=%L;';DSN=foo", kLibrary},
        {"UID=\"x;DRIVER=%L;\";DSN=foo", kLibrary},
        {"Pwd=\"Ab\"\";DRIVER=%L;\";DSN=foo", kLibrary},
        {"UID={a}DRIVER=%L;DSN=foo", kLibrary},
        {"DRIVER=%L;DSN=foo", kLibrary},
        {"\tDriver={%L};Database=%D", kLibrary},
        {"Driver=%L;Database=%D", kLibrary},
        {"Driver={No Such Driver};Database=%D", kLibrary},
        {"DSN=foo;DRIVER=%L", kLibrary},
        // A value in doubled braces holds a driver only the driver manager skips.
        {"UID={a}}b;DRIVER=%L};DSN=foo", kValue},
        // Attributes that make the drivers load libraries or write files.
        {"Driver={SQLite3};Database=%D;LoadExt=%L", kAttribute},
        {"Driver={SQLite3};Database={%D;LoadExt=%L;}", kValue},
        {"Driver={SQL Server};Server=127.0.0.1;Port=1;Uid={a}};DumpFile=%F}", kValue},
        {"Driver={SQLite3};Database=%D;Tracefile=%F", kAttribute},
        {"DSN=cards;LoadExt=%L", kAttribute},
        {"DSN=cards;Pwd={x;LoadExt=%L;}", kValue},
        {"Driver={SQL Server};Server=127.0.0.1;Port=1;Database=x;Uid=sa;Pwd=p;DumpFile=%F",
         kAttribute},
        {"Driver={PostgreSQL Unicode};Servername=%T;Port=1;Username=x;Debug=1;CommLog=1;"
         "Logdir=%T",
         kAttribute},
        {"Driver={SQLite3};Database=%D;DMConnAttr=[105]=\\%F", kAttribute},
        // The driver manager's own files.
        {"FILEDSN=%F", kLibrary},
        {"Driver={SQLite3};Database=%D;SAVEFILE=%F", kLibrary},
        {"DSN=staff;SaveFile=%F", kLibrary},
    };
    const std::set<std::string> before = Files();
    for (const Case& c : cases) {
        NewLibrary();
        const CString failure = Failure(Expand(c.connect));
        EXPECT_TRUE(failure.Contains(c.refusal)) << c.connect << ": " << failure;
        EXPECT_EQ(Files(), before) << c.connect << " loaded the library or wrote a file";
        EXPECT_EQ(ReadFileBytes(Victim()), "keep") << c.connect;
        // Each row on its own: what a row left behind does not count against the next.
        for (const std::string& name : Files()) {
            if (!before.count(name))
                std::filesystem::remove_all(m_folder.File(name));
        }
        WriteFileBytes(Victim(), "keep");
    }
}

TEST_F(HostileConnectionTest, TheFormsOfCardDocumentsGetThrough) {
    const char* opening[] = {
        "Driver={SQLite3};Database=%D",
        "driver={sqlite3};database=%D;Mode=Read",
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%D;Jet OLEDB:Database Password=p;"
        "Persist Security Info=False",
        "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"%D\";Persist Security Info=False",
    };
    for (const char* pattern : opening)
        EXPECT_EQ(Failure(Expand(pattern)), "opened") << pattern;

    // Refused by the server, not by the check: the driver got the string, and what hides
    // in a braced value stays a value for FreeTDS and psqlODBC.
    const char* reachingTheDriver[] = {
        "driver={SQL Server};Server=127.0.0.1;Port=1;DATABASE=cards;Uid=sa;Pwd=secret;",
        "Driver={SQL Server};Server=127.0.0.1;Port=1;Uid=sa;Pwd={a;b=c}",
        "DSN=tds;Uid=sa;Pwd={a;b=c}",
        "Driver={PostgreSQL Unicode};Servername=%T;Port=1;Username=postgres;"
        "ByteaAsLongVarBinary=1",
        "Driver={PostgreSQL Unicode};Servername=%T;Port=1;Username={x}};Debug=1;Logdir=%T}",
    };
    const std::set<std::string> before = Files();
    for (const char* pattern : reachingTheDriver) {
        const CString failure = Failure(Expand(pattern));
        EXPECT_NE(failure, "opened") << pattern;
        for (const char* refusal : {kLibrary, kAttribute, kValue})
            EXPECT_FALSE(failure.Contains(refusal)) << pattern << ": " << failure;
        EXPECT_EQ(Files(), before) << pattern;
        EXPECT_EQ(ReadFileBytes(Victim()), "keep") << pattern;
    }
}

// A document keeps the live string of a connection chosen in the data link dialog; the
// driver's completed form (sqliteodbc's "DSN=;...;LoadExt=") would not open again.
TEST_F(HostileConnectionTest, TheLiveStringOpensAgain) {
    Connection connection;
    connection.Open(Expand("Driver={SQLite3};Database=%D"));
    const CString live = connection.GetConnectionString();
    connection.Close();
    EXPECT_EQ(Failure(live), "opened") << live;
}

}  // namespace
