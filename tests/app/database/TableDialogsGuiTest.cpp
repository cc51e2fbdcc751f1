// The operator's way through the database dialogs in real windows, driven by real mouse
// clicks and keystrokes: a new database, a table with a field of every type the dialog
// offers and one from the common fields, its rebuild, the table bound to the document.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/database/BandTableDlg.h"
#include "app/database/DatabaseDialogService.h"
#include "app/database/FiledSelDlg.h"
#include "app/database/TableOperDlg.h"
#include "app/database/TableStucterDlg.h"
#include "app/res/Resource.h"
#include "tests/app/DocumentFixture.h"
#include "tests/app/database/DialogScript.h"

namespace {

// The fixture installs the real dialog service, so a document command opens the same windows an
// operator sees. The first test queues a step for each window in the order they appear, starts the
// script and then issues one command that leads through them all. Titles repeat, so the order of
// the steps tells one visit to a window from the next. The second test needs no script, because
// its dialog must refuse before it opens.
class TableDialogsGuiTest : public CDocumentTest {
protected:
    void SetUp() override {
        CDocumentTest::SetUp();
        m_previous = InstallDatabaseDialogs(&m_dialogs);
    }
    void TearDown() override {
        // The service is a member of this fixture, so the earlier one is put back before it goes
        // away.
        InstallDatabaseDialogs(m_previous);
        CDocumentTest::TearDown();
    }

    CTempFolder m_folder;
    CDatabaseDialogService m_dialogs;
    IDatabaseDialogs* m_previous = nullptr;
};

// The types are labels of the drop-down. A null length means that the type has none to type in,
// and false makes Code fixed-length.
const TypedField kFields[] = {
    {"Code", "字符串", "8", false},
    {"Age", "整数", nullptr, true},
    {"Height", "实数", nullptr, true},
    {"Photo", "照片(长字符串)", nullptr, true},
};

}  // namespace

