/*
 * Runs the record commands of card production against a real table on the engine given as the test
 * parameter. SetUp creates the database, builds the table through the engine's dialect, inserts
 * three rows and binds the document to it. Each test then adds its objects, enters production, and
 * checks the outcome twice: in the database by SQL, and in the count, index and positions the
 * source keeps. TearDown releases the document before it drops the database.
 */
#include "tests/app/production/RecordSavingEngines.h"

#include "app/res/Resource.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "tests/objects/ObjectTestSupport.h"

void RecordSavingOnEngines::SetUp() {
    CProductionTest::SetUp();
    // GTEST_SKIP returns from SetUp, so nothing below runs and m_database stays empty. TearDown is
    // still called after a skip, which is why it tests drop before calling it.
    if (const std::string why = GetParam()->unavailable(); !why.empty())
        GTEST_SKIP() << why;
    m_database = GetParam()->create(m_data);
    ConnectTo(m_database.connect);
    const CDialect& dialect = m_doc->m_dbInfo.GetConnectionPrt()->Dialect();
    const CString table = dialect.TableName(U8("员工"));
    Run((U8("CREATE TABLE ") + table + " (" +
         dialect.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
         dialect.ColumnDefinition(U8("姓名"), ColumnKind::VarChar, 20) + ", " +
         dialect.ColumnDefinition(U8("部门"), ColumnKind::VarChar, 20) + ")")
            .utf8_string()
            .c_str());
    // Only the name is given: the engine numbers the ID and the department stays NULL. The
    // insertion order gives the zero-based offsets the tests rely on, 甲 at 0, 乙 at 1 and 丙 at 2.
    for (const char* name : {"甲", "乙", "丙"})
        Run((U8("INSERT INTO ") + table + " (" + dialect.QuoteIdentifier(U8("姓名")) +
             ") VALUES (" + dialect.QuoteText(U8(name)) + ")")
                .utf8_string()
                .c_str());
    Bind("员工");
}

void RecordSavingOnEngines::TearDown() {
    CProductionTest::TearDown();
    // The connection is reached through the document, so the document goes first; a connection
    // still open can keep a database from being dropped.
    m_doc.reset();
    if (m_database.drop)
        m_database.drop();
}

namespace {

TEST_P(RecordSavingOnEngines, AddThenSaveAppendsExactlyOneRow) {
    CDynamicText* name = AddText("姓名");
    Enter();
    ASSERT_TRUE(m_sources->AreAllSourcesOpen()) << Source(0).m_strSQL.utf8_string();
    ASSERT_EQ(Source(0).m_nRecordCount, 3);
    EXPECT_EQ(name->m_strText, U8("甲"));

    m_commands->OnRecordCommand(ID_RECORD_ADD);
    EXPECT_TRUE(name->m_strText.empty());
    Input("姓名")->SetText(U8("丁"));
    Input("部门")->SetText(U8("人事"));
    m_commands->OnRecordCommand(ID_RECORD_SAVE);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"员工\""), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"员工\" WHERE \"姓名\" = '丁' AND \"部门\" = '人事'"),
              1);
    // Three rows were loaded, so the saved one is the fourth: count 4, index 3, and its recordset
    // offset is 3 as well.
    EXPECT_EQ(Source(0).m_nRecordCount, 4);
    EXPECT_EQ(Source(0).m_nCurrentIndex, 3);
    ASSERT_EQ(Source(0).m_arrPositions.GetSize(), 4);
    EXPECT_EQ(Source(0).m_arrPositions[3], 3u);
    EXPECT_EQ(name->m_strText, U8("丁"));
    EXPECT_FALSE(m_commands->IsNewRecordPending());
}

