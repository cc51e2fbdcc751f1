// The table list and the column lists name tables and columns as the database has them:
// a table named in brackets beside the table of the bare name, names with spaces, names
// that differ only in the case of letters SQLite does not fold.

#include <gtest/gtest.h>

#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "tests/common/database/DatabaseFixture.h"

TEST(TableInfoNames, EachTableAndColumnIsListedAsTheDatabaseHasIt) {
    CTempFolder folder;
    const std::string path = folder.File("names.mdb");
    MakeDatabase(path, {"CREATE TABLE x (Plain INTEGER)",
                        "CREATE TABLE \"[x]\" (Inner INTEGER, \" Lead\" TEXT, \"Trail \" TEXT, "
                        "\"Ärger\" TEXT, \"ärger\" TEXT)"});
    CDBInfo db;
    ASSERT_TRUE(db.ConnecDB(JetString(path)));
    struct Expected {
        const char* table;
        std::vector<const char*> columns;
    };
    const Expected expected[] = {
        {"[x]", {"Inner", " Lead", "Trail ", "Ärger", "ärger"}},
        {"x", {"Plain"}},
    };
    ASSERT_EQ(db.GetTableCount(), 2);
    for (int t = 0; t < 2; ++t) {
        CTableInfo* table = db.GetTable(t);
        const Expected& e = expected[t];
        SCOPED_TRACE(e.table);
        EXPECT_EQ(table->m_strName, e.table);
        ASSERT_TRUE(table->Open(TRUE));
        ASSERT_EQ(table->GetFiledCount(), static_cast<int>(e.columns.size()));
        for (int c = 0; c < table->GetFiledCount(); ++c)
            EXPECT_EQ(table->GetFiledName(c), U8(e.columns[c]));
    }
}
