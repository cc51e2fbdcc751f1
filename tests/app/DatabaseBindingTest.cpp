/*
 * Sends database commands to a document and checks the connection, bound table and print mark
 * settings it ends up with. The dialogs are scripted doubles, while the databases are real SQLite
 * files in temporary folders. A test first queues the answers, then sends the command, then
 * compares the recorded dialogs and the document's fields. The print mark settings come from
 * printflag.ini in a temporary program folder, and their switch is a static of the main frame, so
 * the fixture clears it before and after each test. Stored rows are read back through separate
 * connections.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/database/SqlConnect.h"
#include "app/res/Resource.h"
#include "app/workspace/document/DatabaseDialogs.h"
#include "app/workspace/frame/MainFrame.h"
#include "common/ProgramFolder.h"
#include "common/database/DbConnectManager.h"
#include "platform/core/GbkCodec.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/SqliteEngine.h"
#include "tests/app/DocumentFixture.h"
#include "tests/common/database/DatabaseFixture.h"

namespace {

// Acts on the document as the real dialogs do and records which were shown, with the
// connection string each was given.
class CDatabaseDialogsDouble : public IDatabaseDialogs {
public:
    // Installs itself for as long as it lives and remembers the dialogs it replaced. The
    // destructor puts those back.
    CDatabaseDialogsDouble() : m_previous(InstallDatabaseDialogs(this)) {}
    ~CDatabaseDialogsDouble() override { InstallDatabaseDialogs(m_previous); }
    // A copy would restore the previous dialogs a second time, while the first double was still in
    // use.
    CDatabaseDialogsDouble(const CDatabaseDialogsDouble&) = delete;
    CDatabaseDialogsDouble& operator=(const CDatabaseDialogsDouble&) = delete;

    // Records the call and changes nothing, so a later effect on the document cannot come from the
    // design step.
    void DesignTables(const CString& connect, CDBInfo*, CTableInfo*) override {
        Shown("design", connect);
    }
    void ChooseBoundTable(const CString& connect, CDBInfo* db, CTableInfo* bound) override {
        Shown("bind", connect);
        // A cancelled binding is still recorded but leaves the bound table as it was.
        if (m_tableToBind.empty())
            return;
        // Name and connection are filled in before Open, which needs to know what to read and
        // where from.
        bound->m_strName = m_tableToBind;
        bound->m_pConnection = db->GetConnectionPrt();
        bound->Open(TRUE);
    }
    int ConnectSqlServer(CString& connect, CDBInfo* db, CTableInfo*, CTableInfo*,
                         BYTE& connected) override {
        Shown("sql", connect);
        if (m_sqlConnect.empty())
            return IDCANCEL;
        // As the dialog does: the string and the connection change only when it connects.
        connected = CSqlConnect::Connect(*db, m_sqlConnect);
        if (connected)
            connect = m_sqlConnect;
        // OK is returned even when connecting failed, so the caller has to look at connected and
        // not at the result alone.
        return IDOK;
    }

    void Clear() {
        m_shown.clear();
        m_connects.clear();
    }

    // This list and the next grow together: entry i of one belongs to entry i of the other.
    std::vector<std::string> m_shown;
    std::vector<CString> m_connects;
    CString m_tableToBind;  // empty: the binding dialog is cancelled
    CString m_sqlConnect;   // empty: the SQL Server dialog is cancelled

private:
    void Shown(const char* dialog, const CString& connect) {
        m_shown.push_back(dialog);
        m_connects.push_back(connect);
    }

    IDatabaseDialogs* m_previous;
};

using Dialogs = std::vector<std::string>;

// Names a mark table that SetUp creates, with its key, mark and time columns, and gives 2 as the
// printed value. That differs from a new document's 1, so a test can tell that the file was read.
constexpr const char* kMarkTableIni =
    "[打印标识]\r\n"
    "打印标识表=打印记录\r\n"
    "打印标识字段=卡号\r\n"
    "存储标识字段=标记\r\n"
    "打印标识字段类型=文本\r\n"
    "已打印标记=2\r\n"
    "打印时间=时间\r\n";

class DatabaseBindingTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        // Moves the program folder to a temporary one, so that printflag.ini is found where
        // WritePrintFlagIni puts it.
        m_previousFolder = SetExeFolder(m_program.PathString());
        CMainFrame::m_bPrintFlag = FALSE;
        // The card table starts with two rows and no 打印标识 column, which the switching tests rely
        // on. The mark table has exactly the three columns that kMarkTableIni names.
        MakeDatabase(m_database, {"CREATE TABLE 卡片 (ID INTEGER PRIMARY KEY, 姓名 VARCHAR(20))",
                                  "INSERT INTO 卡片 (姓名) VALUES ('张三')",
                                  "INSERT INTO 卡片 (姓名) VALUES ('李四')",
                                  "CREATE TABLE 打印记录 (卡号 VARCHAR(20), 标记 INTEGER, "
                                  "时间 DATETIME)"});
    }
    void TearDown() override {
        CMainFrame::m_bPrintFlag = FALSE;
        SetExeFolder(m_previousFolder);
        CDocumentTest::TearDown();
    }

    // Sends a command as the ribbon does; none of them marks the document modified.
    void Send(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        EXPECT_TRUE(m_doc->ProcessEvent(event)) << id;
        EXPECT_FALSE(m_doc->IsModified()) << id;
    }
    // The radio or check mark the ribbon shows for a command.
    bool Marked(int id) {
        // GetSetChecked tells an unmarked command from one whose handler never set a mark. Without
        // it both would read as false.
        wxUpdateUIEvent event(id);
        EXPECT_TRUE(m_doc->ProcessEvent(event)) << id;
        EXPECT_TRUE(event.GetSetChecked()) << id;
        return event.GetChecked();
    }
    void Connect(const CString& connect) {
        // String, path and connection are set together, as ConnecDB is called on m_dbInfo and
        // leaves the document's own two fields to the caller.
        m_doc->m_strConnect = connect;
        m_doc->m_strDbPath = CString::FromUTF8(m_database);
        ASSERT_TRUE(m_doc->m_dbInfo.ConnecDB(connect));
    }
    void Bind(const char* table) {
        // Sets the name and connection without opening the table, so a name that does not exist
        // can be bound as well.
        m_doc->m_boundTable.m_strName = U8(table);
        m_doc->m_boundTable.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
    }
    void WritePrintFlagIni(const char* utf8) {
        // The literals are UTF-8 but the file is written in GBK, the encoding the settings are
        // read in.
        WriteFileBytes(m_program.File("printflag.ini"), GbkEncode(U8(utf8)));
    }
    // The values of a query's first column, read through a connection of their own.
    std::vector<CString> Column(const char* sql) {
        // A separate connection sees what is stored in the file, not what the document's
        // connection may hold.
        auto connection = std::make_shared<Connection>();
        connection->Open(JetString(m_database));
        std::vector<CString> values;
        // The numeric variant picks the column by position, so a query such as count(*) needs no
        // column name.
        for (auto rs = connection->Execute(U8(sql)); !rs->GetadoEOF(); rs->MoveNext())
            values.push_back(rs->GetCollect(_variant_t(short{0})).ToString());
        connection->Close();
        return values;
    }
    void Run(const char* sql) {
        auto connection = std::make_shared<Connection>();
        connection->Open(JetString(m_database));
        connection->Execute(U8(sql), nullptr, adExecuteNoRecords);
        connection->Close();
    }

    CTempFolder m_program;
    CTempFolder m_data;
    // Declaration order matters here: the path needs m_data, and the connection string below needs
    // the path.
    std::string m_database = m_data.File("cards.mdb");
    CString m_jet = JetString(m_database);
    CDatabaseDialogsDouble m_dialogs;
    CScriptedDataLink m_dataLink;
    CString m_previousFolder;
};

TEST_F(DatabaseBindingTest, RadioCommandsSetTheirValueAndMoveTheirMark) {
    // The value before any printflag.ini has been read.
    EXPECT_EQ(m_doc->m_nFlagValue, 1);
    struct Case {
        int command;  // 0: the marks of a new document object
        int importMode;
        int newDbFormat;
    };
    // The rows run in order on one document, so each starts from the one before. Overwrite
    // followed by Access 2007 gives 1 and 2, showing that the two groups are independent, and
    // choosing Access 2007 again does not toggle it.
    const Case cases[] = {
        {0, 0, 1},
        {ID_IMPORT_OVERWRITE, 1, 1},
        {ID_NEWDB_ACCESS2007, 1, 2},
        {ID_IMPORT_APPEND, 0, 2},
        {ID_NEWDB_ACCESS2007, 0, 2},
        {ID_NEWDB_ACCESS2003, 0, 1},
        {ID_IMPORT_OVERWRITE, 1, 1},
    };
    for (const Case& c : cases) {
        if (c.command)
            Send(c.command);
        EXPECT_EQ(m_doc->m_nImportMode, c.importMode) << c.command;
        EXPECT_EQ(m_doc->m_nNewDbFormat, c.newDbFormat) << c.command;
        EXPECT_EQ(Marked(ID_IMPORT_APPEND), c.importMode == 0) << c.command;
        EXPECT_EQ(Marked(ID_IMPORT_OVERWRITE), c.importMode == 1) << c.command;
        EXPECT_EQ(Marked(ID_NEWDB_ACCESS2003), c.newDbFormat == 1) << c.command;
        EXPECT_EQ(Marked(ID_NEWDB_ACCESS2007), c.newDbFormat == 2) << c.command;
    }
    // The same document object is started anew, unlike the new object of the first row.
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_EQ(m_doc->m_nImportMode, 1) << "kept through New";
    EXPECT_TRUE(m_dialogs.m_shown.empty());
}

TEST_F(DatabaseBindingTest, CancelledCreateStillDesignsAndBindsTheCurrentConnection) {
    Connect(m_jet);
    struct Case {
        int format;  // 0: the format of a new document object
        const char* extension;
    };
    // The rows share one document. The first uses the default format, the second changes it and
    // the third changes it back.
    for (const Case& c :
         {Case{0, "mdb"}, Case{ID_NEWDB_ACCESS2007, "accdb"}, Case{ID_NEWDB_ACCESS2003, "mdb"}}) {
        if (c.format)
            Send(c.format);
        m_dialogs.Clear();
        // The count of pane updates before the command; a larger one afterwards shows that the
        // pane was refreshed.
        const std::size_t refreshed = m_pane.m_shown.size();
        // The cancel must be queued first, since the command asks for the file while Send is
        // running.
        m_prompts.AnswerCancel();
        Send(ID_CREATE_DATABASE);
        const FileDialogRequest& offered = m_prompts.LastFileRequest();
        EXPECT_TRUE(offered.save);
        EXPECT_EQ(offered.defaultExtension, c.extension);
        // For "mdb" this is "MS ACCESS 数据库文件.mdb|*.mdb||".
        EXPECT_EQ(offered.filter,
                  U8("MS ACCESS 数据库文件.") + c.extension + "|*." + c.extension + "||");
        // Cancelling the file question does not end the command: design and binding follow, both
        // with the connection that was already there.
        EXPECT_EQ(m_dialogs.m_shown, (Dialogs{"design", "bind"})) << c.extension;
        EXPECT_EQ(m_dialogs.m_connects, (std::vector<CString>{m_jet, m_jet}));
        EXPECT_EQ(m_doc->m_strConnect, m_jet);
        EXPECT_EQ(m_doc->m_strDbPath, CString::FromUTF8(m_database)) << "kept with the connection";
        EXPECT_TRUE(m_doc->m_dbInfo.IsTableExist(U8("卡片")));
        EXPECT_GT(m_pane.m_shown.size(), refreshed);
    }
}

TEST_F(DatabaseBindingTest, CreatedDatabaseIsConnectedThenDesignedAndBound) {
    Connect(m_jet);
    Send(ID_NEWDB_ACCESS2007);
    const CString created = CString::FromUTF8(m_data.File("new.accdb"));
    m_prompts.AnswerFile(created);
    Send(ID_CREATE_DATABASE);
    // Built by the same function the program offers for this kind, so the test does not repeat the
    // format of the string.
    const CString connect = CDbConnectManager::ConnectStringFor(DbKindAccess2007, created);
    EXPECT_TRUE(IsSqliteFile(created));
    EXPECT_EQ(m_doc->m_strConnect, connect);
    EXPECT_EQ(m_doc->m_strDbPath, created);
    EXPECT_EQ(m_doc->m_dbInfo.m_nDbKind, DbKindAccess2007);
    // The earlier database had two tables, so zero shows that the connection moved to the new
    // file.
    EXPECT_EQ(m_doc->m_dbInfo.GetTableCount(), 0);
    EXPECT_EQ(m_dialogs.m_shown, (Dialogs{"design", "bind"})) << "a create binds only once";
    EXPECT_EQ(m_dialogs.m_connects, (std::vector<CString>{connect, connect}));
}

TEST_F(DatabaseBindingTest, AConnectedDatabaseGoesToTheBindingAndACancelOpensNothing) {
    const std::string other = m_data.File("other.accdb");
    // One column is enough to recognise this table later by its field count.
    MakeDatabase(other, {"CREATE TABLE 学生 (ID INTEGER)"});
    const CString otherPath = CString::FromUTF8(other);
    struct Case {
        int command;
        const char* extension;  // null: the data link dialog
        CString connect;
        int kind;
        CString path;
    };
    // The first row offers "mdb" but is given an .accdb file: the command decides the kind, not
    // the file's extension. A data link yields only a string, so that row expects an empty path.
    const Case cases[] = {
        {ID_CONNECT_ACCESS2003, "mdb", JetString(other), DbKindAccess, otherPath},
        {ID_CONNECT_ACCESS2007, "accdb",
         CDbConnectManager::ConnectStringFor(DbKindAccess2007, otherPath), DbKindAccess2007,
         otherPath},
        {ID_CONNECT_ODBC, nullptr, JetString(other), DbKindDataLink, CString()},
    };
    for (const Case& c : cases) {
        // Goes back to the first database, so that each row shows a real change of connection.
        Connect(m_jet);
        m_dialogs.Clear();
        m_dialogs.m_tableToBind = U8("学生");
        if (c.extension)
            m_prompts.AnswerFile(otherPath);
        m_dataLink.m_answer = c.connect;
        Send(c.command);
        if (c.extension) {
            EXPECT_EQ(m_prompts.LastFileRequest().defaultExtension, c.extension);
        }
        EXPECT_EQ(m_dialogs.m_shown, Dialogs{"bind"}) << c.command;
        EXPECT_EQ(m_dialogs.m_connects, std::vector<CString>{c.connect});
        EXPECT_EQ(m_doc->m_strConnect, c.connect);
        EXPECT_EQ(m_doc->m_strDbPath, c.path);
        EXPECT_EQ(m_doc->m_dbInfo.m_nDbKind, c.kind);
        EXPECT_EQ(m_doc->m_boundTable.m_strName, U8("学生"));
        // The one field of 学生 shows that the table was opened on the new connection.
        EXPECT_EQ(m_doc->m_boundTable.GetFiledCount(), 1);

        // The second half repeats the command with a cancelled choice, again from the first
        // database.
        Connect(m_jet);
        m_dialogs.Clear();
        const std::size_t refreshed = m_pane.m_shown.size();
        if (c.extension)
            m_prompts.AnswerCancel();
        // An empty answer stands for a cancelled data link dialog.
        m_dataLink.m_answer.reset();
        Send(c.command);
        EXPECT_TRUE(m_dialogs.m_shown.empty()) << c.command;
        EXPECT_EQ(m_doc->m_strConnect, m_jet);
        EXPECT_EQ(m_doc->m_strDbPath, CString::FromUTF8(m_database));
        EXPECT_TRUE(m_doc->m_dbInfo.IsTableExist(U8("卡片"))) << "the connection is kept";
        // The pane is refreshed even though nothing was opened.
        EXPECT_GT(m_pane.m_shown.size(), refreshed);
    }
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("无法打开这个数据库")})
        << "only the cancelled data link says so";
}

TEST_F(DatabaseBindingTest, TheBindingReadsPrintFlagIniAlsoWhenCancelled) {
    Connect(m_jet);
    WritePrintFlagIni(kMarkTableIni);
    Send(ID_SELECT_BOUND_TABLE);
    EXPECT_EQ(m_dialogs.m_shown, Dialogs{"bind"});
    // The double had no table to bind, so the binding was cancelled; the settings checked below
    // were read all the same.
    EXPECT_TRUE(m_doc->m_boundTable.m_strName.empty());
    EXPECT_EQ(m_doc->m_strFlagTable, U8("打印记录"));
    EXPECT_EQ(m_doc->m_strFlagKeyField, U8("卡号"));
    EXPECT_EQ(m_doc->m_strFlagField, U8("标记"));
    EXPECT_EQ(m_doc->m_strFlagKeyType, U8("文本"));
    EXPECT_EQ(m_doc->m_nFlagValue, 2);
    EXPECT_EQ(m_doc->m_strFlagTimeField, U8("时间"));
    // Three fields mean that the mark table was opened, not just named.
    EXPECT_EQ(m_doc->m_flagTable.GetFiledCount(), 3);
    EXPECT_TRUE(CMainFrame::m_bPrintFlag);
    EXPECT_TRUE(Marked(ID_PRINT_FLAG));

    m_dialogs.Clear();
    m_dialogs.m_tableToBind = U8("卡片");
    // Table design ends in the same binding step, and this time a table is chosen.
    Send(ID_TABLE_DESIGN);
    EXPECT_EQ(m_dialogs.m_shown, (Dialogs{"design", "bind"}));
    EXPECT_EQ(m_doc->m_boundTable.m_strName, U8("卡片"));
}

TEST_F(DatabaseBindingTest, SqlServerDialogKeepsTheStringThatConnectedAndBindsOnlyAConnection) {
    const CString failing =
        "driver={SQL Server};Server=127.0.0.1;DATABASE=cards;Uid=sa;Pwd=secret;";
    const CString sqlite = "Driver={SQLite3};Database=" + CString::FromUTF8(m_database);
    struct Case {
        CString tried;  // empty: cancelled
        CString connectAfter;
        bool connectedAfter;
        Dialogs shown;
    };
    // Only the last row connects. In the failing row the dialog returns OK without a connection,
    // so no binding follows and both the old string and the old connection stay.
    const Case cases[] = {
        {CString(), m_jet, true, {"sql"}},
        {failing, m_jet, true, {"sql"}},
        {sqlite, sqlite, true, {"sql", "bind"}},
    };
    for (const Case& c : cases) {
        Connect(m_jet);
        m_dialogs.Clear();
        m_dialogs.m_sqlConnect = c.tried;
        const std::size_t refreshed = m_pane.m_shown.size();
        Send(ID_CONNECT_SQLSERVER);
        EXPECT_EQ(m_dialogs.m_shown, c.shown) << c.tried;
        EXPECT_EQ(m_dialogs.m_connects[0], m_jet) << "the dialog starts from the document's";
        EXPECT_EQ(m_doc->m_strConnect, c.connectAfter);
        EXPECT_EQ(m_doc->m_dbInfo.GetConnectionPrt() != nullptr, c.connectedAfter) << c.tried;
        // Unlike a data link, this command leaves the path alone, also when a new string has
        // connected.
        EXPECT_EQ(m_doc->m_strDbPath, CString::FromUTF8(m_database));
        EXPECT_GT(m_pane.m_shown.size(), refreshed);
    }
}

TEST_F(DatabaseBindingTest, OpeningADocumentSetsTheSwitchFromItsMarkTable) {
    Connect(m_jet);
    Bind("卡片");
    const std::string document = m_data.File("card.qelmap");
    // The file keeps the connection string and the bound table, which lets the reopened documents
    // below connect by themselves.
    ASSERT_TRUE(m_doc->SaveDocumentFile(CString::FromUTF8(document)));
    m_doc->m_dbInfo.CloseDBConnection();
    struct Case {
        const char* ini;
        BOOL before;
        BOOL after;
    };
    // In both rows the switch starts opposite to what is expected, so an opening that left it
    // alone would fail. A mark table missing from the database turns it off.
    const Case cases[] = {
        {kMarkTableIni, FALSE, TRUE},
        {"[打印标识]\n打印标识表=没有的表\n打印标识字段=卡号\n", TRUE, FALSE},
    };
    for (const Case& c : cases) {
        WritePrintFlagIni(c.ini);
        CMainFrame::m_bPrintFlag = c.before;
        CVellinoDoc reopened;
        ASSERT_TRUE(reopened.ReadDocumentFile(CString::FromUTF8(document)));
        EXPECT_EQ(CMainFrame::m_bPrintFlag, c.after) << c.ini;
        // The name stays as read even when the table does not exist.
        EXPECT_FALSE(reopened.m_strFlagTable.empty());
    }
    EXPECT_TRUE(m_prompts.Messages().empty());
}

TEST_F(DatabaseBindingTest, PrintFlagIniWithoutMarkTableLeavesTheSwitch) {
    Connect(m_jet);
    struct Case {
        const char* ini;  // null: no file
        int flagValue;
        BOOL after;  // the switch was set before
    };
    // The value is the leading number: "-3 张" gives -3, " 12 " gives 12, and "已打" or a missing
    // entry gives 0. The switch goes off only in the last row, where table and key field are both
    // named but the table does not exist. Entries under another section count as absent.
    const Case cases[] = {
        {nullptr, 0, TRUE},
        {"[打印标识]\n打印标识表=打印记录\n已打印标记=5\n", 5, TRUE},
        {"[打印标识]\n打印标识字段=卡号\n已打印标记=-3 张\n", -3, TRUE},
        {"[打印标识]\n打印标识表=打印记录\n打印标识字段=卡号\n", 0, TRUE},
        {"[打印标识]\n打印标识表=打印记录\n打印标识字段=卡号\n已打印标记=已打\n", 0, TRUE},
        {"[其它]\n打印标识表=没有的表\n打印标识字段=卡号\n已打印标记=7\n", 0, TRUE},
        {"[打印标识]\n打印标识表=没有的表\n打印标识字段=卡号\n已打印标记= 12 \n", 12, FALSE},
    };
    for (const Case& c : cases) {
        // Removes the file of the row before, or a row with no file would read old settings. On
        // the first row there is nothing to remove.
        std::remove(m_program.File("printflag.ini").c_str());
        if (c.ini)
            WritePrintFlagIni(c.ini);
        CMainFrame::m_bPrintFlag = TRUE;
        m_doc->ReadPrintFlagSettings();
        EXPECT_EQ(m_doc->m_nFlagValue, c.flagValue) << (c.ini ? c.ini : "no file");
        EXPECT_EQ(CMainFrame::m_bPrintFlag, c.after) << (c.ini ? c.ini : "no file");
    }
}

TEST_F(DatabaseBindingTest, SwitchingOnAddsTheMarkColumnOnlyWhenMissing) {
    Connect(m_jet);
    // This table has no mark column yet, so switching on has to add it.
    Bind("卡片");
    Send(ID_PRINT_FLAG);
    EXPECT_TRUE(CMainFrame::m_bPrintFlag);
    EXPECT_TRUE(Marked(ID_PRINT_FLAG));
    EXPECT_TRUE(m_prompts.Messages().empty());
    // The two rows that were there before the column was added hold 0 and not null.
    EXPECT_EQ(Column("SELECT 打印标识 FROM 卡片 ORDER BY ID"), (std::vector<CString>{"0", "0"}));
    Run("INSERT INTO 卡片 (姓名) VALUES ('王五')");
    EXPECT_EQ(Column("SELECT 打印标识 FROM 卡片 WHERE 姓名 = '王五'"), std::vector<CString>{"0"})
        << "the default of the column";

    // A value other than the default shows whether switching on again resets rows that are already
    // marked.
    Run("UPDATE 卡片 SET 打印标识 = 7");
    // Taken after Run has closed its connection, so the bytes already include the update.
    const std::string before = ReadFileBytes(m_database);
    Send(ID_PRINT_FLAG);
    EXPECT_FALSE(CMainFrame::m_bPrintFlag);
    EXPECT_FALSE(Marked(ID_PRINT_FLAG));
    Send(ID_PRINT_FLAG);
    EXPECT_TRUE(CMainFrame::m_bPrintFlag);
    // Comparing the whole file also catches a write that would leave the column's values the same.
    EXPECT_EQ(ReadFileBytes(m_database), before) << "no statement for an existing column";
    EXPECT_EQ(Column("SELECT 打印标识 FROM 卡片"), (std::vector<CString>{"7", "7", "7"}));
    EXPECT_TRUE(m_prompts.Messages().empty());
}

TEST_F(DatabaseBindingTest, AMarkColumnThatCannotBeAddedOrSetIsReported) {
    Run("CREATE TABLE 锁定 (ID INTEGER)");
    Run("INSERT INTO 锁定 VALUES (1)");
    // The trigger refuses updates but not a change of the table's columns, so adding the column
    // works and setting its rows fails.
    Run("CREATE TRIGGER 不改 BEFORE UPDATE ON 锁定 BEGIN SELECT RAISE(ABORT, '禁止修改'); END");
    struct Case {
        const char* name;
        std::function<void()> setup;
        BOOL after;
        const char* provider;  // part of the provider's errors in the message; "" for none
    };
    // The switch stays off when the column could not be added, but goes on in the last row, where
    // the column exists and only its rows could not be set.
    const Case cases[] = {
        {"no connection", [] {}, FALSE, ""},
        {"no bound table", [this] { Connect(m_jet); }, FALSE, "no such table"},
        {"read-only database",
         [this] {
             Connect(m_jet + ";Mode=Read");
             Bind("卡片");
         },
         FALSE, "readonly"},
        {"rows cannot be set",
         [this] {
             Connect(m_jet);
             Bind("锁定");
         },
         TRUE, "禁止修改"},
    };
    for (const Case& c : cases) {
        // A new document carries no connection or bound table over from the row before, which the
        // first two rows depend on.
        m_doc = std::make_unique<CVellinoDoc>();
        c.setup();
        // Cleared after the setup, so that the command switches on in each row.
        CMainFrame::m_bPrintFlag = FALSE;
        const std::size_t shown = m_prompts.Messages().size();
        Send(ID_PRINT_FLAG);
        EXPECT_EQ(CMainFrame::m_bPrintFlag, c.after) << c.name;
        ASSERT_EQ(m_prompts.Messages().size(), shown + 1) << c.name;
        const CString message = m_prompts.Messages().back();
        // The message is a fixed first line followed by the provider's errors. Without a
        // connection there are none, and the fixed line is the whole text.
        EXPECT_TRUE(message.StartsWith(U8("无法修改表\n"))) << c.name;
        if (*c.provider) {
            EXPECT_TRUE(message.Contains(U8(c.provider))) << c.name << ": " << message;
        } else {
            EXPECT_EQ(message, U8("无法修改表\n")) << c.name;
        }
    }
    EXPECT_EQ(Column("SELECT count(*) FROM pragma_table_info('锁定') WHERE name = '打印标识'"),
              std::vector<CString>{"1"})
        << "the column stays when only setting its rows failed";
    // The read-only attempt left the card table without the column.
    EXPECT_EQ(Column("SELECT count(*) FROM pragma_table_info('卡片') WHERE name = '打印标识'"),
              std::vector<CString>{"0"});
}

}  // namespace
