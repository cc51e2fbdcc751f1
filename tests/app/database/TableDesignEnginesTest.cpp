// Creating and rebuilding tables on the real engines: the reserved columns work as the
// system needs them, a rebuild keeps the column types, and a rebuild that fails at any
// step leaves the table and its rows where the engine's table changes are transactional.

#include "app/database/TableDesign.h"
#include "common/database/TableInfo.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "tests/app/database/DatabaseEngines.h"

namespace {

// The tests use CTableDesign in two modes: mode 1 creates a table from the given fields, mode 0
// reads an existing one with LoadTable and rebuilds it with Create. In mode 0 LoadTable comes
// first, since it fills the field list that a test then changes or rebuilds from. Results are read
// back from the database through Columns, CountRows and CTableInfo instead of being taken from the
// design's own list. Statements are put together from the dialect's quoting and column
// definitions, so one test body serves every engine.
const CString kPrintMark = CString::FromUTF8("打印标识");

}  // namespace

TEST_P(DatabaseDialogsOnEngines, CreatedTableNumbersItsRowsAndMarksThemUnprinted) {
    // Holds one field of each type index. The last argument of Code makes it a fixed-length
    // string, which is checked at the end.
    CTableDesign design =
        Design(1, U8("员工"),
               {Field(U8("姓名"), FieldTypeString, 12), Field("Age", FieldTypeInteger),
                Field("Height", FieldTypeReal), Field(U8("照片"), FieldTypeImage),
                Field("Born", FieldTypeDate), Field("Code", FieldTypeString, 6, false)});
    ASSERT_EQ(design.Create(), CTableDesign::CreateResult::Created) << m_prompts.Messages().size();
    EXPECT_EQ(Columns(U8("员工")),
              (std::vector<CString>{"ID", "CardID", kPrintMark, U8("姓名"), "Age", "Height",
                                    U8("照片"), "Born", "Code"}));
    const CString table = Dialect().TableName(U8("员工"));
    for (const char* name : {"Ada", "Brendan"})
        m_db.GetConnectionPrt()->Execute(
            "INSERT INTO " + table + " (" + Dialect().QuoteIdentifier(U8("姓名")) + ") VALUES (?)",
            {_variant_t(CString(name))}, nullptr, adExecuteNoRecords);
    auto rs = m_db.GetConnectionPrt()->Execute("SELECT " + Dialect().QuoteIdentifier("ID") + ", " +
                                               Dialect().QuoteIdentifier(kPrintMark) + " FROM " +
                                               table + " ORDER BY 1");
    // The starting number is not assumed, only that the second row gets a higher one.
    const long first = rs->GetCollect(0L).ToLong();
    EXPECT_EQ(rs->GetCollect(1L).ToLong(), 0);
    rs->MoveNext();
    EXPECT_GT(rs->GetCollect(0L).ToLong(), first);
    EXPECT_EQ(rs->GetCollect(1L).ToLong(), 0);

    CTableInfo info;
    info.m_strName = U8("员工");
    info.m_pConnection = m_db.GetConnectionPrt();
    ASSERT_TRUE(info.Open(TRUE));
    // One entry per column in table order: the three reserved columns, then the six fields, which
    // puts Code at index 8.
    const BYTE expected[] = {FieldTypeInteger, FieldTypeString,  FieldTypeInteger,
                             FieldTypeString,  FieldTypeInteger, FieldTypeReal,
                             FieldTypeImage,   FieldTypeDate,    FieldTypeString};
    for (int i = 0; i < info.GetFiledCount(); ++i)
        EXPECT_EQ(FieldTypeFromAdo(info.GetFiledType(i)), expected[i]) << info.GetFiledName(i);
    EXPECT_FALSE(info.IsFiledCanWrite(0)) << "ID numbers itself";
    EXPECT_FALSE(info.IsFiledVar(8)) << "Code is fixed-length";
}

