// An edit of one row of a workbook rewrites that row and nothing else, whatever the column
// names in the first row: "rowid", names with spaces, names differing only in case, none.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdio>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestSupport.h"

namespace {

// WriteWorkbook writes only the first four, so the fifth column has data but no header cell, and
// the record set has to make up its name.
const char* const kHeads[] = {"rowid", " Name ", "Ärger", "ärger", ""};

// Two rows that agree in their "rowid" column.
void WriteWorkbook(const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    for (lxw_col_t c = 0; c < 4; ++c)
        worksheet_write_string(sheet, 0, c, kHeads[c], nullptr);
    const char* rows[2][4] = {{"A", "a1", "b1", "x1"}, {"B", "a2", "b2", "x2"}};
    for (lxw_row_t r = 0; r < 2; ++r) {
        // Both rows get the number 1 under "rowid", so an update that looked its row up by that
        // column would hit both.
        worksheet_write_number(sheet, r + 1, 0, 1, nullptr);
        // Texts are shifted one column right of the number: rows[1][3], "x2", lands in the fifth
        // column, the one without a header.
        for (lxw_col_t c = 0; c < 4; ++c)
            worksheet_write_string(sheet, r + 1, c + 1, rows[r][c], nullptr);
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// The cells of the first sheet as an independent reader sees them, a row per line.
std::vector<std::string> SheetRows(const CTempFolder& folder, const std::string& path) {
    const std::string script = folder.File("cells.py");
    WriteFileBytes(script, R"(import sys, zipfile, xml.etree.ElementTree as E
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
text = lambda e: ''.join(t.text or '' for t in e.iter(m + 't'))
shared = [text(s) for s in E.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si')] \
    if 'xl/sharedStrings.xml' in z.namelist() else []
for row in E.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'row'):
    cells = []
    for c in row.iter(m + 'c'):
        v = c.find(m + 'v')
        cells.append(shared[int(v.text)] if c.get('t') == 's' else v.text if v is not None else text(c))
    print('|'.join(cells))
)");
    // The rows come from the XML inside the file, so the check does not lean on the code under
    // test.
    FILE* pipe = popen(("/usr/bin/python3 " + script + " " + path).c_str(), "r");
    std::vector<std::string> rows;
    // No rows at all makes the caller's comparison fail, so a reader that cannot start is not
    // mistaken for a match.
    if (!pipe)
        return rows;
    char line[512];
    // fgets keeps the newline, which is why the expected row below ends in one. A row of more than
    // 511 bytes would come back as two entries.
    while (fgets(line, sizeof line, pipe))
        rows.emplace_back(line);
    pclose(pipe);
    return rows;
}

}  // namespace

TEST(ExcelRecordIdentity, AnEditedRowIsTheOnlyOneWrittenBack) {
    CTempFolder folder;
    const std::string path = folder.File("moods.xlsx");
    WriteWorkbook(path);
    const std::vector<std::string> before = SheetRows(folder, path);
    // One header row and two data rows.
    ASSERT_EQ(before.size(), 3u);

    auto connection = std::make_shared<Connection>();
    connection->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" +
                     CConnectionString::QuoteValue(CString::FromUTF8(path)) +
                     ";Extended Properties=Excel 12.0;Persist Security Info=False");
    auto rs = std::make_shared<Recordset>();
    rs->Open("[Sheet1$]", connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    auto fields = rs->GetFields();
    ASSERT_EQ(fields->GetCount(), 5);
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(fields->GetItem(i)->GetName(), U8(kHeads[i])) << "the first row's names stand";
    EXPECT_EQ(fields->GetItem(4L)->GetName(), "F5") << "a blank name is made of the place";
    // The record set opens on the first data row, so this steps to the second, the one that holds
    // "B".
    rs->Move(1);
    rs->PutCollect(" Name ", "B2");
    // Must reach the fourth column, not the third, whose name differs only in the case of its
    // first letter.
    rs->PutCollect(U8("ärger"), "b2x");
    rs->Update();
    rs->Close();
    connection->Close();

    // Starting from the earlier snapshot also checks that the header and the first data row are
    // unchanged.
    std::vector<std::string> expected = before;
    // Index 2 is the second data row. It was "1|B|a2|b2|x2"; only the second and fourth cells
    // differ.
    expected[2] = "1|B2|a2|b2x|x2\n";
    EXPECT_EQ(SheetRows(folder, path), expected);
}
