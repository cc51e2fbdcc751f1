// The record sources of card production on real SQLite files: which object shows a
// column, which sources the photo tables make, how records are ordered, counted and
// stepped through.

#include <gtest/gtest.h>

#include "app/res/Resource.h"
#include "objects/DynamicBarCode.h"
#include "platform/data/Recordset.h"
#include "tests/app/production/ProductionFixture.h"

namespace {

class RecordSourcesTest : public CProductionTest {};

// Fills the document with competing objects and asks for each column in turn. No database is
// connected, since the lookup works on the document's objects alone.
TEST_F(RecordSourcesTest, FindObjectByFieldFollowsTheSearchOrder) {
    CDynamicImage* sameSideImage = AddImage("照片", PhotoStorageColumn);
    CDynamicText* sameSideText = AddText("照片");
    CDynamicImage* frontImage = AddImage("签名", PhotoStorageColumn);
    AddText("签名", true);
    CDynamicImage* fileNameImage = AddImage("照片名", PhotoStorageFileName);
    // These three columns get a text object each, yet the table below expects no object for them:
    // the lookup passes them over even when something is bound to them.
    AddText("ID");
    AddText("CardID");
    AddText("打印标识");
    auto* code = static_cast<CDynamicBarCode*>(Add(CardObjectDynamicBarCode));
    code->m_strFieldName = U8("条码");
    // The second value tells a column name (1) from fixed text (0), so track 1 can be found by its
    // text and track 2 cannot.
    m_doc->m_magnet.m_tracks[1] = {U8("卡号"), 1};
    m_doc->m_magnet.m_tracks[2] = {U8("部门"), 0};
    // The chip's text counts as a column name only while m_bFixedText is 0.
    m_doc->m_icCard.m_bFixedText = 0;
    m_doc->m_icCard.m_strText = U8("芯片");

    struct Case {
        const char* column;
        CBaseObject* object;
        int shownAsText, isImage;
    };
    const Case cases[] = {
        {"照片", sameSideText, 1, 0},     // a text of the image's side wins
        {"签名", frontImage, 0, 1},       // a text on the other side does not
        {"照片名", fileNameImage, 1, 1},  // a file name is shown as text
        {"条码", code, 1, 0},
        {"ID", nullptr, 0, 0},
        {"CardID", nullptr, 0, 0},
        {"打印标识", nullptr, 0, 0},
        {"卡号", &m_doc->m_magnet, 1, 0},
        {"部门", nullptr, 0, 0},  // a fixed track text is no column
        {"芯片", &m_doc->m_icCard, 1, 0},
        {"无此列", nullptr, 0, 0},
    };
    CRecordSources sources(*m_doc, m_inputs);
    for (const Case& c : cases) {
        // Both start at -1, a value no case expects, so the lookup has to write both flags even
        // when it finds nothing.
        int shownAsText = -1, isImage = -1;
        EXPECT_EQ(sources.FindObjectByField(U8(c.column), &shownAsText, &isImage), c.object)
            << c.column;
        EXPECT_EQ(shownAsText, c.shownAsText) << c.column;
        EXPECT_EQ(isImage, c.isImage) << c.column;
    }
    EXPECT_NE(sameSideImage, nullptr);
}

// Five objects end up in three sources: the bound table comes first, then one source for each
// further photo table in the order the objects name them.
TEST_F(RecordSourcesTest, ImagesSharingAPhotoTableShareOneSource) {
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT, 照片 BLOB)",
                    "CREATE TABLE 照片表 (ID INTEGER PRIMARY KEY, 照片 BLOB)",
                    "CREATE TABLE 签名表 (ID INTEGER PRIMARY KEY, 签名 BLOB)"});
    Bind("员工");
    CDynamicText* name = AddText("姓名");
    CDynamicImage* first = AddImage("照片", PhotoStorageColumn, "照片表");
    // This image's photo table is the bound table itself, so it joins the text in the first source
    // and makes none of its own.
    CDynamicImage* onBound = AddImage("照片", PhotoStorageColumn, "员工");
    CDynamicImage* signature = AddImage("签名", PhotoStorageColumn, "签名表");
    // The last argument puts this image on the other side of the card; the source is still shared,
    // because the table decides and not the side.
    CDynamicImage* second = AddImage("照片", PhotoStorageColumn, "照片表", true);
    Enter();

    ASSERT_EQ(m_sources->GetSize(), 3);
    struct Expected {
        const char* table;
        int kind;
        std::vector<CBaseObject*> objects;
    };
    const Expected expected[] = {
        {"员工", RecordSourceBoundTable, {name, onBound}},
        {"照片表", RecordSourcePhotoTable, {first, second}},
        {"签名表", RecordSourcePhotoTable, {signature}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].table);
        EXPECT_EQ(Source(i).m_strTableName, U8(expected[i].table));
        EXPECT_EQ(Source(i).m_nKind, expected[i].kind);
        std::vector<CBaseObject*> held;
        // The array holds untyped pointers. Casting them back and comparing whole vectors checks
        // the order of the objects as well as their membership.
        for (void* item : Source(i).m_arrObjects)
            held.push_back(static_cast<CBaseObject*>(item));
        EXPECT_EQ(held, expected[i].objects);
    }
    EXPECT_TRUE(m_sources->m_bPhotoImport);
}

