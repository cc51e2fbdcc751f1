// The record commands of card production on real SQLite files: the checks before a
// save, what a save writes where, adding and deleting, and a read-only database.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "app/res/Resource.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "tests/app/production/ProductionFixture.h"
#include "tests/common/database/DatabaseFixture.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// The declared lengths 10 and 8 and the NOT NULL marks are what the checks before a save are
// tested against, so changing them changes the expected messages. The date and the memo are there
// for their special inputs.
const char* const kStaffTable =
    "CREATE TABLE 员工 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 姓名 VARCHAR(10) NOT NULL, "
    "部门 VARCHAR(20), 工号 VARCHAR(8) NOT NULL DEFAULT '0', 生日 DATETIME, 备注 TEXT, "
    "照片名 VARCHAR(40))";
// The rows get the IDs 1 to 3 in this order, which the tests use in their queries. Only the second
// holder lacks a birthday and only the first has a memo.
const char* const kThreeHolders =
    "INSERT INTO 员工 (姓名, 部门, 工号, 生日, 备注, 照片名) VALUES "
    "('甲', '财务', '001', '1990-03-05', '甲的备注', 'p1'), "
    "('乙', '人事', '002', NULL, NULL, 'p2'), "
    "('丙', '后勤', '003', '1985-07-01', NULL, 'p3')";

class RecordCommandsTest : public CProductionTest {
protected:
    void Command(int id) { m_commands->OnRecordCommand(id); }
    // Empty when no message has been shown yet.
    CString LastMessage() const {
        const auto shown = m_prompts.Messages();
        return shown.empty() ? CString() : shown.back();
    }
    // A new record with the two columns that must not be empty.
    void AddHolder(const char* name, const char* number) {
        // Adding comes first so that the texts go into the new record and not over the current
        // one. The record stays pending until the test saves it.
        Command(ID_RECORD_ADD);
        Input("姓名")->SetText(U8(name));
        Input("工号")->SetText(U8(number));
    }
};

