/*
 * Tests the .xls reader directly, without a connection on top. WriteXls has a Python script make a
 * workbook of two sheets, and ReadXlsWorkbook must turn each sheet into a Table whose first row
 * gives the column names and whose cells give the column types. A file of filler bytes must be
 * refused with an error text.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/data/files/OleDate.h"
#include "platform/data/files/XlsReader.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace filetable;

// A BIFF8 workbook written by an independent writer (Debian's python3-xlwt).
bool WriteXls(const std::string& path) {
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
    // The script is written next to the workbook, so it goes away with the caller's temporary
    // folder.
    const std::string scriptPath = path + ".py";
    WriteFileBytes(scriptPath, script);
    return std::system(("/usr/bin/python3 '" + scriptPath + "' '" + path + "'").c_str()) == 0;
}

TEST(Xls, ReadsSheetsOfAnExcel97Workbook) {
    CTempFolder folder;
    const std::string path = folder.File("persons.xls");
    ASSERT_TRUE(WriteXls(path));
    std::vector<Table> sheets;
    CString error;
    ASSERT_TRUE(ReadXlsWorkbook(CString::FromUTF8(path), sheets, error)) << error;
    ASSERT_EQ(sheets.size(), 2u);
    const Table& t = sheets[0];
    // The reader gives the bare sheet name, without a "$" at its end.
    EXPECT_EQ(t.name, "Sheet1");
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].name, U8("姓名"));
    // The column holds 7 and 2.5. Both are read as doubles, so the whole number 7 compares equal
    // to Cell(7.0) below.
    EXPECT_EQ(t.columns[1].adoType, kAdDouble);
    EXPECT_EQ(t.columns[2].adoType, kAdDate);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][0], Cell(U8("张三")));
    EXPECT_EQ(t.rows[0][1], Cell(7.0));
    EXPECT_EQ(t.rows[0][2], Cell(DateValue{OleDateFromCivil(1996, 5, 4)}));
    // The script writes no third cell in this row; the reader still supplies an empty one, so the
    // row can be indexed by column.
    EXPECT_EQ(t.rows[1][2], Cell());
    EXPECT_EQ(sheets[1].name, "Other");
}

TEST(Xls, NoWorkbookIsRefused) {
    CTempFolder folder;
    WriteFileBytes(folder.File("fake.xls"), std::string(4096, 'x'));
    std::vector<Table> sheets;
    CString error;
    EXPECT_FALSE(ReadXlsWorkbook(CString::FromUTF8(folder.File("fake.xls")), sheets, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