TEST_F(RecordSourcesTest, AKeyColumnInAnyCaseOrdersTheRecords) {
    // The rows go in as 3, 1, 2 and no key is declared, so the storage order differs from the ID
    // order. The first name then shows whether the records were sorted: 甲 if they were, 丙 if they
    // came as inserted.
    MakeAndConnect({"CREATE TABLE 小写 (id INTEGER, 姓名 TEXT)",
                    "INSERT INTO 小写 VALUES (3, '丙'), (1, '甲'), (2, '乙')",
                    "CREATE TABLE 大写 (ID INTEGER, 姓名 TEXT)",
                    "INSERT INTO 大写 VALUES (3, '丙'), (1, '甲'), (2, '乙')",
                    "CREATE TABLE 无键 (编号 INTEGER, 姓名 TEXT)",
                    "INSERT INTO 无键 VALUES (3, '丙'), (1, '甲'), (2, '乙')"});
    CDynamicText* name = AddText("姓名");
    struct Case {
        const char* table;
        const char* first;
        bool ordered;
    };
    const Case cases[] = {{"小写", "甲", true}, {"大写", "甲", true}, {"无键", "丙", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Bind(c.table);
        // Each table gets its own sources object, built after Bind so that it sees the new table.
        // Its recordsets are closed at the end of the round, before the next table is bound.
        CRecordSources sources(*m_doc, m_inputs);
        sources.BuildSources();
        sources.OpenDataSources();
        ASSERT_EQ(sources.GetSize(), 1);
        EXPECT_EQ(sources.GetAt(0)->m_nRecordCount, 3);
        EXPECT_EQ(name->m_strText, U8(c.first));
        // The statement is lowered before the search, so the check holds whichever case the
        // ordering is written in.
        EXPECT_EQ(sources.GetAt(0)->m_strSQL.Lower().find(U8(" order by ")) != CString::npos,
                  c.ordered);
        sources.CloseAllRecordsets();
    }
}

TEST_F(RecordSourcesTest, NextAfterAQueryMovesToTheNextTickedRow) {
    // The recursive query counts i from 0 to 11 and stores it both as the ID and in the name. In
    // ID order the row at offset k is therefore called "nk", and the name shown tells which offset
    // was loaded.
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)",
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
                    "INSERT INTO 员工 SELECT i, 'n' || i FROM n"});
    Bind("员工");
    CDynamicText* name = AddText("姓名");
    Enter();
    SDataBase& source = Source(0);
    ASSERT_EQ(source.m_nRecordCount, 12);
    // As a query leaves it: reopened on the rows at offsets 2, 5 and 9.
    m_sources->CloseDataSource(0);
    ASSERT_TRUE(m_sources->OpenRecordset(0, FALSE));
    for (std::uint32_t offset : {2u, 5u, 9u})
        source.m_arrPositions.Add(offset);
    // From here the count is that of the ticked rows and no longer the 12 of the table, and the
    // index runs from 0 to 2 through the positions list.
    source.m_nRecordCount = 3;
    source.m_nCurrentIndex = 0;
    // Setting the index loads nothing; the move does. Index 0 leads to offset 2, hence "n2".
    m_sources->OnMoveRecord(ID_RECORD_FIRST);
    EXPECT_EQ(name->m_strText, U8("n2"));

    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    EXPECT_EQ(source.m_nCurrentIndex, 1);
    // One step takes the index from 0 to 1 and the recordset from offset 2 to 5. A step by one row
    // would have stopped at 3.
    EXPECT_EQ(source.m_pRecordset->GetAbsolutePosition(), 5);
    EXPECT_EQ(name->m_strText, U8("n5"));
    m_sources->OnMoveRecord(ID_RECORD_LAST);
    EXPECT_EQ(source.m_pRecordset->GetAbsolutePosition(), 9);
    EXPECT_FALSE(m_sources->CanMoveNext());
}