// Nine columns give eight inputs. The key, CardID, the print mark and the picture column get none,
// the name gets only its bound one, and the file name, the stripe and the chip columns get two
// each.
TEST_F(RecordCommandsTest, InputsCoverTheShownColumnsAndTheOrdinaryOthers) {
    MakeAndConnect(
        {"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, CardID TEXT, 打印标识 INTEGER, "
         "姓名 VARCHAR(10), 照片名 VARCHAR(40), 卡号 VARCHAR(20), 芯片 VARCHAR(20), "
         "部门 VARCHAR(20), 照片 BLOB)"});
    Bind("员工");
    AddText("姓名");
    AddImage("照片名", PhotoStorageFileName);
    AddImage("照片", PhotoStorageColumn);
    m_doc->m_magnet.m_tracks[0] = {U8("卡号"), 1};
    // With the fixed text switched off, the chip's text is taken as the name of a column, which is
    // why that column gets a bound input.
    m_doc->m_icCard.m_bFixedText = 0;
    m_doc->m_icCard.m_strText = U8("芯片");
    Enter();
    struct Expected {
        const char* column;
        bool bound;
    };
    // Bound inputs first; a photo's file name, the stripe and the chip get a plain one too.
    const Expected expected[] = {
        {"姓名", true},    {"照片名", true}, {"卡号", true},  {"芯片", true},
        {"照片名", false}, {"卡号", false},  {"芯片", false}, {"部门", false},
    };
    ASSERT_EQ(m_inputs.GetSize(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < m_inputs.GetSize(); ++i) {
        SCOPED_TRACE(expected[i].column);
        EXPECT_EQ(m_inputs.GetColumn(i), U8(expected[i].column));
        // A plain input has no object behind it; that is how the two kinds are told apart here.
        EXPECT_EQ(m_inputs.GetAt(i)->m_pObject != nullptr, expected[i].bound);
    }
}

// Lengths count characters, not bytes: the eleven Chinese characters are reported as 11 against a
// limit of 10. The name is a bound input and the number a plain one, so both kinds go through the
// checks.
TEST_F(RecordCommandsTest, ASaveStopsAtTheFirstInputThatDoesNotFit) {
    MakeAndConnect({kStaffTable, kThreeHolders});
    Bind("员工");
    AddText("姓名");
    struct Case {
        const char* column;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"姓名", "一二三四五六七八九十壹", "字段姓名的最大长度为10,但输入的长度为11"},
        {"姓名", "", "字段姓名不能为空"},
        {"工号", "", "字段工号不能为空"},
        {"工号", "123456789", "字段工号的最大长度为8,但输入的长度为9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + std::string(" = ") + c.text);
        // Building the inputs anew drops the text the previous case left behind, so each case has
        // a single wrong input.
        Enter();
        ASSERT_NE(Input(c.column), nullptr);
        Input(c.column)->SetText(U8(c.text));
        Command(ID_RECORD_SAVE);
        EXPECT_EQ(LastMessage(), U8(c.message));
        // Neither column may have changed, whichever input was refused: the checks come before
        // anything is written.
        EXPECT_EQ(Text("SELECT 姓名 FROM 员工 WHERE ID = 1"), U8("甲"));
        EXPECT_EQ(Text("SELECT 工号 FROM 员工 WHERE ID = 1"), U8("001"));
        EXPECT_EQ(Source(0).m_nRecordCount, 3);
    }
}

TEST_F(RecordCommandsTest, ASavedRecordWritesTheChangedPlainInputsAndEveryBoundOne) {
    MakeAndConnect({kStaffTable, kThreeHolders});
    Bind("员工");
    AddText("姓名");
    Enter();
    // The row is changed behind the inputs, which still hold the values read by Enter. The save
    // puts the name back, as a bound input is written whether changed or not, but leaves the
    // department alone, as its plain input was not touched.
    Run("UPDATE 员工 SET 姓名 = '外改', 部门 = '外改' WHERE ID = 1");
    Input("工号")->SetText(U8("009"));
    Command(ID_RECORD_SAVE);
    EXPECT_EQ(Text("SELECT 姓名 FROM 员工 WHERE ID = 1"), U8("甲")) << "bound inputs are written";
    EXPECT_EQ(Text("SELECT 部门 FROM 员工 WHERE ID = 1"), U8("外改")) << "unchanged plain input";
    EXPECT_EQ(Text("SELECT 工号 FROM 员工 WHERE ID = 1"), U8("009"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 3);
}

TEST_F(RecordCommandsTest, ANullDateStaysNullAndANewRecordHasNoDate) {
    MakeAndConnect({kStaffTable, kThreeHolders});
    Bind("员工");
    AddText("姓名");
    Enter();
    ASSERT_EQ(Input("生日")->GetKind(), InputKindPicker);
    EXPECT_TRUE(Input("生日")->GetDate().has_value());
    // The second holder has no birthday, so the picker must lose the date it showed for the first.
    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    EXPECT_FALSE(Input("生日")->GetDate().has_value()) << "the first record's date is not shown";
    Input("部门")->SetText(U8("人事二"));
    Command(ID_RECORD_SAVE);
    EXPECT_TRUE(Null("SELECT 生日 FROM 员工 WHERE ID = 2"));
    EXPECT_EQ(Text("SELECT 部门 FROM 员工 WHERE ID = 2"), U8("人事二"));

    // The new record is added while the holder without a date is current, and is saved without one
    // having been set.
    AddHolder("丁", "004");
    EXPECT_FALSE(Input("生日")->GetDate().has_value());
    Command(ID_RECORD_SAVE);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 4);
    EXPECT_TRUE(Null("SELECT 生日 FROM 员工 WHERE 姓名 = '丁'"));

    // A date the operator sets is written.
    Input("生日")->SetDate(Input("生日")->GetDate().value_or(33000.0));
    Command(ID_RECORD_SAVE);
    EXPECT_FALSE(Null("SELECT 生日 FROM 员工 WHERE 姓名 = '丁'"));
}

// The image has a table of its own, so there are two sources whose records belong together by
// position. A new holder has to add one row to each, or the photos would no longer line up with
// the holders.
TEST_F(RecordCommandsTest, APhotoTableImagesNewPhotoGoesIntoANewRow) {
    MakeAndConnect({kStaffTable, kThreeHolders,
                    "CREATE TABLE 照片表 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 照片 BLOB)",
                    "INSERT INTO 照片表 (照片) VALUES (NULL), (NULL), (NULL)"});
    Bind("员工");
    AddText("姓名");
    CDynamicImage* photo = AddImage("照片", PhotoStorageColumn, "照片表");
    Enter();
    ASSERT_EQ(m_sources->GetSize(), 2);
    // Leaving from the middle shows that the new rows go to the end whatever record was current.
    m_sources->OnMoveRecord(ID_RECORD_NEXT);

    AddHolder("丁", "004");
    photo->LoadImageFile(CString::FromUTF8(WritePicture(m_data, "new.png", RGB(200, 10, 10))));
    Command(ID_RECORD_SAVE);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 照片表"), 4) << "one new row for the new photo";
    // One photo in all, and in row 4: the three rows that were there before keep their NULL.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 照片表 WHERE 照片 IS NOT NULL"), 1);
    EXPECT_FALSE(Null("SELECT 照片 FROM 照片表 WHERE ID = 4"));
    // Both sources must end on the new record: four records, the zero-based index 3, and a fourth
    // position that points at row 3.
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Source(s).m_nRecordCount, 4);
        EXPECT_EQ(Source(s).m_nCurrentIndex, 3);
        ASSERT_EQ(Source(s).m_arrPositions.GetSize(), 4);
        EXPECT_EQ(Source(s).m_arrPositions[3], 3u);
    }
    EXPECT_FALSE(m_commands->IsNewRecordPending());
}

