// The table operations dialog's rules, the choice of the bound table and the SQL Server
// connection, on real database files.

#include <gtest/gtest.h>

#include "app/database/BandTableChoice.h"
#include "app/database/SqlConnect.h"
#include "app/database/TableDesign.h"
#include "app/database/TableOper.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/ConnectionString.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/common/database/DatabaseFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the table dialog's operations, the choice of the bound table and the SQL Server connection
// against SQLite files in a temporary folder. The fixture opens a database with the tables Persons
// and Visitors, binds Persons, and gives m_oper pointers to both objects, so a change made through
// m_oper shows in the shared m_db and m_bound. Questions are answered from a script: a test queues
// the answer before the call that asks, and the messages pile up in order for later checks.
class TableListTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = m_folder.File("cards.db");
        MakeDatabase(path, {"CREATE TABLE Persons (ID INTEGER PRIMARY KEY, Name VARCHAR(20))",
                            "INSERT INTO Persons (Name) VALUES ('Ada')",
                            "CREATE TABLE Visitors (Code CHAR(4))"});
        m_connect = JetString(path);
        ASSERT_TRUE(m_db.ConnecDB(m_connect));
        m_bound.m_strName = "Persons";
        m_bound.m_pConnection = m_db.GetConnectionPrt();
        ASSERT_TRUE(m_bound.Open(TRUE));
        m_oper.m_pDBInfo = &m_db;
        m_oper.m_pBoundTable = &m_bound;
        m_oper.m_strConnect = m_connect;
    }

    std::vector<CString> BoundColumns() const {
        std::vector<CString> names;
        for (int i = 0; i < m_bound.GetFiledCount(); ++i)
            names.push_back(m_bound.GetFiledName(i));
        return names;
    }

    // Members are destroyed in reverse order, so the folder outlives the connections into it, and
    // m_oper goes before the database and bound table it points to.
    CTempFolder m_folder;
    CString m_connect;
    CDBInfo m_db;
    CTableInfo m_bound;
    CTableOper m_oper;
    CScriptedPromptService m_prompts;
};

// Adds a field and runs OK, as the operator does in the table dialog.
CTableOper::DesignRunner AddFieldAndCreate(const CString& table, const CString& field) {
    // Captures by value: the runner keeps its own copies of both names, so it does not depend on
    // the temporaries passed in.
    return [=](CTableDesign& design) {
        // Mode 1 is a new table, which needs a name. Otherwise the existing columns are loaded
        // first and the new field joins them, which is why the ModifyTable calls pass an empty
        // name.
        if (design.m_nMode == 1)
            design.m_strTableName = table;
        else
            design.LoadTable();
        design.SaveField({field, FieldTypeInteger, 0, false});
        return design.Create() == CTableDesign::CreateResult::Created ? IDOK : IDCANCEL;
    };
}

}  // namespace