// The bound table has 7 rows and the photo table 12. The sources move together, so the shorter one
// sets the limit for both.
TEST_F(RecordSourcesTest, SourcesOfDifferentLengthsStopAtTheShortest) {
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)",
                    "CREATE TABLE 照片表 (ID INTEGER PRIMARY KEY, 照片 BLOB)",
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 7) "
                    "INSERT INTO 员工 SELECT i, 'n' || i FROM n",
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                    "INSERT INTO 照片表 SELECT i, NULL FROM n"});
    Bind("员工");
    AddText("姓名");
    AddImage("照片", PhotoStorageColumn, "照片表");
    Enter();
    ASSERT_EQ(m_sources->GetSize(), 2);
    EXPECT_EQ(Source(0).m_nRecordCount, 7);
    EXPECT_EQ(Source(1).m_nRecordCount, 12);
    // Twenty steps are more than either table has rows, so the moves past the end are tried too.
    // Both indexes must stay at 6, the last of the 7 rows.
    for (int i = 0; i < 20; ++i)
        m_sources->OnMoveRecord(ID_RECORD_NEXT);
    EXPECT_EQ(Source(0).m_nCurrentIndex, 6);
    EXPECT_EQ(Source(1).m_nCurrentIndex, 6);
    EXPECT_FALSE(m_sources->IsMoveEnabled(ID_RECORD_NEXT, FALSE));
    EXPECT_TRUE(m_sources->IsMoveEnabled(ID_RECORD_PREV, FALSE));
    // The second argument stands for a pending new record. It alone turns off the move back that
    // was allowed one line above.
    EXPECT_FALSE(m_sources->IsMoveEnabled(ID_RECORD_PREV, TRUE)) << "a new record is pending";
    m_sources->OnMoveRecord(ID_RECORD_FIRST);
    EXPECT_EQ(Source(1).m_nCurrentIndex, 0);
    EXPECT_FALSE(m_sources->CanMovePrev());
}