// The image keeps one file name per record. The new record is begun at index 1 and becomes the
// fourth, so its name belongs in slot 3; slot 2 is the third holder's and must not receive it.
TEST_F(RecordCommandsTest, APendingFileNamePhotoTakesTheNewRecordsSlot) {
    MakeAndConnect({kStaffTable, kThreeHolders});
    Bind("员工");
    AddText("姓名");
    CDynamicImage* photo = AddImage("照片名", PhotoStorageFileName);
    Enter();
    m_sources->OnMoveRecord(ID_RECORD_NEXT);  // a record in the middle
    AddHolder("丁", "004");
    Input("照片名")->SetText(U8("p4"));
    Command(ID_RECORD_SAVE);

    EXPECT_EQ(Text("SELECT 照片名 FROM 员工 WHERE 姓名 = '丁'"), U8("p4"));
    // Stops the test here if the list is too short, before slot 3 is read.
    ASSERT_GE(photo->m_arrValues.GetSize(), 4);
    EXPECT_EQ(photo->m_arrValues[3], U8("p4"));
    EXPECT_NE(photo->m_arrValues[2], U8("p4")) << "the next holder's slot keeps its photo";
}

// The CHECK rule is known only to the database, so the value passes the checks on length and
// emptiness and is refused when the row is written. The two rows inserted first have a NULL
// department, which a CHECK lets through.
TEST_F(RecordCommandsTest, ARowTheDatabaseRefusesLeavesTheNewRecordPendingAsTyped) {
    MakeAndConnect(
        {"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
         "姓名 VARCHAR(10) NOT NULL, 工号 VARCHAR(8) NOT NULL DEFAULT '0', "
         "部门 VARCHAR(20) CHECK (部门 <> '禁止'))",
         "INSERT INTO 员工 (姓名, 工号) VALUES ('甲', '001'), ('乙', '002')"});
    Bind("员工");
    AddText("姓名");
    Enter();
    AddHolder("丙", "003");
    Input("部门")->SetText(U8("禁止"));
    Command(ID_RECORD_SAVE);
    // Only the start of the message is compared; what follows the line break is left open.
    EXPECT_EQ(LastMessage().find(U8("保存错误\n")), 0u) << LastMessage().utf8_string();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 2);
    EXPECT_EQ(Source(0).m_nRecordCount, 2);
    EXPECT_EQ(Source(0).m_arrPositions.GetSize(), 2);
    EXPECT_TRUE(m_commands->IsNewRecordPending());
    EXPECT_EQ(Input("姓名")->GetText(), U8("丙"));

    // The second save follows without another add, so it has to complete the same pending record:
    // the count goes from 2 to 3.
    Input("部门")->SetText(U8("后勤"));
    Command(ID_RECORD_SAVE);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工 WHERE 姓名 = '丙' AND 部门 = '后勤'"), 1);
    EXPECT_EQ(Text("SELECT 工号 FROM 员工 WHERE 姓名 = '丙'"), U8("003"))
        << "a plain input the refused save wrote is written again";
    EXPECT_FALSE(m_commands->IsNewRecordPending());
}

