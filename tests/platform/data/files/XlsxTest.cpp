/*
 * Tests the .xlsx writer and reader together and apart. Tables written by WriteXlsxWorkbook are
 * read back and compared cell by cell; workbooks made with libxlsxwriter show how the reader
 * treats files from elsewhere; and containers put together by MakeWorkbook let a single XML part
 * be broken at a time. Failures must give false and a message, and must leave both the caller's
 * tables and an earlier file on disk alone.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdlib>

#include "platform/data/files/OleDate.h"
#include "platform/data/files/XlsxReader.h"
#include "platform/data/files/XlsxWriter.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace filetable;

// Each column type has filled and empty cells. The rows bring in what a round trip could lose:
// text with a quote, a semicolon and brackets, a date with a time of day, and an empty cell within
// a filled row.
Table Persons() {
    Table t{U8("人员"),
            {{U8("姓名"), kAdVarWChar, 255},
             {"Age", kAdDouble, 8},
             {U8("出生日期"), kAdDate, 8},
             {"Printed", kAdBoolean, 2}},
            {}};
    t.rows.push_back({U8("张三"), 30.0, DateValue{OleDateFromCivil(1996, 5, 4)}, true});
    t.rows.push_back(
        {CString("O'Brien; [x]"), 41.5, DateValue{OleDateFromCivil(1985, 1, 31, 8, 30, 0)}, false});
    // A wholly empty row stands between filled ones, so dropping it would shift the last row up
    // and change the row count.
    t.rows.push_back({Cell(), Cell(), Cell(), Cell()});
    t.rows.push_back({U8("李四"), 7.0, Cell(), true});
    return t;
}

TEST(Xlsx, WrittenTablesReadBackWithTheirTypes) {
    CTempFolder folder;
    const CString path = CString::FromUTF8(folder.File("persons.xlsx"));
    CString error;
    // The second table has a column but no rows, to show that a header alone survives the round
    // trip.
    ASSERT_TRUE(
        WriteXlsxWorkbook(path, {Persons(), Table{"Empty", {{"A", kAdVarWChar, 255}}, {}}}, error))
        << error;

    std::vector<Table> sheets;
    ASSERT_TRUE(ReadXlsxWorkbook(path, sheets, error)) << error;
    ASSERT_EQ(sheets.size(), 2u);
    const Table& t = sheets[0];
    EXPECT_EQ(t.name, U8("人员"));
    ASSERT_EQ(t.columns.size(), 4u);
    const int types[] = {kAdVarWChar, kAdDouble, kAdDate, kAdBoolean};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.columns[i].name, Persons().columns[i].name);
        EXPECT_EQ(t.columns[i].adoType, types[i]) << i;
    }
    const Table expected = Persons();
    ASSERT_EQ(t.rows.size(), expected.rows.size()) << "every row, the empty one included";
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            // Both pointers are set only if both cells hold dates. If just one does, the exact
            // comparison below runs and fails, so a date read back as a plain number is caught.
            const auto* date = std::get_if<DateValue>(&expected.rows[r][c]);
            const auto* read = std::get_if<DateValue>(&t.rows[r][c]);
            if (date && read) {
                EXPECT_NEAR(read->oleDate, date->oleDate, 1e-9)
                    << r << "," << c;  // a time of day is a fraction
            } else {
                EXPECT_EQ(t.rows[r][c], expected.rows[r][c]) << r << "," << c;
            }
        }
    EXPECT_EQ(sheets[1].name, "Empty");
    EXPECT_EQ(sheets[1].columns.size(), 1u);
    EXPECT_TRUE(sheets[1].rows.empty());
}

TEST(Xlsx, ReadsWorkbooksOfAnotherWriterWithoutNamedRanges) {
    CTempFolder folder;
    const std::string path = folder.File("other.xlsx");
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "d mmm yyyy");
    // Row and column count from zero in this library, so (1, 1) is B2.
    worksheet_write_string(sheet, 1, 1, "Name", nullptr);  // the table starts at B2
    worksheet_write_string(sheet, 1, 3, "Born", nullptr);  // C2 left without a name
    worksheet_write_string(sheet, 2, 1, "Wang", nullptr);
    worksheet_write_number(sheet, 2, 2, 12, nullptr);
    // The cell holds the plain number 36525; only its number format marks it as a date. The reader
    // must look at the format to report kAdDate for the column.
    worksheet_write_number(sheet, 2, 3, 36525, date);
    worksheet_write_formula_num(sheet, 3, 1, "=\"W\"&\"u\"", nullptr, 0);
    worksheet_write_string(sheet, 3, 2, "twelve", nullptr);
    // The name covers the same cells as the table, so a reader that took named ranges for tables
    // would return two instead of one.
    workbook_define_name(book, "Photos", "=Sheet1!$B$2:$D$4");
    workbook_add_chartsheet(book, "Chart1");
    workbook_close(book);

    std::vector<Table> sheets;
    CString error;
    ASSERT_TRUE(ReadXlsxWorkbook(CString::FromUTF8(path), sheets, error)) << error;
    ASSERT_EQ(sheets.size(), 1u) << "the named range and the chart sheet are no tables";
    const Table& t = sheets[0];
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].name, "Name");
    // The position counts from the table's first column, not from the sheet's: column C is the
    // third in the sheet but the second in a table that starts at B, hence F2.
    EXPECT_EQ(t.columns[1].name, "F2") << "unnamed columns are named by position";
    EXPECT_EQ(t.columns[1].adoType, kAdVarWChar) << "numbers and text in one column read as text";
    EXPECT_EQ(t.columns[2].adoType, kAdDate);
    ASSERT_EQ(t.rows.size(), 2u);
    // The cell was written as the number 12 and becomes text because "twelve" stands below it in
    // the same column.
    EXPECT_EQ(t.rows[0][1], Cell(CString("12")));
    EXPECT_EQ(t.rows[0][2], Cell(DateValue{36525}));
    EXPECT_EQ(t.rows[1][1], Cell(CString("twelve")));
}

TEST(Xlsx, DamagedWorkbooksAreRefusedWithAMessage) {
    CTempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a zip", "PK but not really a zip archive"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File(c.name);
        WriteFileBytes(path, c.bytes);
        // The output vector starts with one table in it, so a reader that clears or fills it
        // before failing would be noticed.
        std::vector<Table> sheets{Table{"kept", {}, {}}};
        CString error;
        EXPECT_FALSE(ReadXlsxWorkbook(CString::FromUTF8(path), sheets, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(sheets.size(), 1u) << "nothing is handed out from a failed read";
    }
    CString error;
    std::vector<Table> sheets;
    EXPECT_FALSE(ReadXlsxWorkbook(CString::FromUTF8(folder.File("missing.xlsx")), sheets, error));
}

// A workbook container made part by part, so that each part can be damaged on its own.
std::string MakeWorkbook(
    const CTempFolder& folder, const std::string& name, const std::string& sheetXml,
    const std::string& workbookXml =
        "<workbook><sheets><sheet name='S' r:id='rId1' xmlns:r='r'/></sheets></workbook>") {
    // The parts and the script get names built on the workbook's own path, so cases sharing one
    // folder need different names.
    const std::string path = folder.File(name);
    WriteFileBytes(path + ".sheet", sheetXml);
    WriteFileBytes(path + ".workbook", workbookXml);
    // The parts are read from files rather than pasted into the script, so their quotes need no
    // escaping. The relationship ties rId1 to worksheets/s.xml, a target relative to xl/; a
    // workbook part passed in must use that same id to reach the sheet.
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "z.writestr('xl/workbook.xml', open(sys.argv[1] + '.workbook').read())\n"
        "z.writestr('xl/_rels/workbook.xml.rels', \"<Relationships><Relationship Id='rId1' "
        "Type='http://x/officeDocument/2006/relationships/worksheet' "
        "Target='worksheets/s.xml'/></Relationships>\")\n"
        "z.writestr('xl/worksheets/s.xml', open(sys.argv[1] + '.sheet').read())\n";
    WriteFileBytes(path + ".py", script);
    // EXPECT_EQ is used because this function returns a value, where ASSERT_EQ would not compile.
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + path + ".py' '" + path + "'").c_str()), 0);
    return path;
}

TEST(Xlsx, DamagedPartsAreRefused) {
    CTempFolder folder;
    // The first row holds the header as inline text, which spares the container a shared strings
    // part; the second holds the one data cell.
    const std::string good =
        "<worksheet><sheetData><row r='1'><c r='A1' t='inlineStr'><is><t>Name</t></is></c></row>"
        "<row r='2'><c r='A2'><v>5</v></c></row></sheetData></worksheet>";
    struct Case {
        const char* name;
        std::string sheet;
        std::string workbook;
        bool ok;
    };
    // A sheet ends at column XFD and row 1048576. XFE is 24*676 + 6*26 + 5 = 16385, one past the
    // 16384 columns, and row 1048577 is likewise one past the end.
    const Case cases[] = {
        {"good", good,
         "<workbook><sheets><sheet name='S' r:id='rId1' xmlns:r='r'/></sheets></workbook>", true},
        {"broken sheet XML", "<worksheet><sheetData><row>", "", false},
        {"broken workbook XML", good, "<workbook><sheets>", false},
        {"column past the sheet",
         "<worksheet><sheetData><row r='1'><c r='XFE1'><v>1</v></c></row></sheetData></worksheet>",
         "", false},
        {"row past the sheet",
         "<worksheet><sheetData><row r='1048577'><c "
         "r='A1048577'><v>1</v></c></row></sheetData></worksheet>",
         "", false},
    };
    for (const Case& c : cases) {
        // An empty workbook field means the sound default of MakeWorkbook, so in those cases only
        // the sheet part can cause the refusal.
        const std::string path = c.workbook.empty()
                                     ? MakeWorkbook(folder, c.name, c.sheet)
                                     : MakeWorkbook(folder, c.name, c.sheet, c.workbook);
        std::vector<Table> sheets;
        CString error;
        EXPECT_EQ(ReadXlsxWorkbook(CString::FromUTF8(path), sheets, error), c.ok)
            << c.name << ": " << error;
        if (c.ok) {
            ASSERT_EQ(sheets.size(), 1u);
            EXPECT_EQ(sheets[0].columns[0].name, "Name");
            // Row 1 became the column names, so the first data row is row 2 of the sheet.
            EXPECT_EQ(sheets[0].rows[0][0], Cell(5.0));
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(Xlsx, FailedWriteLeavesTheEarlierWorkbook) {
    CTempFolder folder;
    const std::string path = folder.File("book.xlsx");
    WriteFileBytes(path, "earlier workbook");
    CString error;
    // Excel does not allow brackets in a sheet name, so this table cannot be written under its
    // name.
    EXPECT_FALSE(WriteXlsxWorkbook(CString::FromUTF8(path), {Table{"bad[name]", {}, {}}}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(path), "earlier workbook");
    // A failed write must not leave its temporary file beside the workbook either.
    EXPECT_FALSE(PathExists(path + ".tmp.xlsx"));
    // The table itself is the one that the round trip writes; here the folder is absent, and the
    // writer must report that.
    EXPECT_FALSE(WriteXlsxWorkbook(CString::FromUTF8(folder.File("no/such/folder.xlsx")),
                                   {Persons()}, error));
}

}  // namespace
