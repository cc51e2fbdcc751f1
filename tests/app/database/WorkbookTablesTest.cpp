// Tables of a workbook: a new one without fields cannot be made, and a sheet held as
// "[Sheet1$]" exports under its own name, row by row, since a workbook has no transaction.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "app/database/DataExport.h"
#include "app/database/TableDesign.h"
#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "platform/data/ConnectionString.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/app/database/DatabaseEngines.h"

namespace {

// Writes a workbook with one sheet, a header row and one record, and opens it as an Excel database
// for each test. One test shows that a design without fields fails with a message, the other
// follows the sheet from its bracketed table name through the column list and the target file to
// the exported row.
class WorkbookTables : public testing::Test {
protected:
    void SetUp() override {
        const std::string path = m_folder.File("book.xlsx");
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
        worksheet_write_string(sheet, 0, 0, "Name", nullptr);
        worksheet_write_string(sheet, 0, 1, "Age", nullptr);
        worksheet_write_string(sheet, 1, 0, "O'Brien", nullptr);
        worksheet_write_number(sheet, 1, 1, 41, nullptr);
        // Closing is what writes the file and frees the workbook, so the connection can only be
        // opened after it.
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
        // ConnecDB receives only the connection string, so the kind is set on the object
        // beforehand.
        db.m_nDbKind = DbKindExcel2007;
        ASSERT_TRUE(db.ConnecDB("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" +
                                CConnectionString::QuoteValue(CString::FromUTF8(path)) +
                                ";Extended Properties=Excel 12.0"));
    }

    CTempFolder m_folder;
    CDBInfo db;
    CScriptedPromptService prompts;
};

}  // namespace

TEST_F(WorkbookTables, ANewSheetNeedsAField) {
    CTableDesign design;
    design.m_pDBInfo = &db;
    design.m_pConnection = db.GetConnectionPrt();
    design.m_strTableName = "People";
    EXPECT_EQ(design.ColumnList(), "()");
    EXPECT_EQ(design.Create(), CTableDesign::CreateResult::Failed);
    EXPECT_EQ(prompts.Messages(), std::vector<CString>{U8("Excel 数据库需要添加一个字段")});
}

TEST_F(WorkbookTables, SheetExportsUnderItsOwnName) {
    ASSERT_EQ(db.GetTableCount(), 1);
    CTableInfo bound;
    bound.m_strName = db.GetTable(0)->m_strName;
    EXPECT_EQ(bound.m_strName, "[Sheet1$]");
    CDataExport out;
    out.m_pDBInfo = &db;
    out.m_pTable = &bound;
    // The columns come back as Age, Name although the sheet holds Name first, so callers must not
    // rely on the sheet's order.
    EXPECT_EQ(out.Columns(), (std::vector<CString>{"Age", "Name"}));
    const auto target = out.PrepareTarget(CString::FromUTF8(m_folder.File("copy.mdb")));
    ASSERT_TRUE(target);
    ASSERT_TRUE(out.Export({"Age", "Name"}, *target));
    // The target opens in sqlite3 despite its .mdb ending. The table has lost its brackets but
    // kept the dollar sign, the number 41 is stored as a real and prints as 41.0, and the
    // apostrophe in the name survives.
    EXPECT_EQ(RunCommand("sqlite3 -batch '" + target->utf8_string() +
                         "' 'SELECT typeof(Age), Age, Name FROM \"Sheet1$\"'"),
              std::optional<std::string>("real|41.0|O'Brien\n"));
}