// With no record left the index is -1 and the positions are empty, and the inputs are cleared for
// a new record that is already pending.
TEST_F(RecordCommandsTest, DeletingTheOnlyRecordStartsANewOne) {
    MakeAndConnect({kStaffTable, "INSERT INTO 员工 (姓名, 工号) VALUES ('甲', '001')"});
    Bind("员工");
    AddText("姓名");
    Enter();
    ASSERT_EQ(Input("姓名")->GetText(), U8("甲"));
    m_prompts.AnswerMessage(IDYES);
    Command(ID_RECORD_DELETE);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 0);
    EXPECT_EQ(Source(0).m_nRecordCount, 0);
    EXPECT_EQ(Source(0).m_nCurrentIndex, -1);
    EXPECT_EQ(Source(0).m_arrPositions.GetSize(), 0);
    EXPECT_TRUE(m_commands->IsNewRecordPending());
    EXPECT_TRUE(Input("姓名")->GetText().empty());
}

TEST_F(RecordCommandsTest, DeletingARecordInTheMiddleShowsTheOneBefore) {
    MakeAndConnect({kStaffTable, kThreeHolders});
    Bind("员工");
    CDynamicText* name = AddText("姓名");
    Enter();
    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    // The answer is set before the command, because the question comes up while the command runs.
    m_prompts.AnswerMessage(IDNO);
    Command(ID_RECORD_DELETE);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工"), 3) << "No keeps the record";
    m_prompts.AnswerMessage(IDYES);
    Command(ID_RECORD_DELETE);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 员工 WHERE 姓名 = '乙'"), 0);
    EXPECT_EQ(Source(0).m_nRecordCount, 2);
    // Index 1 was deleted, so the view falls back to index 0. The next step must then reach the
    // third holder, who has moved up to index 1.
    EXPECT_EQ(Source(0).m_nCurrentIndex, 0);
    EXPECT_EQ(name->m_strText, U8("甲"));
    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    EXPECT_EQ(name->m_strText, U8("丙"));
    EXPECT_FALSE(m_commands->IsNewRecordPending());
}

