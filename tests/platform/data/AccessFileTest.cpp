/*
 * Reads two real Access files, an .mdb and an .accdb, through the ADO-style classes. Each test
 * opens a fixture, lists its tables through the schema recordset and then reads rows, column types
 * and sizes. The files serve as fixtures for reading, and the first test also checks that attempts
 * to change one are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestSupport.h"

namespace {

// The connection comes back already open. The file name is relative to the access folder of the
// fixtures, and the default provider suits .mdb files, so a caller with an .accdb names the ACE
// provider.
_ConnectionPtr OpenAccess(const char* file, const char* provider = "Microsoft.Jet.OLEDB.4.0") {
    auto connection = std::make_shared<Connection>();
    connection->Open(CString("Provider=") + provider + ";Data Source=" + VELLINO_FIXTURES_DIR +
                     "/access/" + file);
    return connection;
}

// Pairs each table's name with its type, system tables included, so a caller can tell the two
// kinds apart.
std::vector<std::pair<CString, CString>> Tables(const _ConnectionPtr& connection) {
    std::vector<std::pair<CString, CString>> out;
    auto rs = connection->OpenSchema(adSchemaTables);
    for (; !rs->GetadoEOF(); rs->MoveNext())
        out.emplace_back(rs->GetCollect("TABLE_NAME").ToString(),
                         rs->GetCollect("TABLE_TYPE").ToString());
    return out;
}

}  // namespace

TEST(AccessFile, NorthwindIsReadWithItsTypesPhotosAndMemos) {
    auto connection = OpenAccess("nwind.mdb");
    // No mode was asked for, so the read-only mode is set by opening the file itself.
    EXPECT_EQ(connection->GetMode(), adModeRead) << "a genuine Access file is read-only";
    const auto tables = Tables(connection);
    auto has = [&](const char* name, const char* type) {
        return std::find(tables.begin(), tables.end(),
                         std::make_pair(CString(name), CString(type))) != tables.end();
    };
    EXPECT_TRUE(has("Employees", "TABLE"));
    EXPECT_TRUE(has("Order Details", "TABLE"));
    EXPECT_TRUE(has("MSysObjects", "SYSTEM TABLE"));

    auto rs = std::make_shared<Recordset>();
    rs->Open("Employees", connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    EXPECT_EQ(rs->GetRecordCount(), 9);
    auto fields = rs->GetFields();
    EXPECT_EQ(fields->GetItem("LastName")->GetType(), adVarWChar);
    // The size of a text column is in characters, not in bytes.
    EXPECT_EQ(fields->GetItem("LastName")->GetDefinedSize(), 20);
    EXPECT_EQ(fields->GetItem("BirthDate")->GetType(), adDate);
    EXPECT_EQ(fields->GetItem("Photo")->GetType(), adLongVarBinary);
    EXPECT_EQ(fields->GetItem("Notes")->GetType(), adLongVarWChar);
    EXPECT_EQ(rs->GetCollect("LastName").ToString(), "Davolio");
    EXPECT_GT(fields->GetItem("Photo")->GetActualSize(), 1000);
    EXPECT_GT(rs->GetCollect("Notes").ToString().length(), 50u);
    EXPECT_EQ(rs->GetCollect("BirthDate").vt, VT_DATE);

    // The recordset was opened with adLockOptimistic, yet that does not make it writable: an edit
    // through the cursor and a statement on the connection both throw.
    EXPECT_THROW(rs->PutCollect("LastName", "x"), _com_error);
    EXPECT_THROW(connection->Execute("DELETE FROM Employees", nullptr, adExecuteNoRecords),
                 _com_error);
    // The double quotes are needed for the space in the table name, and the value for the ? comes
    // from the parameter list.
    auto query = connection->Execute("SELECT count(*) FROM \"Order Details\" WHERE OrderID = ?",
                                     {_variant_t(10248)}, nullptr, adCmdText);
    EXPECT_EQ(query->GetCollect(0L).ToLong(), 3);
}

TEST(AccessFile, AceFilesAreReadToo) {
    auto connection = OpenAccess("ASampleDatabase.accdb", "Microsoft.ACE.OLEDB.12.0");
    const auto tables = Tables(connection);
    EXPECT_NE(std::find(tables.begin(), tables.end(),
                        std::make_pair(CString("Asset Items"), CString("TABLE"))),
              tables.end());
    // Whatever is not a plain table has to carry the MSys prefix of Access's own tables.
    for (const auto& [name, type] : tables)
        EXPECT_TRUE(type == "TABLE" || name.StartsWith("MSys")) << name;
    auto rs = connection->Execute("SELECT * FROM \"Asset Items\"");
    EXPECT_EQ(rs->GetRecordCount(), 65);
}
