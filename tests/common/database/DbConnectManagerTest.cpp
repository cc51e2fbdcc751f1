/*
 * Tests CDbConnectManager, which turns a choice of database file or data link into an open
 * connection on a CDBInfo. The fixture first connects m_db to an existing file, so a test can see
 * whether a command keeps or replaces that connection. Answers to file dialogs are queued in
 * m_prompts before the command is called, and the data link dialog is answered from m_dataLink.
 * Commands report back through m_nResult, m_strFilePath and m_strConnect.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xlsxwriter.h>

#include "common/database/DbConnectManager.h"
#include "platform/data/Connection.h"
#include "platform/data/SqliteEngine.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/common/database/DatabaseFixture.h"

namespace {

class DbConnectManagerTest : public testing::Test {
protected:
    void SetUp() override {
        m_existing = m_folder.File("old.mdb");
        MakeDatabase(m_existing,
                     {"CREATE TABLE Persons (ID INTEGER PRIMARY KEY, Name VARCHAR(20))"});
        ASSERT_TRUE(m_db.ConnecDB(JetString(m_existing)));
        m_manager.m_pDBInfo = &m_db;
        m_manager.m_pTable = &m_table;
    }

    // The order of the members matters. m_folder comes first and is destroyed last, after m_db,
    // which is connected to a file inside it. m_manager holds plain pointers to m_db and m_table
    // and is declared after both, so they outlive it.
    CTempFolder m_folder;
    std::string m_existing;
    CDBInfo m_db;
    CTableInfo m_table;
    CDbConnectManager m_manager;
    CScriptedPromptService m_prompts;
    CScriptedDataLink m_dataLink;
};

}  // namespace

TEST(DbConnectManagerStrings, EachKindHasItsConnectionString) {
    // The Excel 2003 properties contain semicolons of their own and are therefore wrapped in
    // quotes; the Excel 2007 form has a single value there and goes without.
    EXPECT_EQ(CDbConnectManager::ConnectStringFor(DbKindExcel2003, "C:\\data\\list.xls"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data\\list.xls;Extended "
              "Properties=\"Excel "
              "8.0;HDR=YES;IMEX=0;ReadOnly=False\";Persist Security Info=False");
    EXPECT_EQ(CDbConnectManager::ConnectStringFor(DbKindExcel2007, "/d/a.xlsx"),
              "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/a.xlsx;Extended Properties=Excel "
              "12.0;Persist "
              "Security Info=False");
    EXPECT_EQ(CDbConnectManager::ConnectStringFor(DbKindAccess2007, "/d/a.accdb"),
              "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/d/a.accdb");
    // This path contains a ';' and is quoted, while the plain paths above stand bare.
    EXPECT_EQ(CDbConnectManager::ConnectStringFor(DbKindAccess, "/d/x;Mode=Read.mdb"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/d/x;Mode=Read.mdb\"")
        << "a ';' in the path cannot add properties";
}

TEST_F(DbConnectManagerTest, CancelledDialogsLeaveTheConnectionOpen) {
    m_prompts.AnswerCancel();
    m_manager.OnCreateaccessfile();
    // A cancelled create gives 255, the same value as the successful create in the next test, so
    // this number alone does not show that a file was made.
    EXPECT_EQ(m_manager.m_nResult, 255);
    m_prompts.AnswerCancel();
    // A fresh manager is used because m_manager already carries 255 from the create command.
    CDbConnectManager select;
    select.m_pDBInfo = &m_db;
    select.OnSelaccessfile();
    EXPECT_EQ(select.m_nResult, 0);
    EXPECT_EQ(m_db.GetConnectionPrt()->GetState(), adStateOpen);
    EXPECT_EQ(m_db.GetTableCount(), 1);
    EXPECT_EQ(m_prompts.LastFileRequest().filter, U8("MS ACCESS 数据库文件.mdb|*.mdb||"));
    EXPECT_FALSE(m_prompts.LastFileRequest().save);
}

TEST_F(DbConnectManagerTest, CreatingReplacesAReadOnlyFileWithAnEmptyDatabase) {
    const std::string path = m_folder.File("new.accdb");
    WriteFileBytes(path, "not a database");
    // Junk content and a read-only mode make sure the old file is replaced and not merely opened:
    // afterwards it must be a SQLite file with no tables.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    m_prompts.AnswerFile(CString::FromUTF8(path));
    m_manager.OnCreateaccess2007file();
    EXPECT_EQ(m_manager.m_nResult, 255);
    EXPECT_EQ(m_manager.m_strFilePath, CString::FromUTF8(path));
    EXPECT_EQ(m_manager.m_strConnect,
              "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + CString::FromUTF8(path));
    EXPECT_EQ(m_db.m_nDbKind, DbKindAccess2007);
    EXPECT_TRUE(IsSqliteFile(CString::FromUTF8(path)));
    ASSERT_NE(m_db.GetConnectionPrt(), nullptr);
    EXPECT_EQ(m_db.GetTableCount(), 0);
    EXPECT_TRUE(m_prompts.LastFileRequest().save);
    EXPECT_TRUE(m_prompts.LastFileRequest().overwritePrompt);
    EXPECT_EQ(m_prompts.LastFileRequest().defaultExtension, "accdb");
}

TEST_F(DbConnectManagerTest, FailedCreateShowsTheReasonAndKeepsTheOldFile) {
    m_prompts.AnswerFile(CString::FromUTF8(m_folder.File("no/such/folder/x.mdb")));
    m_manager.OnCreateaccessfile();
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    // The reason follows this fixed beginning and may vary, so only the beginning is compared.
    EXPECT_TRUE(m_prompts.Messages()[0].StartsWith(U8("  创建数据库失败！ 原因：")));
    // Prompt 0 is the file dialog and prompt 1 the message box. The mask takes the icon bits out
    // of the box's type, leaving its button bits aside.
    EXPECT_EQ(m_prompts.Prompted()[1].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(m_manager.m_nResult, 0);
    EXPECT_TRUE(IsSqliteFile(CString::FromUTF8(m_existing)));
}

TEST_F(DbConnectManagerTest, SelectingFilesConnectsWithTheirKind) {
    const std::string other = m_folder.File("other.accdb");
    MakeDatabase(other, {"CREATE TABLE A (x)", "CREATE TABLE B (y)"});
    m_prompts.AnswerFile(CString::FromUTF8(other));
    m_manager.OnSelaccess2007file();
    // A select command reports success with 1, unlike the create commands with their 255.
    EXPECT_EQ(m_manager.m_nResult, 1);
    EXPECT_EQ(m_db.m_nDbKind, DbKindAccess2007);
    EXPECT_EQ(m_db.GetTableCount(), 2);
    EXPECT_EQ(m_db.GetConnectString(), m_manager.m_strConnect);
    EXPECT_EQ(m_manager.m_strFilePath, CString::FromUTF8(other));

    // The second manager works on the same m_db, so its selection replaces the connection and the
    // kind left by the first. Its result starts out untouched by the earlier command.
    CDbConnectManager mdb;
    mdb.m_pDBInfo = &m_db;
    m_prompts.AnswerFile(CString::FromUTF8(m_existing));
    mdb.OnSelaccessfile();
    EXPECT_EQ(mdb.m_nResult, 1);
    EXPECT_EQ(m_db.m_nDbKind, DbKindAccess);
    EXPECT_TRUE(m_db.IsTableExist("persons"));
}

TEST_F(DbConnectManagerTest, AFileThatFailsLeadsToTheDataLinkDialog) {
    const std::string bad = m_folder.File("bad.mdb");
    WriteFileBytes(bad, "Standard Jet DB but protected");
    m_prompts.AnswerFile(CString::FromUTF8(bad));
    m_manager.OnSelaccessfile();
    // The first message says that the file did not open. The data link dialog is then tried, but
    // m_dataLink has no answer and so cancels it, which leads to the second message and a result
    // of 0.
    const auto messages = m_prompts.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].StartsWith(U8("无法打开这个数据库,可能数据库有密码保护\n")));
    EXPECT_EQ(messages[1], U8("无法打开这个数据库"));
    EXPECT_EQ(m_manager.m_nResult, 0);
}

TEST_F(DbConnectManagerTest, DataLinkConnectsAndWarnsWhenReadOnly) {
    m_dataLink.m_answer = JetString(m_existing) + ";Mode=Read";
    // A leftover path shows that the data link route clears it, as no file was chosen there.
    m_manager.m_strFilePath = "left over";
    m_manager.OnSelDB();
    EXPECT_EQ(m_prompts.Messages(),
              (std::vector<CString>{U8("该数据库为只读,无法对该数据库进行修改操作")}));
    // Read-only is a warning and not a failure: the connection stays open and the result is still
    // 1.
    EXPECT_EQ(m_manager.m_nResult, 1);
    EXPECT_EQ(m_db.m_nDbKind, DbKindDataLink);
    EXPECT_EQ(m_manager.m_strConnect, *m_dataLink.m_answer);
    EXPECT_TRUE(m_manager.m_strFilePath.empty());
    EXPECT_TRUE(m_db.IsReadOnly());
    EXPECT_EQ(m_db.GetTableCount(), 1);
}

TEST_F(DbConnectManagerTest, AnXlsxWorkbookListsItsSheetsInBrackets) {
    const std::string path = m_folder.File("book.xlsx");
    lxw_workbook* book = workbook_new(path.c_str());
    worksheet_write_string(workbook_add_worksheet(book, "Sheet1"), 0, 0, "Name", nullptr);
    worksheet_write_string(workbook_add_worksheet(book, "Sheet2"), 0, 0, "Code", nullptr);
    // Photos names a cell range and not a sheet, so it must not add to the count of 2 below.
    workbook_define_name(book, "Photos", "=Sheet1!$A$1:$A$2");
    // Closing is what writes the workbook to disk, so it has to succeed before the file is
    // selected. It also frees book.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    m_prompts.AnswerFile(CString::FromUTF8(path));
    m_manager.OnSelExcel2007file();
    EXPECT_EQ(m_manager.m_nResult, 1);
    EXPECT_EQ(m_db.m_nDbKind, DbKindExcel2007);
    ASSERT_EQ(m_db.GetTableCount(), 2);
    EXPECT_EQ(m_db.GetTable(0)->m_strName, "[Sheet1$]");
    EXPECT_EQ(m_db.GetTable(1)->m_strName, "[Sheet2$]");
    ASSERT_TRUE(m_db.GetTable(0)->Open(FALSE));
    // The first row supplies the field names, so the text written to cell (0, 0) comes back as the
    // name of field 0.
    EXPECT_EQ(m_db.GetTable(0)->GetFiledName(0), "Name");
    EXPECT_EQ(m_prompts.LastFileRequest().filter, U8("MS ACCESS 数据库文件.xlsx|*.xlsx||"));
}