// Bound inputs are otherwise written at every save; the memo's type makes it an exception.
TEST_F(RecordCommandsTest, AMemoShownByATextIsReadOnlyAndNeverWritten) {
    MakeAndConnect({kStaffTable, kThreeHolders});
    Bind("员工");
    AddText("姓名");
    AddText("备注");
    Enter();
    CInputCtrl* memo = Input("备注");
    ASSERT_NE(memo, nullptr);
    const int column = memo->GetFieldIndex();
    // Checks the premise first: the column must come back from the database as one of the
    // unwritten types, or the rest would prove nothing.
    ASSERT_TRUE(CInputCtrl::IsUnwrittenType(m_doc->m_boundTable.GetFiledType(column)))
        << "type " << int(m_doc->m_boundTable.GetFiledType(column));
    EXPECT_TRUE(memo->IsReadOnly());
    EXPECT_EQ(memo->GetText(), U8("甲的备注")) << "shown whole, not cut to two characters";
    // Setting the text from code works around the read-only window, so it is the save itself that
    // has to skip the column.
    memo->SetText(U8("改"));
    Command(ID_RECORD_SAVE);
    EXPECT_EQ(Text("SELECT 备注 FROM 员工 WHERE ID = 1"), U8("甲的备注"));
}

TEST_F(RecordCommandsTest, AGenuineAccessFileIsRefusedForEditing) {
    const std::string copy = m_data.File("nwind.mdb");
    std::filesystem::copy_file(std::string(VELLINO_FIXTURES_DIR) + "/access/nwind.mdb", copy);
    // The bytes are kept to show at the end that neither connecting nor the refused commands
    // changed the file.
    const std::string before = ReadFileBytes(copy);
    ConnectTo(JetString(copy));
    Bind("Employees");
    AddText("LastName");
    Enter();
    ASSERT_TRUE(m_sources->HasRecords());
    for (int id : {ID_RECORD_ADD, ID_RECORD_SAVE, ID_RECORD_DELETE}) {
        // All three commands give the same message, so the count is compared too; otherwise the
        // text left by an earlier command would pass for a new one.
        const std::size_t shown = m_prompts.Messages().size();
        Command(id);
        ASSERT_EQ(m_prompts.Messages().size(), shown + 1) << id;
        EXPECT_EQ(LastMessage(), U8("当前数据库为只读的,无法更新或者没有数据库")) << id;
        EXPECT_FALSE(m_commands->IsNewRecordPending()) << id;
    }
    EXPECT_TRUE(ReadFileBytes(copy) == before);
}

// The same file serves all the cases. The new record of the first case is never saved, so the
// table is still empty for the next ones.
TEST_F(RecordCommandsTest, AnEmptyTableStartsWithANewRecordUnlessTheDatabaseIsReadOnly) {
    m_file = m_data.File("empty.mdb");
    MakeDatabase(m_file, {kStaffTable});
    struct Case {
        const char* name;
        ConnectModeEnum mode;
        int kind;
        bool pending;
        const char* message;
    };
    const Case cases[] = {
        {"writable", adModeUnknown, DbKindAccess, true, nullptr},
        {"read-only", adModeRead, DbKindAccess, false, "当前数据库为只读的,无法更新或者没有数据库"},
        {"workbook", adModeUnknown, DbKindExcel2007, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto connection = std::make_shared<Connection>();
        // The mode has to be set before the connection is opened, so the connection is made here
        // and attached instead of going through ConnectTo.
        connection->PutMode(c.mode);
        connection->Open(JetString(m_file));
        ASSERT_TRUE(m_doc->m_dbInfo.Attach(connection));
        // The workbook case is the same database file under another kind; it starts no record and,
        // unlike the read-only case, says nothing.
        m_doc->m_dbInfo.m_nDbKind = c.kind;
        m_doc->m_strConnect = JetString(m_file);
        Bind("员工");
        if (Side().size() < 4)
            AddText("姓名");
        Enter();
        // Counted after Enter, so that only messages from StartIfNoRecords are measured.
        const std::size_t shown = m_prompts.Messages().size();
        m_commands->StartIfNoRecords();
        EXPECT_EQ(bool(m_commands->IsNewRecordPending()), c.pending);
        EXPECT_EQ(m_prompts.Messages().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(LastMessage(), U8(c.message));
        }
    }
}

}  // namespace
