/*
 * Prints cards against a real database of the engine given as the test parameter and checks what
 * is written back. SetUp builds a scratch database, connects the document to it and creates the
 * card and mark tables through the connection's own dialect, so the same steps serve engines with
 * different quoting and column types. The tests then print the first record or ask for the time,
 * and TearDown lets go of the document before the database is dropped.
 */
#include "tests/app/production/PrintMarkEngines.h"

#include <cmath>

#include "app/production/printing/PrintJob.h"
#include "app/production/printing/ServerTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/OleDate.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"

void PrintMarkOnEngines::SetUp() {
    CProductionTest::SetUp();
    // The skip returns from SetUp before a scratch database exists; TearDown still runs
    // afterwards.
    if (const std::string why = GetParam()->unavailable(); !why.empty())
        GTEST_SKIP() << why;
    m_database = GetParam()->create(m_data);
    ConnectTo(m_database.connect);
    const CDialect& d = m_doc->m_dbInfo.GetConnectionPrt()->Dialect();
    const auto run = [this](const CString& sql) { Run(sql.utf8_string().c_str()); };
    run(U8("CREATE TABLE ") + d.TableName(U8("员工")) + " (" +
        d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
        d.ColumnDefinition(U8("编号"), ColumnKind::VarChar, 10) + ", " +
        d.ColumnDefinition(U8("工号"), ColumnKind::Integer) + ", " +
        d.ColumnDefinition(U8("姓名"), ColumnKind::VarChar, 20) + ")");
    run(U8("CREATE TABLE ") + d.TableName(U8("标识")) + " (" +
        d.ColumnDefinition(U8("编号"), ColumnKind::VarChar, 10) + ", " +
        d.ColumnDefinition(U8("工号"), ColumnKind::Integer) + ", " +
        d.ColumnDefinition(U8("已打印"), ColumnKind::Integer) + ", " +
        d.ColumnDefinition(U8("时间"), ColumnKind::DateTime) + ")");
    // The keys are chosen to tell text from number comparison: '007' and '7' differ as text but
    // both read as 7 if converted, which would mark the second row too.
    const char* const rows[][3] = {{"007", "7", "甲"}, {"7", "70", "乙"}};
    for (const auto& row : rows) {
        run(U8("INSERT INTO ") + d.TableName(U8("员工")) + " (" + d.QuoteIdentifier(U8("编号")) +
            ", " + d.QuoteIdentifier(U8("工号")) + ", " + d.QuoteIdentifier(U8("姓名")) +
            ") VALUES (" + d.QuoteText(U8(row[0])) + ", " + row[1] + ", " +
            d.QuoteText(U8(row[2])) + ")");
        run(U8("INSERT INTO ") + d.TableName(U8("标识")) + " (" + d.QuoteIdentifier(U8("编号")) +
            ", " + d.QuoteIdentifier(U8("工号")) + ", " + d.QuoteIdentifier(U8("已打印")) +
            ") VALUES (" + d.QuoteText(U8(row[0])) + ", " + row[1] + ", 0)");
    }
    Bind("员工");
    m_doc->m_rcCard = CRect(0, 0, 856, 540);
    AddText("姓名");
}

void PrintMarkOnEngines::TearDown() {
    CProductionTest::TearDown();
    // The connection is reached through the document, so the document goes before the database it
    // is connected to.
    m_doc.reset();
    // Nothing was created when SetUp skipped.
    if (m_database.drop)
        m_database.drop();
}

namespace {

TEST_P(PrintMarkOnEngines, TheFirstRecordsKeyMarksItsRowAsTextOrAsANumber) {
    struct Case {
        const char* key;
        const char* keyType;
    };
    for (const Case c : {Case{"编号", "文本"}, Case{"工号", "数字"}}) {
        // Clears the marks of the first case, which would otherwise satisfy the checks of the
        // second.
        Run("UPDATE \"标识\" SET \"已打印\" = 0, \"时间\" = NULL");
        m_doc->m_strFlagTable = U8("标识");
        m_doc->m_strFlagKeyField = U8(c.key);
        m_doc->m_strFlagKeyType = U8(c.keyType);
        m_doc->m_strFlagField = U8("已打印");
        m_doc->m_strFlagTimeField = U8("时间");
        m_doc->m_nFlagValue = 3;
        m_doc->m_flagTable.m_strName = U8("标识");
        m_doc->m_flagTable.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
        ASSERT_TRUE(m_doc->m_flagTable.Open(TRUE)) << c.key;
        Enter();
        CPrintJob job(*m_doc, m_sources.get(), {PrintSideFront, 0, 0, 0, 0}, TRUE);
        CRecordingDC dc(856, 540);
        CPrintInfo info;
        ASSERT_TRUE(job.PrintPage(&dc, &info)) << c.key;
        // The job prints a single card for the first record, so its row takes the flag value 3 and
        // the other row stays as it was reset.
        EXPECT_EQ(Scalar("SELECT \"已打印\" FROM \"标识\" WHERE \"编号\" = '007'"), 3) << c.key;
        EXPECT_EQ(Scalar("SELECT \"已打印\" FROM \"标识\" WHERE \"编号\" = '7'"), 0) << c.key;
        EXPECT_FALSE(Null("SELECT \"时间\" FROM \"标识\" WHERE \"编号\" = '007'")) << c.key;
        EXPECT_TRUE(Null("SELECT \"时间\" FROM \"标识\" WHERE \"编号\" = '7'")) << c.key;
    }
}

// The engine's own clock where it has a query for it, this computer's otherwise; both
// agree here, the server running on this machine.
TEST_P(PrintMarkOnEngines, TheServerTimeIsTheEnginesClock) {
    const double time = GetServerTime(m_doc->m_dbInfo.GetConnectionPrt());
    // OLE dates count in days, so the difference times 86400 is in seconds; two minutes of drift
    // are allowed.
    EXPECT_LT(std::fabs(time - OleDateNow()) * 86400.0, 120.0);
}

}  // namespace