TEST_P(DatabaseDialogsOnEngines, RebuildKeepsDatesAndUnindexedTypesAndEmptiesTheTable) {
    const CDialect& d = Dialect();
    // Made without the reserved columns, so the rebuild has to add them as well as keep these
    // four.
    Run("CREATE TABLE " + d.TableName("Persons") + " (" +
        d.ColumnDefinition("Name", ColumnKind::VarChar, 20) + ", " +
        d.ColumnDefinition("Born", ColumnKind::DateTime) + ", " +
        d.ColumnDefinition("Active", ColumnKind::Boolean) + ", " +
        d.ColumnDefinition("Note", ColumnKind::LongText) + ")");
    // One row for the rebuild to lose, without which the count of 0 at the end would prove
    // nothing.
    Run("INSERT INTO " + d.TableName("Persons") + " (" + d.QuoteIdentifier("Name") +
        ") VALUES ('Ada')");
    CTableDesign design = Design(0, "Persons");
    ASSERT_TRUE(design.LoadTable());
    ASSERT_EQ(design.m_fields.size(), 4u);
    // The date entry has no type in the drop-down, which offers indexes 0 to 3 only.
    EXPECT_EQ(design.EntryValues(1).type, FieldTypeDate);
    // Active is Boolean, which has no type index. It must still come back as a Boolean, so the
    // rebuild cannot work from the index alone.
    EXPECT_EQ(design.m_fields[2].m_byType, kNoFieldType);
    ASSERT_EQ(design.Create(), CTableDesign::CreateResult::Created);
    EXPECT_EQ(Columns("Persons"),
              (std::vector<CString>{"ID", "CardID", kPrintMark, "Name", "Born", "Active", "Note"}));
    CTableInfo info;
    info.m_strName = "Persons";
    info.m_pConnection = m_db.GetConnectionPrt();
    ASSERT_TRUE(info.Open(TRUE));
    // The three reserved columns come first and shift the loaded ones: Name moves from 0 to 3,
    // Born from 1 to 4, Active from 2 to 5 and Note from 3 to 6.
    EXPECT_EQ(FieldTypeFromAdo(info.GetFiledType(4)), FieldTypeDate);
    EXPECT_EQ(info.GetFiledType(5), adBoolean);
    EXPECT_EQ(FieldTypeFromAdo(info.GetFiledType(6)), FieldTypeImage) << "long text";
    EXPECT_EQ(info.GetFiledLength(3), 20);
    // The operator was warned: the rows are gone.
    EXPECT_EQ(CountRows("Persons"), 0);
}

