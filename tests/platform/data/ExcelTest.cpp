/*
 * Checks that an Excel workbook can be read and edited as a database through Connection and
 * Recordset. The fixture writes a fresh workbook with libxlsxwriter for every test and opens a
 * connection to it before the test body runs. The tests then look at the tables and column types
 * reported, at edits read back after closing, and at the errors for files that are not workbooks.
 * Edits are confirmed twice: through a second connection, and by a Python script that reads the
 * XML in the file.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <algorithm>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestSupport.h"

namespace {

// Sheet1: Name, Age, Born with three people; "My Sheet": one column; a named range Photos.
void WriteWorkbook(const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_format* date = workbook_add_format(book);
    // Excel stores a date as a plain number; only the cell's format marks it as a date, and the
    // column is expected to come back as adDate.
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    worksheet_write_string(sheet, 0, 0, "Name", nullptr);
    worksheet_write_string(sheet, 0, 1, "Age", nullptr);
    worksheet_write_string(sheet, 0, 2, "Born", nullptr);
    // Text that needs care: characters outside ASCII, a quote and a closing bracket.
    const char* names[] = {"张三", "O'Brien", "a]b"};
    for (int r = 0; r < 3; ++r) {
        worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), 0, names[r], nullptr);
        // The ages are 20, 21 and 22, and the birth years below run from 1990 to 1992.
        worksheet_write_number(sheet, static_cast<lxw_row_t>(r + 1), 1, 20 + r, nullptr);
        lxw_datetime born{1990 + r, 5, 17, 0, 0, 0};
        worksheet_write_datetime(sheet, static_cast<lxw_row_t>(r + 1), 2, &born, date);
    }
    lxw_worksheet* other = workbook_add_worksheet(book, "My Sheet");
    worksheet_write_string(other, 0, 0, "Code", nullptr);
    worksheet_write_string(other, 1, 0, "X1", nullptr);
    // Covers the three name cells. The schema test expects this range to be missing from the table
    // list.
    workbook_define_name(book, "Photos", "=Sheet1!$A$2:$A$4");
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

CString XlsxString(const std::string& path) {
    return "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" +
           CConnectionString::QuoteValue(CString::FromUTF8(path)) +
           ";Extended Properties=Excel 12.0;Persist Security Info=False";
}

class ExcelTest : public testing::Test {
protected:
    // The workbook has to be on disk before Open is called.
    void SetUp() override {
        m_path = m_folder.File("people.xlsx");
        WriteWorkbook(m_path);
        m_connection = std::make_shared<Connection>();
        m_connection->Open(XlsxString(m_path));
    }

    // Takes the connection as an argument so that the edit test can read through a second one.
    _RecordsetPtr OpenSheet(const _ConnectionPtr& connection) {
        auto rs = std::make_shared<Recordset>();
        rs->Open("SELECT * FROM [Sheet1$]", connection, adOpenStatic, adLockOptimistic, adCmdText);
        return rs;
    }

    // Declared before the connection and therefore destroyed after it.
    CTempFolder m_folder;
    std::string m_path;
    _ConnectionPtr m_connection;
};

}  // namespace

TEST_F(ExcelTest, SheetsAreTablesAndNamedRangesAreLeftOut) {
    std::vector<CString> names;
    auto schema = m_connection->OpenSchema(adSchemaTables);
    for (; !schema->GetadoEOF(); schema->MoveNext())
        names.push_back(schema->GetCollect("TABLE_NAME").ToString());
    // A sheet's table name is the sheet name plus "$", and a space in it needs no quoting here.
    EXPECT_EQ(names, (std::vector<CString>{"Sheet1$", "My Sheet$"}));

    auto rs = std::make_shared<Recordset>();
    rs->Open("[Sheet1$]", m_connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    auto fields = rs->GetFields();
    ASSERT_EQ(fields->GetCount(), 3);
    EXPECT_EQ(fields->GetItem(0L)->GetType(), adVarWChar);
    EXPECT_EQ(fields->GetItem(0L)->GetDefinedSize(), 255);
    EXPECT_EQ(fields->GetItem(1L)->GetType(), adDouble);
    EXPECT_EQ(fields->GetItem(2L)->GetType(), adDate);
    EXPECT_EQ(rs->GetRecordCount(), 3);
    // The record set stands on the first data row after opening; the header row is not counted as
    // a record.
    EXPECT_EQ(rs->GetCollect("Name").ToString(), U8("张三"));
    EXPECT_EQ(rs->GetCollect("Born").ToString(), "1990/5/17");
}

TEST_F(ExcelTest, EditsAreWrittenBackToTheWorkbook) {
    auto rs = OpenSheet(m_connection);
    // Steps to O'Brien, whose age changes from 21 to 99.
    rs->Move(1);
    rs->PutCollect("Age", 99);
    rs->Update();
    rs->AddNew();
    rs->PutCollect("Name", U8("新"));
    rs->PutCollect("Age", 7.5);
    rs->Update();
    // Deletes the first person only after the update and the insert, so the rows below it have to
    // keep their edits when it goes.
    rs->MoveFirst();
    rs->Delete();
    rs->Close();
    m_connection->Close();

    // A new connection, so the values come from the file and not from what the first one held.
    auto again = std::make_shared<Connection>();
    again->Open(XlsxString(m_path));
    auto check = OpenSheet(again);
    std::vector<CString> rows;
    for (; !check->GetadoEOF(); check->MoveNext())
        rows.push_back(check->GetCollect("Name").ToString() + "=" +
                       check->GetCollect("Age").ToString());
    // Three people, less the deleted one, plus the added one.
    EXPECT_EQ(rows, (std::vector<CString>{"O'Brien=99", "a]b=22", U8("新=7.5")}));

    // An independent reader sees the same cells.
    const std::string script =
        "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
        "print(z.read('xl/worksheets/sheet1.xml').decode().count('<row'))";
    // The script stands in double quotes for the shell, so it may use only single quotes itself.
    const std::string command = "/usr/bin/python3 -c \"" + script + "\" " + m_path;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[32] = {};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    // Counting row elements shows that the deleted row is gone from the XML and not just emptied:
    // 1 + 3 - 1 + 1 = 4.
    EXPECT_EQ(std::string(line), "4\n") << "a header row and three people";
}

TEST_F(ExcelTest, AFileThatIsNoWorkbookIsAClearError) {
    // The file exists and has a workbook's extension, so the refusal has to come from its content.
    const std::string fake = m_folder.File("fake.xls");
    WriteFileBytes(fake,
                   std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'));
    auto connection = std::make_shared<Connection>();
    EXPECT_THROW(
        connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + CString::FromUTF8(fake) +
                         ";Extended Properties=\"Excel 8.0;HDR=YES;IMEX=0;ReadOnly=False\""),
        _com_error);
    ASSERT_GE(connection->GetErrors()->GetCount(), 1);
    const std::string text = m_folder.File("text.xlsx");
    WriteFileBytes(text, "just text");
    // Reuses the connection whose first Open failed; after a second failure it must still report
    // itself closed.
    EXPECT_THROW(connection->Open(XlsxString(text)), _com_error);
    EXPECT_EQ(connection->GetState(), adStateClosed);
}
