// A workbook holds no pictures and its sheets take no ALTER TABLE: both pages refuse
// before anything is written.
#include <xlsxwriter.h>

#include <cstdlib>

#include "app/properties/ImageFieldBinding.h"
#include "app/properties/TextFieldPro.h"
#include "objects/DynamicImage.h"
#include "objects/DynamicText.h"
#include "platform/data/ConnectionString.h"
#include "tests/app/properties/PageTestSupport.h"

namespace {

// A test calls Connect to build and open a workbook, then Context to give a page the document's
// tables and the sink, and then drives the page. The document is real, so TearDown has to undo
// what Connect opened.
class FieldBindingWorkbook : public CPageDocumentTest {
protected:
    // A workbook with the sheet "Sheet1" of the columns Name and Photo, bound: an Excel
    // 2007 one, or an Excel 97-2003 one, which the program only reads.
    void Connect(DbKind kind) {
        CDBInfo& db = m_doc->m_dbInfo;
        db.m_nDbKind = kind;
        CString connect;
        if (kind == DbKindExcel2007) {
            const std::string path = m_folder.File("book.xlsx");
            lxw_workbook* book = workbook_new(path.c_str());
            lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
            // Row 0 supplies the column names and row 1 the single record. Its Photo cell is left
            // unwritten, so the column exists by its heading alone.
            worksheet_write_string(sheet, 0, 0, "Name", nullptr);
            worksheet_write_string(sheet, 0, 1, "Photo", nullptr);
            worksheet_write_string(sheet, 1, 0, "O'Brien", nullptr);
            // Closing is what writes the file to disk and frees the book, so it has to happen
            // before the connection below opens the path.
            ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
            connect = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" +
                      CConnectionString::QuoteValue(CString::FromUTF8(path)) +
                      ";Extended Properties=Excel 12.0";
        } else {
            // From an independent writer (Debian's python3-xlwt).
            const std::string path = m_folder.File("book.xls");
            // The script takes the target path as its argument. Two levels of escaping apply: the
            // C++ literal O\\'Brien reaches Python as O\'Brien, which stores O'Brien in the cell.
            WriteFileBytes(path + ".py",
                           "import sys, xlwt\n"
                           "b = xlwt.Workbook(encoding='utf-8')\n"
                           "s = b.add_sheet('Sheet1')\n"
                           "s.write(0, 0, 'Name'); s.write(0, 1, 'Photo')\n"
                           "s.write(1, 0, 'O\\'Brien')\n"
                           "b.save(sys.argv[1])\n");
            // A result of 0 means the shell found the interpreter and the script ran to its end.
            // The single quotes keep a path with spaces in one argument, but a path must not
            // contain a single quote itself.
            ASSERT_EQ(std::system(("/usr/bin/python3 '" + path + ".py' '" + path + "'").c_str()),
                      0);
            // The inner quotes are needed because this value contains a semicolon, which would
            // otherwise end the property after Excel 8.0 and split off HDR=YES.
            connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                      CConnectionString::QuoteValue(CString::FromUTF8(path)) +
                      ";Extended Properties=\"Excel 8.0;HDR=YES\"";
        }
        ASSERT_TRUE(db.ConnecDB(connect));
        ASSERT_EQ(db.GetTableCount(), 1);
        // The name is taken from the connection's own table list, so the binding uses the sheet
        // name as the provider reports it.
        m_doc->m_boundTable.m_strName = db.GetTable(0)->m_strName;
        m_doc->m_boundTable.m_pConnection = db.GetConnectionPrt();
        ASSERT_TRUE(m_doc->m_boundTable.Open(TRUE));
    }
    void TearDown() override {
        // The recordset is closed and the table's share of the connection released before the
        // connection itself closes. The base class comes last, because it takes the document off
        // the manager's list.
        m_doc->m_boundTable.CloseRecordSet();
        m_doc->m_boundTable.m_pConnection.reset();
        m_doc->m_dbInfo.CloseDBConnection();
        CPageDocumentTest::TearDown();
    }
    // The pointers are set before SetObject, so the page already has its tables and sink when it
    // receives the object.
    void Context(CPropertyPageProtocol& p, CBaseObject* object) {
        p.m_pBoundTable = &m_doc->m_boundTable;
        p.m_pDBInfo = &m_doc->m_dbInfo;
        p.m_pPhotoTable = &m_doc->m_photoTable;
        p.m_pEditSink = &m_sink;
        p.SetObject(object);
    }
    // Opens the table again before reading the names, so that a column added since the last open
    // is in the result.
    std::vector<CString> Columns() {
        m_doc->m_boundTable.Open(TRUE);
        std::vector<CString> out;
        for (int i = 0; i < m_doc->m_boundTable.GetFiledCount(); ++i)
            out.push_back(m_doc->m_boundTable.GetFiledName(i));
        return out;
    }