TEST_P(DatabaseDialogsOnEngines, FailedRebuildLeavesTheTableAndItsRows) {
    const CDialect& d = Dialect();
    const bool sqlite = d.Kind() == DialectKind::Sqlite;
    struct Case {
        const char* name;
        // Applied between LoadTable and Create, to make the rebuild fail at one particular step.
        std::function<void(CTableDesign&)> fault;
        const char* message;  // the start of the last message shown
    };
    // The first case fails on every engine, because Name is already in the loaded list. The second
    // depends on the engine, as each has its own way to fail later than that.
    const std::vector<Case> cases{
        {"the trial refuses a second column of one name",
         [](CTableDesign& t) { t.m_fields.push_back(Field("Name", FieldTypeInteger)); },
         "无法在该数据库创建表\n"},
        sqlite ?
               // A deferred reference to the old rows fails only at the commit, after the drop.
            Case{"the commit refuses the drop",
                 [this, &d](CTableDesign&) {
                     // SQLite enforces foreign keys only while this is on for the connection.
                     Run("PRAGMA foreign_keys=ON");
                     Run("CREATE TABLE " + d.TableName("Cards") + " (" +
                         d.QuoteIdentifier("Person") + " INTEGER REFERENCES " +
                         d.TableName("Persons") + "(" + d.QuoteIdentifier("ID") +
                         ") DEFERRABLE INITIALLY DEFERRED)");
                     // Refers to Ada, who as the first row has ID 1. The rebuilt table is empty,
                     // so the reference has no target when the transaction commits.
                     Run("INSERT INTO " + d.TableName("Cards") + " VALUES (1)");
                 },
                 "无法在该数据库创建表\n"}
               :
               // The engine cuts the name to 63 bytes in the trial and the final table alike.
            Case{"the engine cuts a long name",
                 [](CTableDesign& t) {
                     // PostgreSQL shortens the 70 letters to 63 without an error. Only a
                     // comparison of the resulting column names shows the loss, and the message
                     // reports it.
                     t.m_fields.push_back(Field(CString('n', 70), FieldTypeInteger));
                 },
                 "无法在该数据库创建表\n数据库没有保留字段名 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case and dropped at its end, so that one fault cannot reach the
        // next case.
        Run("CREATE TABLE " + d.TableName("Persons") + " (" +
            d.ColumnDefinition("ID", ColumnKind::AutoIncrementKey) + ", " +
            d.ColumnDefinition("Name", ColumnKind::VarChar, 20) + ")");
        for (const char* name : {"Ada", "Brendan"})
            Run("INSERT INTO " + d.TableName("Persons") + " (" + d.QuoteIdentifier("Name") +
                ") VALUES ('" + name + "')");
        CTableDesign design = Design(0, "Persons");
        ASSERT_TRUE(design.LoadTable());
        c.fault(design);
        EXPECT_EQ(design.Create(), CTableDesign::CreateResult::Failed);
        ASSERT_FALSE(m_prompts.Messages().empty());
        // Only the start is fixed here; what follows it may differ.
        EXPECT_TRUE(m_prompts.Messages().back().StartsWith(U8(c.message)))
            << m_prompts.Messages().back();
        // Without CardID and the print mark, which a rebuild adds, this is still the old table.
        EXPECT_EQ(Columns("Persons"), (std::vector<CString>{"ID", "Name"}));
        EXPECT_EQ(CountRows("Persons"), 2);
        // A failed rebuild must not leave this table behind, as the next case runs in the same
        // database.
        EXPECT_FALSE(HasTable("test12fff34"));
        // Cards goes first: its row still refers to Persons, and with foreign keys on, SQLite
        // would refuse to drop Persons before it.
        if (HasTable("Cards"))
            Run("DROP TABLE " + d.TableName("Cards"));
        Run("DROP TABLE " + d.TableName("Persons"));
    }
}

TEST_P(DatabaseDialogsOnEngines, DeletedFieldIsDroppedAtOnceAndAFailedOneStaysListed) {
    const CDialect& d = Dialect();
    Run("CREATE TABLE " + d.TableName("Persons") + " (" +
        d.ColumnDefinition("Name", ColumnKind::VarChar, 20) + ", " +
        d.ColumnDefinition("Age", ColumnKind::Integer) + ")");
    CTableDesign design = Design(0, "Persons");
    ASSERT_TRUE(design.LoadTable());
    // An index of -1, no selection, brings up a message and changes nothing.
    EXPECT_FALSE(design.DeleteField(-1));
    // No Create follows: the column Age must be gone from the database right after this call.
    EXPECT_TRUE(design.DeleteField(1));
    EXPECT_EQ(Columns("Persons"), std::vector<CString>{"Name"});
    // Listed but not in the table, so dropping it fails. Age has left the list, which makes this
    // entry index 1.
    design.m_fields.push_back(Field("Missing", FieldTypeInteger));
    EXPECT_FALSE(design.DeleteField(1));
    EXPECT_EQ(design.m_fields.size(), 2u);
    // One message for each failed call and none for the one that succeeded.
    EXPECT_EQ(m_prompts.Messages(),
              (std::vector<CString>{U8("请选择要删除的字段"), U8("无法删除该字段")}));
}

TEST_P(DatabaseDialogsOnEngines, UnreadableTableIsReportedWithItsName) {
    // For the empty name LoadTable returns false, shows one message and leaves the field list
    // empty.
    CTableDesign design = Design(0, "");
    EXPECT_FALSE(design.LoadTable());
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("无法读出表结构")});
    EXPECT_TRUE(design.m_fields.empty());
}