TEST_F(RecordSourcesTest, AFailedOpenIsShownAndStopsNavigation) {
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)",
                    "INSERT INTO 员工 VALUES (1, '甲'), (2, '乙')"});
    Bind("员工");
    CDynamicText* name = AddText("姓名");
    Enter();
    ASSERT_TRUE(m_sources->AreAllSourcesOpen());
    // The table vanishes while the document still names it, so building the sources goes well and
    // only the reopening fails.
    Run("DROP TABLE 员工");
    const std::size_t before = m_prompts.Messages().size();
    m_sources->OpenDataSources();

    const std::vector<CString> shown = m_prompts.Messages();
    ASSERT_EQ(shown.size(), before + 1);
    // A result of 0 means the message starts with this text; what follows depends on the engine's
    // own error and is left open.
    EXPECT_EQ(shown.back().find(U8("无法打开记录\n错误:\n")), 0u) << shown.back().utf8_string();
    EXPECT_FALSE(m_sources->AreAllSourcesOpen());
    // A source that failed to open reads as empty, with count 0 and index -1, and that turns all
    // four moves off.
    EXPECT_EQ(Source(0).m_nRecordCount, 0);
    EXPECT_EQ(Source(0).m_nCurrentIndex, -1);
    for (int id : {ID_RECORD_FIRST, ID_RECORD_PREV, ID_RECORD_NEXT, ID_RECORD_LAST})
        EXPECT_FALSE(m_sources->IsMoveEnabled(id, FALSE)) << id;
    // The command is sent although it is disabled, to show that the move itself also refuses a
    // closed source.
    m_sources->OnMoveRecord(ID_RECORD_LAST);
    EXPECT_EQ(name->ValueCount(), 0) << "nothing is loaded from a closed source";
}

// The statement is replaced by hand before each count, so the ordering is tried as the program
// writes it, in small and capital letters, and missing altogether.
TEST_F(RecordSourcesTest, TheCountQueryLeavesTheOrderingOut) {
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)",
                    "INSERT INTO 员工 VALUES (1, '甲'), (2, '乙'), (3, '丙')"});
    Bind("员工");
    AddText("姓名");
    Enter();
    m_sources->CloseAllRecordsets();
    SDataBase& source = Source(0);
    const CString select = m_sources->SelectStatement(source);
    ASSERT_NE(select.find(U8(" order by ")), CString::npos);
    struct Case {
        CString sql;
        int count;
    };
    // The WHERE part must survive when the ordering is cut off: of the IDs 1, 2 and 3, "ID > 1"
    // leaves two and "ID > 2" leaves one. Counting the whole table would give 3 each time.
    const Case cases[] = {
        {select, 3},
        {U8("SELECT * FROM \"员工\" WHERE ID > 1 order by \"ID\" asc"), 2},
        {U8("SELECT * FROM \"员工\" WHERE ID > 2 ORDER BY \"ID\" DESC"), 1},
        {U8("SELECT * FROM \"员工\""), 3},
    };
    for (const Case& c : cases) {
        source.m_strSQL = c.sql;
        EXPECT_EQ(m_sources->CountRecords(m_doc->m_dbInfo.GetConnectionPrt(), 0), c.count)
            << c.sql.utf8_string();
    }
}

TEST_F(RecordSourcesTest, StripeAndChipTakeTheBoundTablesRowOnly) {
    // Both tables have a column 卡号, with B1 in the bound table and P1 in the photo table, so the
    // value loaded tells which row it came from.
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 卡号 TEXT)",
                    "INSERT INTO 员工 VALUES (1, 'B1')",
                    "CREATE TABLE 照片表 (ID INTEGER PRIMARY KEY, 卡号 TEXT, 照片 BLOB)",
                    "INSERT INTO 照片表 VALUES (1, 'P1', NULL)"});
    Bind("员工");
    // The image is there only to bring the photo table in as a second source.
    AddImage("照片", PhotoStorageColumn, "照片表");
    m_doc->m_magnet.m_tracks[0] = {U8("卡号"), 1};
    m_doc->m_icCard.m_bEnabled = 1;
    m_doc->m_icCard.m_bFixedText = 0;
    m_doc->m_icCard.m_strText = U8("卡号");
    Enter();
    ASSERT_EQ(m_sources->GetSize(), 2);
    // The number of records is asserted before the first value is read, so a load that brought
    // nothing ends the test instead of reading past the end.
    ASSERT_GE(m_doc->m_magnet.m_nRecords, 1);
    EXPECT_EQ(m_doc->m_magnet.m_arrValues[0][0], U8("B1"));
    ASSERT_GE(m_doc->m_icCard.m_arrValues.GetSize(), 1);
    EXPECT_EQ(m_doc->m_icCard.m_arrValues[0], U8("B1"));
}

}  // namespace