TEST_F(TableDialogsGuiTest, OperatorCreatesADatabaseDesignsAndRebuildsATableAndBindsIt) {
    // Both answers are queued up front, because they are asked for while the command below is
    // still running.
    m_prompts.AnswerFile(CString::FromUTF8(m_folder.File("cards.mdb")));
    m_prompts.AnswerMessage(IDYES);  // rows may be lost in the rebuild
    CDialogScript script;
    script.On(U8("表操作"), [](wxTopLevelWindow& w) {
        SaveScreenshot(w, "table-oper-new-database");
        // This click opens the next dialog. Waiting for it inside the step would hold up the step
        // that has to serve that dialog.
        ClickLast(FindLabelled(w, U8("建新表")));
    });
    script.On(U8("新建表"), [](wxTopLevelWindow& w) {
        auto& dialog = static_cast<CTableStucterDlg&>(w);
        TypeInto(dialog.TableNameBox(), "Staff");
        AddTypedFields(dialog, kFields);
        // Gives the common field an entry of its own, apart from the four typed before it.
        Click(FindLabelled(w, U8("添加空字段")));
        ClickLast(FindLabelled(w, U8("常用字段...")));
    });
    script.On(U8("常用字段"), [](wxTopLevelWindow& w) {
        auto& picker = static_cast<CFiledSelDlg&>(w);
        Click(picker.List());
        // The click gives the list the focus but may land on any row; Home then selects the first
        // one.
        wxUIActionSimulator().Char(WXK_HOME);
        Settle();
        SaveScreenshot(w, "common-fields");
        ClickLast(FindLabelled(w, U8("确定")));
    });
    // The same window as before the picker. It is back in front once the picker closes, and the
    // picked field still has to be saved.
    script.On(U8("新建表"), [](wxTopLevelWindow& w) {
        Click(FindLabelled(w, U8("<<--保存字段")));
        SaveScreenshot(w, "table-design");
        ClickLast(FindLabelled(w, U8("生成表")));
    });
    script.On(U8("表操作"), [](wxTopLevelWindow& w) {
        SaveScreenshot(w, "table-oper");
        Click(static_cast<CTableOperDlg&>(w).TableList());
        wxUIActionSimulator().Char(WXK_HOME);
        Settle();
        ClickLast(FindLabelled(w, U8("修改表")));
    });
    // The rebuild: the last column dropped at once, one added, the table made anew.
    script.On(U8("修改表"), [](wxTopLevelWindow& w) {
        auto& dialog = static_cast<CTableStucterDlg&>(w);
        SaveScreenshot(w, "table-modify");
        Click(dialog.FieldList());
        // End selects the last field, the one taken from the common fields, which is why that
        // field is missing from the columns checked at the end.
        wxUIActionSimulator().Char(WXK_END);
        Settle();
        Click(FindLabelled(w, U8("删除字段")));
        Click(FindLabelled(w, U8("添加空字段")));
        TypeInto(dialog.FieldNameBox(), "Note");
        // The type comes before the length, because the length boxes are enabled for strings only.
        ChooseEntry(dialog.TypeList(), U8("字符串"));
        TypeInto(dialog.LengthBox(), "30");
        Click(FindLabelled(w, U8("<<--保存字段")));
        // Brings up the warning about lost rows, which the queued IDYES answers.
        ClickLast(FindLabelled(w, U8("修改表")));
    });
    // Closing this dialog lets the command go on to the choice of the table to bind.
    script.On(U8("表操作"), [](wxTopLevelWindow& w) { ClickLast(FindLabelled(w, U8("关闭"))); });
    script.On(U8("选择卡片数据所在表"), [](wxTopLevelWindow& w) {
        auto& dialog = static_cast<CBandTableDlg&>(w);
        ChooseEntry(dialog.TableList(), "Staff");
        SaveScreenshot(w, "band-table");
        ClickLast(FindLabelled(w, U8("确定")));
    });
    // Has to come before the command, which returns only after the last dialog is closed.
    script.Start();
    wxCommandEvent create(wxEVT_MENU, ID_CREATE_DATABASE);
    m_doc->OnCreateDatabase(create);
    ASSERT_TRUE(script.Finished()) << "stalled waiting for " << script.Waiting();

    EXPECT_EQ(m_doc->m_boundTable.m_strName, "Staff");
    // Opened from the database, so this is the table as rebuilt and not the list in the dialog.
    const auto [columns, types] = ColumnsAndTypes(m_doc->m_boundTable);
    EXPECT_EQ(columns, (std::vector<CString>{"ID", "CardID", U8("打印标识"), "Code", "Age",
                                             "Height", "Photo", "Note"}));
    EXPECT_EQ(types, (std::vector<BYTE>{FieldTypeInteger, FieldTypeString, FieldTypeInteger,
                                        FieldTypeString, FieldTypeInteger, FieldTypeReal,
                                        FieldTypeImage, FieldTypeString}));
    EXPECT_FALSE(m_doc->m_boundTable.IsFiledVar(3)) << "Code was made fixed-length";
    // Index 3 is the first column after the three reserved ones, and index 7 is Note, added in the
    // rebuild with length 30.
    EXPECT_EQ(m_doc->m_boundTable.GetFiledLength(3), 8);
    EXPECT_EQ(m_doc->m_boundTable.GetFiledLength(7), 30);
    // The warning is the only message: creating the table and deleting the field showed none.
    ASSERT_EQ(m_prompts.Messages().size(), 1u) << m_prompts.Messages().back();
    EXPECT_EQ(m_prompts.Messages()[0], U8("修改表有可能会使以前的数据丢失,继续吗?"));
}

TEST_F(TableDialogsGuiTest, TableOperationsRefuseAGenuineAccessFileWithoutOpening) {
    // Connecting to the file has to succeed; it is the table operations that are refused.
    ASSERT_TRUE(m_doc->m_dbInfo.ConnecDB(CString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                         VELLINO_FIXTURES_DIR + "/access/nwind.mdb"));
    m_doc->m_strConnect = m_doc->m_dbInfo.GetConnectString();
    CTableOperDlg dialog;
    dialog.m_strConnect = m_doc->m_strConnect;
    dialog.m_pDBInfo = &m_doc->m_dbInfo;
    dialog.m_pBoundTable = &m_doc->m_boundTable;
    // Returns by itself. No script is running, so a dialog that did open would have nothing to
    // close it.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("该数据库为只读,不能进行表操作")});
}
