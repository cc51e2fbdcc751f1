/*
 * Takes a real .xls workbook through the Connection and Recordset classes. A Python script writes
 * the workbook into a temporary folder, a Jet connection string opens it, and the test lists the
 * sheets, reads the rows of one and then tries to change a cell. The file's bytes are taken before
 * the open and compared at the end, so the whole pass, refused update included, must leave the
 * workbook as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestSupport.h"

namespace {

// An Excel 97-2003 workbook from an independent writer (Debian's python3-xlwt).
void WriteXls(const std::string& path) {
    const std::string script =
        "import sys, xlwt, datetime\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "s = b.add_sheet('Sheet1')\n"
        "d = xlwt.easyxf(num_format_str='yyyy-mm-dd')\n"
        "for c, h in enumerate(['姓名', 'Number', 'Born']): s.write(0, c, h)\n"
        "s.write(1, 0, '张三'); s.write(1, 1, 7); s.write(1, 2, datetime.date(1996, 5, 4), d)\n"
        "s.write(2, 0, 'Li'); s.write(2, 1, 2.5)\n"
        "b.add_sheet('Other').write(0, 0, 'x')\n"
        "b.save(sys.argv[1])\n";
    WriteFileBytes(path + ".py", script);
    // ASSERT_EQ compiles only in a function that returns void, and a failure ends this helper, not
    // the test that called it.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + path + ".py' '" + path + "'").c_str()), 0);
}

// The Extended Properties value holds semicolons of its own, hence the inner quotes.
// ReadOnly=False asks for write access, so the later refusal cannot come from the connection
// string.
CString XlsString(const std::string& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
           CConnectionString::QuoteValue(CString::FromUTF8(path)) +
           ";Extended Properties=\"Excel 8.0;HDR=YES;IMEX=0;ReadOnly=False\"";
}

TEST(Xls, SheetsOfAnExcel97WorkbookAreReadOnlyTables) {
    CTempFolder folder;
    const std::string path = folder.File("persons.xls");
    WriteXls(path);
    const std::string before = ReadFileBytes(path);
    auto connection = std::make_shared<Connection>();
    connection->Open(XlsString(path));

    std::vector<CString> names;
    auto schema = connection->OpenSchema(adSchemaTables);
    for (; !schema->GetadoEOF(); schema->MoveNext())
        names.push_back(schema->GetCollect("TABLE_NAME").ToString());
    // Sheets appear as tables with a "$" after the name, in workbook order: sorted by name, Other
    // would come first.
    EXPECT_EQ(names, (std::vector<CString>{"Sheet1$", "Other$"}));

    auto rs = std::make_shared<Recordset>();
    rs->Open("SELECT * FROM [Sheet1$]", connection, adOpenStatic, adLockOptimistic, adCmdText);
    ASSERT_EQ(rs->GetRecordCount(), 2);
    auto fields = rs->GetFields();
    EXPECT_EQ(fields->GetItem(0L)->GetName(), U8("姓名"));
    EXPECT_EQ(fields->GetItem(1L)->GetType(), adDouble);
    EXPECT_EQ(fields->GetItem(2L)->GetType(), adDate);
    EXPECT_EQ(rs->GetCollect(U8("姓名")).ToString(), U8("张三"));
    EXPECT_EQ(rs->GetCollect("Number").ToString(), "7");
    EXPECT_EQ(rs->GetCollect("Born").ToString(), "1996/5/4");
    rs->MoveNext();
    EXPECT_EQ(rs->GetCollect("Number").ToString(), "2.5");

    // The cursor stands on the second row here, and either of the two calls may be the one that
    // throws.
    EXPECT_THROW(
        {
            rs->PutCollect("Number", _variant_t(3.0));
            rs->Update();
        },
        _com_error)
        << "an Excel 97-2003 workbook is never written";
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
