/*
 * Fills a SQLite table through a Connection, opens it as a static, optimistic Recordset and checks
 * reading, editing and deleting at positions far into it. The inserts run inside one transaction,
 * then the record set jumps about, changes one row and deletes the next. A last walk from first
 * row to end must visit as many rows as GetRecordCount reports.
 */
#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "tests/platform/data/DataBackends.h"
#include "tests/support/TestSupport.h"

// A table whose short values outgrow what a record set holds: the rows after the held ones
// are read in pages, and edits reach them as well.
TEST(RowStore, RowsBeyondTheHeldOnesAreReadInPages) {
    CTempFolder folder;
    const std::string path = folder.File("wide.mdb");
    CreateEmptySqliteDatabase(CString::FromUTF8(path));
    auto connection = std::make_shared<Connection>();
    connection->Open(JetConnectString(path));
    connection->Execute("CREATE TABLE Wide (ID INTEGER PRIMARY KEY, Text VARCHAR(5000))", nullptr,
                        adExecuteNoRecords);
    connection->Execute("BEGIN", nullptr, adExecuteNoRecords);
    // 9000 rows of at least 4000 characters come to 36,000,000, above 32 MB (33,554,432).
    constexpr int kRows = 9000;  // 4 KB each: past the 32 MB held
    const CString filler('x', 4000);
    for (int i = 0; i < kRows; ++i)
        connection->Execute("INSERT INTO Wide VALUES (?, ?)",
                            {_variant_t(i), _variant_t(filler + CString::Format("%d", i))}, nullptr,
                            adExecuteNoRecords);
    connection->Execute("COMMIT", nullptr, adExecuteNoRecords);

    auto rs = std::make_shared<Recordset>();
    rs->Open("SELECT * FROM Wide ORDER BY ID", connection, adOpenStatic, adLockOptimistic,
             adCmdText);
    ASSERT_EQ(rs->GetRecordCount(), kRows);
    // The jumps go forwards and backwards, so a page read earlier has to be replaced and fetched
    // again.
    for (const long row : {0L, 5000L, 8500L, 8999L, 10L, 8998L}) {
        rs->MoveFirst();
        rs->Move(row);
        EXPECT_EQ(rs->GetCollect("ID").ToLong(), row);
        // The x before the number makes the match exact: "x10" does not fit the text of row 5010.
        EXPECT_TRUE(rs->GetCollect("Text").ToString().EndsWith(CString::Format("x%ld", row)));
    }
    rs->MoveFirst();
    rs->Move(8800);
    rs->PutCollect("Text", "short");
    // No Update is called, so moving off the row has to keep the edit.
    rs->MoveNext();
    rs->Delete();
    rs->MoveFirst();
    rs->Move(8800);
    EXPECT_EQ(rs->GetCollect("Text").ToString(), "short");
    rs->MoveNext();
    EXPECT_EQ(rs->GetCollect("ID").ToLong(), 8802) << "the deleted row is gone";
    EXPECT_EQ(rs->GetRecordCount(), kRows - 1);
    long seen = 0;
    for (rs->MoveFirst(); !rs->GetadoEOF(); rs->MoveNext())
        ++seen;
    EXPECT_EQ(seen, kRows - 1);
}
