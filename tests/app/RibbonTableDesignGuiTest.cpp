// The operator's way from the ribbon of the program's main frame, on a copy of the
// sample: a new database, a table with a column of every type designed in the table
// dialog, and the table bound to the card; real clicks and keystrokes throughout.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/ribbon/bar.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <vector>

#include "app/database/BandTableDlg.h"
#include "app/database/FieldTypeIndex.h"
#include "app/database/TableStucterDlg.h"
#include "app/res/Resource.h"
#include "app/workspace/document/VellinoDoc.h"
#include "app/workspace/frame/MainFrame.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/ProgramFixture.h"
#include "tests/app/RibbonButtons.h"
#include "tests/app/database/DialogScript.h"

namespace {

// Every type the dialog offers.
const TypedField kFields[] = {
    {"Code", "字符串", "8", true},
    {"Age", "整数", nullptr, true},
    {"Height", "实数", nullptr, true},
    {"Photo", "照片(长字符串)", nullptr, true},
};

class RibbonTableDesign : public CProgramFixture {
protected:
    // Opens the ribbon page of the command's button and clicks it; the command may hold a
    // modal loop, in which the dialog script goes on.
    void ClickRibbonButton(int id) {
        wxRibbonBar* ribbon = m_app->GetMainFrame()->GetRibbonBar();
        wxRibbonButtonBar* bar = FindRibbonButtonBar(ribbon, id);
        ASSERT_NE(bar, nullptr) << id;
        ribbon->SetActivePage(RibbonPageOf(bar));
        Settle();
        ASSERT_TRUE(bar->IsShownOnScreen()) << id;
        wxUIActionSimulator mouse;
        mouse.MouseMove(RibbonButtonCentre(bar, id));
        Settle();
        mouse.MouseClick();
        Settle();
    }

    CScriptedPromptService m_prompts;
};

TEST_F(RibbonTableDesign, OperatorCreatesADatabaseDesignsATableOfEveryTypeAndBindsIt) {
    ASSERT_TRUE(StartOnSample());
    ASSERT_EQ(m_doc->m_boundTable.m_strName, U8("员工")) << "the sample's own table";
    m_app->GetMainFrame()->Raise();
    Settle();

    ClickRibbonButton(ID_NEWDB_ACCESS2007);
    ClickRibbonButton(ID_NEWDB_ACCESS2003);
    ASSERT_EQ(m_doc->m_nNewDbFormat, 1);

    const std::string database = m_files.File("cards.mdb");
    m_prompts.AnswerFile(CString::FromUTF8(database));
    CDialogScript design;
    design.On(U8("表操作"), [](wxTopLevelWindow& w) { ClickLast(FindLabelled(w, U8("建新表"))); });
    design.On(U8("新建表"), [](wxTopLevelWindow& w) {
        auto& dialog = static_cast<CTableStucterDlg&>(w);
        TypeInto(dialog.TableNameBox(), "Staff");
        AddTypedFields(dialog, kFields);
        SaveScreenshot(w, "ribbon-table-design");
        ClickLast(FindLabelled(w, U8("生成表")));
    });
    design.On(U8("表操作"), [](wxTopLevelWindow& w) { ClickLast(FindLabelled(w, U8("关闭"))); });
    // Binding is left for the ribbon's own button.
    design.On(U8("选择卡片数据所在表"),
              [](wxTopLevelWindow& w) { ClickLast(FindLabelled(w, U8("取消"))); });
    design.Start();
    ClickRibbonButton(ID_CREATE_DATABASE);
    ASSERT_TRUE(design.Finished()) << "stalled waiting for " << design.Waiting();
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_EQ(m_doc->m_strDbPath, CString::FromUTF8(database));

    CDialogScript bind;
    bind.On(U8("选择卡片数据所在表"), [](wxTopLevelWindow& w) {
        ChooseEntry(static_cast<CBandTableDlg&>(w).TableList(), "Staff");
        ClickLast(FindLabelled(w, U8("确定")));
    });
    bind.Start();
    ClickRibbonButton(ID_SELECT_BOUND_TABLE);
    ASSERT_TRUE(bind.Finished()) << "stalled waiting for " << bind.Waiting();

    EXPECT_EQ(m_doc->m_boundTable.m_strName, "Staff");
    const auto [columns, types] = ColumnsAndTypes(m_doc->m_boundTable);
    const std::vector<CString> expectedColumns = {"ID",  "CardID", U8("打印标识"), "Code",
                                                  "Age", "Height", "Photo"};
    const std::vector<BYTE> expectedTypes = {FieldTypeInteger, FieldTypeString,  FieldTypeInteger,
                                             FieldTypeString,  FieldTypeInteger, FieldTypeReal,
                                             FieldTypeImage};
    EXPECT_EQ(columns, expectedColumns);
    EXPECT_EQ(types, expectedTypes);
    EXPECT_EQ(m_doc->m_boundTable.GetFiledLength(3), 8) << "Code";
    EXPECT_TRUE(m_prompts.Messages().empty()) << m_prompts.Messages().front();
}

}  // namespace
