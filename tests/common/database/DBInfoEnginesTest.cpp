// The table list, Detach and Attach and the read-only mode of CDBInfo on every engine the
// conformance suite of the data layer runs on.

#include "tests/common/database/DBInfoEngines.h"

#include "common/database/DBInfo.h"
#include "platform/data/Connection.h"

// Skips when the engine is unavailable. Otherwise it fills a scratch database through a connection
// of its own, which is closed before the test connects. MSysObjects and msysconf must stay out of
// the table list, while MsYsx differs from their prefix only in letter case and must be kept.
void DBInfoOnEngines::SetUp() {
    if (const std::string why = GetParam()->unavailable(); !why.empty())
        GTEST_SKIP() << why;
    m_database = GetParam()->create(m_folder);
    auto connection = std::make_shared<Connection>();
    connection->Open(m_database.connect);
    const CDialect& d = connection->Dialect();
    for (const char* table : {"MSysObjects", "msysconf", "Persons", "MsYsx"})
        connection->Execute("CREATE TABLE " + d.TableName(table) + " (" +
                                d.ColumnDefinition("A", ColumnKind::Integer) + ")",
                            nullptr, adExecuteNoRecords);
    connection->Close();
}

// This runs after a skipped SetUp too, when no database was created, so drop is called only if it
// is set.
void DBInfoOnEngines::TearDown() {
    if (m_database.drop)
        m_database.drop();
}

TEST_P(DBInfoOnEngines, TablesDetachAttachAndReadOnlyMode) {
    {
        CDBInfo db;
        ASSERT_TRUE(db.ConnecDB(m_database.connect));
        std::vector<CString> names;
        for (int i = 0; i < db.GetTableCount(); ++i)
            names.push_back(db.GetTable(i)->m_strName);
        // The order of the list may differ between engines, so it is sorted before the comparison.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<CString>{"MsYsx", "Persons"}));
        EXPECT_FALSE(db.IsReadOnly());
        // Either table will do at index 1, because both have the single column A.
        ASSERT_TRUE(db.GetTable(1)->Open(FALSE));
        EXPECT_EQ(db.GetTable(1)->GetFiledCount(), 1);

        const CString live = db.GetConnectString();
        const _ConnectionPtr held = db.Detach();
        CDBInfo other;
        // Attach builds the table list anew from the connection it is given and takes over its
        // connection string.
        ASSERT_TRUE(other.Attach(held));
        EXPECT_EQ(other.GetTableCount(), 2);
        EXPECT_EQ(other.GetConnectString(), live);
    }
    // The block above has ended, so its CDBInfo objects are destroyed before this connection
    // opens.
    CDBInfo readOnly;
    ASSERT_TRUE(readOnly.ConnecDB(m_database.connect + ";Mode=Read"));
    EXPECT_TRUE(readOnly.IsReadOnly());
}
