// Workbooks and genuine Access files write every change through at once: a transaction
// there is refused as a feature the provider lacks, and the connection stays usable.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "platform/data/ComError.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestSupport.h"

namespace {

// Makes a workbook with one header cell and one data row. It lives in the caller's folder, so the
// folder must outlast its use.
std::string OneSheetWorkbook(const CTempFolder& folder) {
    const std::string path = folder.File("book.xlsx");
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    worksheet_write_string(sheet, 0, 0, "Name", nullptr);
    worksheet_write_string(sheet, 1, 0, "Ada", nullptr);
    // libxlsxwriter writes the file only here, so the path can be opened only after this call.
    workbook_close(book);
    return path;
}

}  // namespace

TEST(FileProviderTransactions, WorkbooksAndAccessFilesReportThatTheyHaveNone) {
    CTempFolder folder;
    struct Case {
        const char* name;
        CString connect;
    };
    // The workbook is written while this array is being filled, before the loop opens anything.
    const Case cases[] = {
        {"xlsx", "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" +
                     CConnectionString::QuoteValue(CString::FromUTF8(OneSheetWorkbook(folder))) +
                     ";Extended Properties=Excel 12.0"},
        {"mdb", CString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + VELLINO_FIXTURES_DIR +
                    "/access/nwind.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto connection = std::make_shared<Connection>();
        connection->Open(c.connect);
        EXPECT_FALSE(connection->HasTransactions());
        // The unary plus turns each lambda into a plain function pointer, giving the list a single
        // element type. Commit and rollback are tried although no transaction has begun, and must
        // be refused with the same error.
        for (void (*step)(Connection&) :
             {+[](Connection& k) { k.BeginTrans(); }, +[](Connection& k) { k.CommitTrans(); },
              +[](Connection& k) { k.RollbackTrans(); }}) {
            try {
                step(*connection);
                ADD_FAILURE() << "no error";
            } catch (const _com_error& e) {
                EXPECT_EQ(e.Error(), adErrFeatureNotAvailable);
            }
        }
        // After three refusals on this connection it can still list at least one table.
        EXPECT_FALSE(connection->OpenSchema(adSchemaTables)->GetadoEOF());
    }
}