TEST(TableOperRefusal, InvalidAndReadOnlyDatabasesAreRefused) {
    CDBInfo none;
    CDBInfo access;
    ASSERT_TRUE(access.ConnecDB(CString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                VELLINO_FIXTURES_DIR + "/access/nwind.mdb"));
    CTempFolder folder;
    MakeDatabase(folder.File("w.db"), {});
    CDBInfo writable;
    ASSERT_TRUE(writable.ConnecDB(JetString(folder.File("w.db"))));
    struct Case {
        const char* name;
        CString connect;
        CDBInfo* db;
        const char* refusal;
    };
    // Each refused case lacks one thing: an empty string beside a live database, a string beside
    // an unconnected one, then a connected file that is read-only. An empty refusal means the
    // operations may go ahead.
    const Case cases[] = {
        {"no connection string", "", &writable, "请选择有效的数据库"},
        {"no connection", "x", &none, "请选择有效的数据库"},
        {"genuine Access file", access.GetConnectString(), &access,
         "该数据库为只读,不能进行表操作"},
        {"SQLite file", writable.GetConnectString(), &writable, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTableOper::Refusal(c.connect, c.db), U8(c.refusal)) << c.name;
}

TEST_F(TableListTest, NewTableIsListedAndRebuildingTheBoundTableRebindsIt) {
    EXPECT_EQ(m_oper.Load(), (std::vector<CString>{"Persons", "Visitors"}));
    EXPECT_EQ(m_oper.NewTable(AddFieldAndCreate(U8("访客"), "Age")), std::optional(U8("访客")));

    // The answer No must stop the rebuild before the runner's field reaches the table, so the
    // bound columns stay as they were.
    m_prompts.AnswerMessage(IDNO);
    m_oper.ModifyTable("Persons", AddFieldAndCreate("", "Age"));
    EXPECT_EQ(BoundColumns(), (std::vector<CString>{"ID", "Name"}));

    m_prompts.AnswerMessage(IDYES);
    m_oper.ModifyTable("Persons", AddFieldAndCreate("", "Age"));
    // The rebuild puts two columns of its own after ID and the added field last. Seeing them
    // through m_bound proves it was opened again, not left with its old column list.
    EXPECT_EQ(BoundColumns(),
              (std::vector<CString>{"ID", "CardID", U8("打印标识"), "Name", "Age"}));
    EXPECT_EQ(m_prompts.Messages().front(), U8("修改表有可能会使以前的数据丢失,继续吗?"));

    // Another table's rebuild leaves the binding alone.
    m_prompts.AnswerMessage(IDYES);
    m_oper.ModifyTable("Visitors", AddFieldAndCreate("", "Size"));
    EXPECT_EQ(m_bound.m_strName, "Persons");
    EXPECT_EQ(BoundColumns().size(), 5u);
}

TEST_F(TableListTest, DroppedBoundTableIsNoLongerOfferedNorPreselected) {
    m_oper.Load();
    EXPECT_FALSE(m_oper.DropTable(""));
    m_prompts.AnswerMessage(IDNO);
    EXPECT_FALSE(m_oper.DropTable("Persons"));
    m_prompts.AnswerMessage(IDYES);
    EXPECT_TRUE(m_oper.DropTable("Persons"));
    m_prompts.AnswerMessage(IDYES);
    EXPECT_FALSE(m_oper.DropTable("Gone"));
    m_oper.Close();
    // Five messages were recorded: the empty name (0), Persons refused (1), Persons confirmed (2),
    // Gone confirmed (3) and the failure to drop Gone (4). An empty name is turned down without a
    // question, so it uses up no scripted answer.
    EXPECT_EQ(m_prompts.Messages()[0], U8("请选择一个表"));
    EXPECT_EQ(m_prompts.Messages()[1], U8("确实要删除表Persons吗?"));
    EXPECT_TRUE(m_prompts.Messages()[4].StartsWith(U8("无法删除表Gone\n原因:")));

    const auto names = CBandTableChoice::Names(m_connect, &m_db);
    EXPECT_EQ(names, std::vector<CString>{"Visitors"});
    // With Persons dropped, no entry of the list matches the binding, and -1 selects nothing.
    EXPECT_EQ(CBandTableChoice::Preselection(names, &m_bound), -1);
}

TEST_F(TableListTest, BindingPreselectsIgnoringCaseAndOkRebinds) {
    m_bound.m_strName = "visitors";
    const auto names = CBandTableChoice::Names(m_connect, &m_db);
    EXPECT_EQ(CBandTableChoice::Preselection(names, &m_bound), 1);
    EXPECT_TRUE(CBandTableChoice::Names("", &m_db).empty());

    // Index -1 means no choice was made and must leave the binding untouched. Index 1 then binds
    // the list's own spelling, Visitors in place of visitors, and opens it with its single column.
    CBandTableChoice::Apply(names, -1, &m_db, &m_bound);
    EXPECT_EQ(m_bound.m_strName, "visitors");
    CBandTableChoice::Apply(names, 1, &m_db, &m_bound);
    EXPECT_EQ(m_bound.m_strName, "Visitors");
    EXPECT_EQ(m_bound.GetFiledCount(), 1);
    EXPECT_EQ(m_bound.GetFiledName(0), "Code");
}

TEST(SqlConnectString, ValuesAreQuotedTheOdbcWay) {
    struct Case {
        const char* name;
        const char* value;
        const char* written;
    };
    // A semicolon, a brace or a blank at either end makes the value go into braces, and only a
    // closing brace inside is doubled. In {{pass} the first brace is the wrapper and the second
    // belongs to the value; pa}ss becomes {pa}}ss}.
    const Case cases[] = {
        {"plain", "sa", "sa"},
        {"semicolon", "pa;ss", "{pa;ss}"},
        {"opening brace", "{pass", "{{pass}"},
        {"closing brace", "pa}ss", "{pa}}ss}"},
        {"leading blank", " pass", "{ pass}"},
        {"trailing blank", "pass ", "{pass }"},
        {"Chinese", "密码", "密码"},
    };
    for (const Case& c : cases) {
        const CString connect = CSqlConnect::BuildConnectString("host", "cards", "sa", U8(c.value));
        EXPECT_EQ(connect, "driver={SQL Server};Server=host;DATABASE=cards;Uid=sa;Pwd=" +
                               U8(c.written) + ";")
            << c.name;
        // The driver manager reads the password back whole.
        EXPECT_EQ(CConnectionString(connect).Get("Pwd"), std::optional(U8(c.value))) << c.name;
    }
}

TEST_F(TableListTest, FailedSqlServerConnectionKeepsThePreviousOne) {
    const auto connection = m_db.GetConnectionPrt();
    // Nothing answers on the SQL Server port here: the driver fails at once.
    const CString unreachable = CSqlConnect::BuildConnectString("127.0.0.1", "cards", "sa", "x");
    EXPECT_EQ(CSqlConnect::Connect(m_db, unreachable), 0);
    EXPECT_EQ(m_prompts.Messages().size(), 1u);
    // Kind, connection, string and table list must stay together. If one were replaced before the
    // new connection is open, m_db would describe one database while holding another.
    EXPECT_EQ(m_db.m_nDbKind, DbKindAccess);
    EXPECT_EQ(m_db.GetConnectionPrt(), connection);
    EXPECT_EQ(m_db.GetConnectString(), m_connect);
    EXPECT_EQ(m_db.GetTableCount(), 2);

    // A connection that works replaces it, with the kind of a SQL Server list.
    MakeDatabase(m_folder.File("other.db"), {"CREATE TABLE Staff (N INTEGER)"});
    // A SQLite file does for the server here because Connect takes any ODBC string; the kind
    // checked below therefore comes from Connect and not from the driver.
    const CString other = "Driver={SQLite3};Database=" + m_folder.PathString() + "/other.db";
    EXPECT_EQ(CSqlConnect::Connect(m_db, other), 1);
    EXPECT_EQ(m_db.m_nDbKind, DbKindSqlServer);
    EXPECT_EQ(m_db.GetConnectString(), other);
    ASSERT_EQ(m_db.GetTableCount(), 1);
    EXPECT_EQ(m_db.GetTable(0)->m_strName, "Staff");
}