TEST_P(RecordSavingOnEngines, ANewRecordAfterAQueryTakesItsOwnRow) {
    CDynamicText* name = AddText("姓名");
    Enter();
    // As a query leaves it: the first and the third row ticked.
    m_sources->CloseDataSource(0);
    ASSERT_TRUE(m_sources->OpenRecordset(0, FALSE));
    SDataBase& source = Source(0);
    // The positions list maps a record index to a recordset offset. With {0, 2}, index 1 means the
    // row at offset 2, so moving to the last record shows 丙.
    for (std::uint32_t offset : {0u, 2u})
        source.m_arrPositions.Add(offset);
    source.m_nRecordCount = 2;
    source.m_nCurrentIndex = 0;
    m_sources->OnMoveRecord(ID_RECORD_LAST);
    ASSERT_EQ(name->m_strText, U8("丙"));

    m_commands->OnRecordCommand(ID_RECORD_ADD);
    Input("姓名")->SetText(U8("丁"));
    m_commands->OnRecordCommand(ID_RECORD_SAVE);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"员工\""), 4);
    // The row that was current when the command was given must survive; an update in place of an
    // insert would have turned 丙 into 丁.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"员工\" WHERE \"姓名\" = '丙'"), 1);
    // The list grows from {0, 2} to {0, 2, 3}. Index and offset differ for the new row: index 2
    // taken as an offset would lead to 丙 instead.
    ASSERT_EQ(source.m_arrPositions.GetSize(), 3);
    EXPECT_EQ(source.m_arrPositions[2], 3u) << "the new row's own offset";
    EXPECT_EQ(source.m_nCurrentIndex, 2);
    m_sources->OnMoveRecord(ID_RECORD_FIRST);
    m_sources->OnMoveRecord(ID_RECORD_LAST);
    EXPECT_EQ(name->m_strText, U8("丁"));
    m_sources->OnMoveRecord(ID_RECORD_PREV);
    EXPECT_EQ(name->m_strText, U8("丙"));
}

TEST_P(RecordSavingOnEngines, ANewPhotoOfAPhotoTableGoesIntoANewRow) {
    const CDialect& dialect = m_doc->m_dbInfo.GetConnectionPrt()->Dialect();
    const CString photos = dialect.TableName(U8("照片表"));
    Run((U8("CREATE TABLE ") + photos + " (" +
         dialect.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
         dialect.ColumnDefinition(U8("照片"), ColumnKind::LongBinary) + ")")
            .utf8_string()
            .c_str());
    // These rows hold NULL, so after the save the count of non-NULL photos finds just the new one,
    // and 1 proves that no older row was filled.
    for (int i = 0; i < 3; ++i)
        Run((U8("INSERT INTO ") + photos + " (" + dialect.QuoteIdentifier(U8("照片")) +
             ") VALUES (NULL)")
                .utf8_string()
                .c_str());
    AddText("姓名");
    CDynamicImage* photo = AddImage("照片", PhotoStorageColumn, "照片表");
    Enter();
    ASSERT_EQ(m_sources->GetSize(), 2);
    ASSERT_TRUE(m_sources->AreAllSourcesOpen());

    m_commands->OnRecordCommand(ID_RECORD_ADD);
    Input("姓名")->SetText(U8("丁"));
    photo->LoadImageFile(CString::FromUTF8(WritePicture(m_data, "new.png", RGB(10, 200, 10))));
    m_commands->OnRecordCommand(ID_RECORD_SAVE);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"员工\""), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"照片表\""), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"照片表\" WHERE \"照片\" IS NOT NULL"), 1);
    EXPECT_EQ(Source(1).m_nRecordCount, 4);
    EXPECT_EQ(Source(1).m_nCurrentIndex, 3);
}

TEST_P(RecordSavingOnEngines, TheCountQueryRunsWithoutTheOrdering) {
    AddText("姓名");
    Enter();
    m_sources->CloseAllRecordsets();
    // The statement keeps its ordering after the recordsets are closed. PostgreSQL refuses a plain
    // COUNT(*) ordered by an ungrouped column, so the count has to leave that part out.
    ASSERT_NE(Source(0).m_strSQL.find(U8(" order by ")), CString::npos);
    EXPECT_EQ(m_sources->CountRecords(m_doc->m_dbInfo.GetConnectionPrt(), 0), 3);
}

}  // namespace