    CTempFolder m_folder;
    // Hides the member of the same name in CPageDocumentTest. Context hands out this one, so steps
    // must be read here.
    CCountingSink m_sink;
};

}  // namespace

TEST_F(FieldBindingWorkbook, APictureColumnIsRefusedRightAfterLoading) {
    Connect(DbKindExcel2007);
    auto* image = static_cast<CDynamicImage*>(Add(CardObjectDynamicImage));
    image->m_strFieldName = "Name";
    // Cleared so that the check after Apply can tell whether the refused call touched the flag.
    image->m_bModified = 0;
    CImageFieldBinding page;
    Context(page.Protocol(), image);
    page.LoadFromObject();
    ASSERT_EQ(page.m_nMode, CImageFieldBinding::ModeColumn);
    EXPECT_FALSE(page.Apply(page.m_fields.m_strName, page.m_nMode, "", 0, false));
    EXPECT_EQ(m_prompts.Messages(), std::vector<CString>{U8("Excel不能添加图像二进制字段")});
    EXPECT_EQ(image->m_strFieldName, "Name");
    EXPECT_EQ(image->m_bModified, 0);
    EXPECT_EQ(m_sink.m_nSteps, 0);
}

// A sheet the program writes takes the column; one it only reads refuses the statement,
// which is reported and binds nothing.
TEST_F(FieldBindingWorkbook, ANewColumnIsAddedOnlyWhereTheSheetTakesIt) {
    for (const DbKind kind : {DbKindExcel2007, DbKindExcel2003}) {
        SCOPED_TRACE(kind);
        // The second pass starts with the connection of the first still open, and the same
        // document is used for both.
        m_doc->m_dbInfo.CloseDBConnection();
        Connect(kind);
        auto* text = static_cast<CDynamicText*>(Add(CardObjectDynamicText));
        text->m_strFieldName = "Name";
        text->m_bModified = 0;
        CTextFieldPro page(CardObjectDynamicText);
        Context(page.Protocol(), text);
        page.RefreshFieldLists();
        const std::vector<CString> columns = Columns();
        // Prompts gather over both passes, so the count before the edit separates this pass's
        // messages from earlier ones.
        const std::size_t shown = m_prompts.Messages().size();
        page.OnFieldText("Dept");
        const bool applied = page.Apply("Dept", CTextFieldPro::SourceDatabase, -1);
        const std::vector<CString> messages = m_prompts.Messages();
        if (kind == DbKindExcel2007) {
            EXPECT_TRUE(applied);
            EXPECT_EQ(messages.size(), shown);
            EXPECT_EQ(Columns().back(), "Dept");
            EXPECT_EQ(text->m_strFieldName, "Dept");
            continue;
        }
        EXPECT_FALSE(applied);
        ASSERT_EQ(messages.size(), shown + 1);
        // Only the start of the message is compared, since what follows the line break is not
        // fixed by the test.
        EXPECT_TRUE(messages.back().StartsWith(U8("无法修改表\n"))) << messages.back();
        EXPECT_EQ(text->m_strFieldName, "Name");
        EXPECT_EQ(text->m_bModified, 0);
        EXPECT_EQ(Columns(), columns);
    }
    // The sink is shared by both passes: the accepted column gives one step and the refused one
    // adds none.
    EXPECT_EQ(m_sink.m_nSteps, 1);
}
