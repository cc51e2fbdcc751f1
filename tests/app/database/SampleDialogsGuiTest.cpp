// The export and SQL Server dialogs in real windows on a copy of the sample database,
// driven by real mouse clicks and keystrokes.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "app/database/DataExportDlg.h"
#include "app/database/DatabaseDialogService.h"
#include "app/database/SqlConnect.h"
#include "app/database/SqlConnectDlg.h"
#include "app/res/Resource.h"
#include "common/database/DbConnectManager.h"
#include "tests/app/DocumentFixture.h"
#include "tests/app/database/DialogScript.h"

namespace {

// The fixture connects the document to a private copy of the sample database, binds the table 员工
// and installs the real dialog service for the length of a test. Each test queues its steps in a
// CDialogScript and starts it before the modal call, because that call returns only once the
// dialog is closed. The steps act inside the modal loop, and the results are checked after it. One
// test exports the whole table, the other lets a connection attempt fail and checks that the
// document is unchanged.
class SampleDialogsGuiTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        m_database = m_folder.File("StaffCard.db");
        std::filesystem::copy_file(VELLINO_SOURCE_DIR "/samples/StaffCard.db", m_database);
        m_doc->m_strConnect =
            CDbConnectManager::ConnectStringFor(DbKindAccess, CString::FromUTF8(m_database));
        m_doc->m_strDbPath = CString::FromUTF8(m_database);
        ASSERT_TRUE(m_doc->m_dbInfo.ConnecDB(m_doc->m_strConnect));
        m_doc->m_boundTable.m_strName = U8("员工");
        // The table borrows the document's connection, so ConnecDB has to succeed before this
        // line, and Open can only follow it.
        m_doc->m_boundTable.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
        ASSERT_TRUE(m_doc->m_boundTable.Open(TRUE));
        m_previous = InstallDatabaseDialogs(&m_dialogs);
    }
    void TearDown() override {
        // The installed service is a member of this fixture, so the earlier one goes back before
        // the fixture is destroyed.
        InstallDatabaseDialogs(m_previous);
        CDocumentTest::TearDown();
    }

    CTempFolder m_folder;
    std::string m_database;
    CDatabaseDialogService m_dialogs;
    IDatabaseDialogs* m_previous = nullptr;
};

}  // namespace

TEST_F(SampleDialogsGuiTest, ExportOfEveryColumnOfTheSampleTable) {
    const std::string target = m_folder.File("export");
    // The answer is queued before the "..." button asks for a file. It has no extension, and the
    // dialog adds one: "export" becomes "export.mdb".
    m_prompts.AnswerFile(CString::FromUTF8(target));
    CDataExportDlg dialog;
    dialog.m_pTable = &m_doc->m_boundTable;
    dialog.m_pDBInfo = &m_doc->m_dbInfo;
    CDialogScript script;
    script.On(U8("数据导出"), [&](wxTopLevelWindow& w) {
        EXPECT_EQ(dialog.ColumnList()->GetItemText(0), U8("照片"));
        Click(dialog.SelectAllBox());
        Click(FindLabelled(w, "..."));
        SaveScreenshot(w, "data-export");
        Click(FindLabelled(w, U8("导出")));
        // Ends the modal loop, so that DoModal returns and the checks below can run.
        w.Close();
    });
    script.Start();
    dialog.DoModal();
    // Checked first, as a stalled script closes the dialogs itself and the later results would
    // mean little.
    ASSERT_TRUE(script.Finished()) << "stalled waiting for " << script.Waiting();
    EXPECT_EQ(dialog.TargetBox()->GetValue(), CString::FromUTF8(target + ".mdb"));
    ASSERT_FALSE(m_prompts.Messages().empty());
    EXPECT_EQ(m_prompts.Messages().back(), U8("导出成功"));
    // Read with the sqlite3 tool rather than the program's own data classes. count(*) counts rows
    // and count of a column skips nulls, so 50|50 means that all 50 rows kept a photo.
    EXPECT_EQ(RunCommand("sqlite3 -batch '" + target +
                         ".mdb' \"SELECT group_concat(name, ',') FROM pragma_table_info('员工');"
                         " SELECT count(*), count(\\\"照片\\\") FROM \\\"员工\\\"\""),
              std::optional<std::string>(
                  "照片,卡号,签发日期,职务,部门,出生日期,性别,姓名,编号,ID\n50|50\n"));
}

TEST_F(SampleDialogsGuiTest, FailedSqlServerConnectionKeepsTheSampleDatabase) {
    // Held from before the attempt, so the comparison at the end shows the very same connection
    // and not a reopened one.
    const _ConnectionPtr before = m_doc->m_dbInfo.GetConnectionPrt();
    const CString connect = m_doc->m_strConnect;
    CDialogScript script;
    script.On(U8("SQLServer连接"), [](wxTopLevelWindow& w) {
        // The cast is unchecked and rests on the title alone to identify the dialog's class.
        auto& dialog = static_cast<CSqlConnectDlg&>(w);
        EXPECT_EQ(dialog.ServerBox()->GetValue(), CSqlConnect::HostName());
        EXPECT_TRUE(dialog.PasswordBox()->HasFlag(wxTE_PASSWORD));
        TypeInto(dialog.ServerBox(), "127.0.0.1");
        TypeInto(dialog.UserBox(), "sa");
        // The semicolon and the closing brace both have a meaning in connection strings, so the
        // password exercises their handling.
        TypeInto(dialog.PasswordBox(), "p;w}");
        TypeInto(dialog.DatabaseBox(), "cards");
        SaveScreenshot(w, "sql-connect");
        ClickLast(FindLabelled(w, U8("确定")));
    });
    script.Start();
    wxCommandEvent connectCommand(wxEVT_MENU, ID_CONNECT_SQLSERVER);
    m_doc->OnConnectSqlServer(connectCommand);
    ASSERT_TRUE(script.Finished()) << "stalled waiting for " << script.Waiting();
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    // Only the opening words are compared, which leaves the rest of the message free to differ.
    EXPECT_TRUE(m_prompts.Messages()[0].StartsWith(U8("无法打开这个数据库")));
    // From here on, each value the attempt could have replaced must be as it was: connection,
    // kind, connect string, tables and bound table.
    EXPECT_EQ(m_doc->m_dbInfo.GetConnectionPrt(), before);
    EXPECT_EQ(m_doc->m_dbInfo.m_nDbKind, DbKindAccess);
    EXPECT_EQ(m_doc->m_strConnect, connect);
    EXPECT_EQ(m_doc->m_dbInfo.GetTableCount(), 1);
    EXPECT_EQ(m_doc->m_boundTable.m_strName, U8("员工"));
}
