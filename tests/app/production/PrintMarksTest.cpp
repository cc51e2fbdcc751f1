// The print marks a print run writes back, on real SQLite files: the mark table's rows of
// the printed record's key, or the record's own column without a mark table, and what
// writes none: a preview, laminated sheets, settings that name columns the table lacks.

#include <gtest/gtest.h>

#include <cmath>

#include "app/production/printing/PrintJob.h"
#include "app/production/printing/PrintMark.h"
#include "app/production/printing/ServerTime.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/OleDate.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/app/production/ProductionFixture.h"

namespace {

// Starts each test with two bound records and one matching mark row for each, all unmarked. Until
// UseMarkTable is called the document has no mark table set, and a print marks the 打印标识 column of
// 员工 instead.
class PrintMarksTest : public CProductionTest {
protected:
    void SetUp() override {
        CProductionTest::SetUp();
        MakeAndConnect(
            {"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 编号 TEXT, 工号 INTEGER, "
             "姓名 TEXT, 打印标识 INTEGER DEFAULT 0)",
             "INSERT INTO 员工 VALUES (1, '007', 7, '甲', 0), (2, '7', 70, '乙', 0)",
             "CREATE TABLE 标识 (编号 TEXT, 工号 INTEGER, 已打印 INTEGER DEFAULT 0, "
             "时间 TEXT)",
             "INSERT INTO 标识 VALUES ('007', 7, 0, NULL), ('7', 70, 0, NULL)"});
        Bind("员工");
        m_doc->m_strStandard = "CR-80";
        m_doc->m_rcCard = CRect(0, 0, 856, 540);
        AddText("姓名");
    }
    void UseMarkTable(const char* key, const char* keyType, const char* mark = "已打印",
                      const char* time = "时间") {
        // The flag value 5 differs from the 1 that a record's own column receives, so a 5 can only
        // have come through these settings. The table has to be open before a page prints. A
        // failed open ends this helper but not the test that called it.
        m_doc->m_strFlagTable = U8("标识");
        m_doc->m_strFlagKeyField = U8(key);
        m_doc->m_strFlagKeyType = U8(keyType);
        m_doc->m_strFlagField = U8(mark);
        m_doc->m_strFlagTimeField = U8(time);
        m_doc->m_nFlagValue = 5;
        m_doc->m_flagTable.m_strName = U8("标识");
        m_doc->m_flagTable.m_pConnection = m_doc->m_dbInfo.GetConnectionPrt();
        ASSERT_TRUE(m_doc->m_flagTable.Open(TRUE));
    }
    // Prints page 1 of the current card (the first record).
    void PrintFirstCard(const SPrintSettings& settings, BOOL preview = FALSE) {
        CPrintJob job(*m_doc, m_sources.get(), settings, TRUE);
        // Sizes are in tenths of a millimetre: a laminated page is a whole A4 sheet, any other
        // page is the card itself.
        CRecordingDC dc(settings.m_bLamination ? 2100 : 856, settings.m_bLamination ? 2970 : 540);
        CPrintInfo info;
        info.m_bPreview = preview;
        EXPECT_TRUE(job.PrintPage(&dc, &info));
    }
    long Marked(const char* key) const {
        // The key is compared as text whatever key column the print used, so the result does not
        // depend on the setting under test.
        return Scalar((std::string("SELECT 已打印 FROM 标识 WHERE 编号 = '") + key + "'").c_str());
    }
};

TEST_F(PrintMarksTest, TheKeyPicksTheRowsAsTextOrAsANumber) {
    struct Case {
        const char* key;
        const char* keyType;
    };
    // '007' as text is not '7'; 7 as a number is not 70.
    for (const Case c : {Case{"编号", "文本"}, Case{"工号", "数字"}}) {
        // Both cases expect the same row to be marked, so the first case's result must be wiped
        // before the second prints.
        Run("UPDATE 标识 SET 已打印 = 0, 时间 = NULL");
        UseMarkTable(c.key, c.keyType);
        Enter();
        // The settings give the printed side first, lamination second and batch last; zeros here
        // mean the plain front of the current card.
        PrintFirstCard({PrintSideFront, 0, 0, 0, 0});
        EXPECT_EQ(Marked("007"), 5) << c.key;
        EXPECT_EQ(Marked("7"), 0) << c.key;
        // This table keeps the time as text, so it is parsed back into an OLE date before it can
        // be compared with the clock; text that does not parse fails the assertion below.
        const std::optional<double> time =
            OleDateFromText(Text("SELECT 时间 FROM 标识 WHERE 编号 = '007'"));
        ASSERT_TRUE(time) << c.key;
        EXPECT_LT(std::fabs(*time - OleDateNow()) * 86400.0, 120.0) << c.key;
        EXPECT_TRUE(Null("SELECT 时间 FROM 标识 WHERE 编号 = '7'")) << c.key;
    }
}

TEST_F(PrintMarksTest, ColumnsTheTableLacksAreLeftOut) {
    struct Case {
        const char* what;
        const char* key;
        const char* mark;
        const char* time;
        long marked;
        bool timed;
    };
    // A time column that is absent or unnamed costs just the time: the mark 5 is still written.
    // Without a usable mark column or key column nothing is written at all, so in "no mark column"
    // the time stays null although 时间 exists.
    const Case cases[] = {
        {"no time column", "编号", "已打印", "无此列", 5, false},
        {"time column unnamed", "编号", "已打印", "", 5, false},
        {"no mark column", "编号", "无此列", "时间", 0, false},
        {"mark column unnamed", "编号", "", "时间", 0, false},
        {"no key column", "无此列", "已打印", "时间", 0, false},
    };
    Enter();
    for (const Case& c : cases) {
        Run("UPDATE 标识 SET 已打印 = 0, 时间 = NULL");
        UseMarkTable(c.key, "文本", c.mark, c.time);
        // Prompts add up over the cases, so the count is taken before each print; an unchanged
        // count shows that the column was left out without a message.
        const std::size_t messages = m_prompts.Messages().size();
        PrintFirstCard({PrintSideFront, 0, 0, 0, 0});
        EXPECT_EQ(Marked("007"), c.marked) << c.what;
        EXPECT_EQ(!Null("SELECT 时间 FROM 标识 WHERE 编号 = '007'"), c.timed) << c.what;
        EXPECT_EQ(m_prompts.Messages().size(), messages) << c.what;
    }
}

TEST_F(PrintMarksTest, PreviewsAndLaminatedSheetsWriteNoMark) {
    // The mark table is fully set up and open, so the zeros below come from the kind of print and
    // not from absent settings.
    UseMarkTable("编号", "文本");
    Enter();
    PrintFirstCard({PrintSideFront, 0, 0, 0, 0}, TRUE);
    // Lamination suppresses the mark for the current card as well as for a batch, the last setting
    // being the only difference between these two prints.
    PrintFirstCard({PrintSideFront, 1, 0, 0, 0});
    PrintFirstCard({PrintSideFront, 1, 0, 0, 1});
    EXPECT_EQ(Marked("007"), 0);
    EXPECT_EQ(Marked("7"), 0);
}

// The card printer cannot eject the chip's card and the operator cancels: the run stops,
// its PDF goes and the card that did not come out is not marked.
TEST_F(PrintMarksTest, AnAbortedPageIsNotMarked) {
    UseMarkTable("编号", "文本");
    Enter();
    // The folder is a static setting shared by all documents of the process, hence the reset after
    // the run.
    CICCard::SetLibraryFolder(m_data.PathString() + "/");
    m_doc->m_icCard.m_bEnabled = 1;
    m_doc->m_icCard.SetCurPrintField(0);
    // The answer is queued beforehand because the question comes up while PrintToPdf is running.
    m_prompts.AnswerMessage(IDCANCEL);
    const std::string pdf = m_data.File("cards.pdf");
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideFront, 0, 0, 0, 0}, TRUE);
    EXPECT_EQ(job.PrintToPdf(CString::FromUTF8(pdf)), PdfPrintResult::Stopped);
    CICCard::SetLibraryFolder(CString());
    EXPECT_FALSE(PathExists(pdf));
    EXPECT_EQ(Marked("007"), 0);
    EXPECT_EQ(m_prompts.Messages().size(), 1u) << "the eject question";
}

// A batch into a PDF file marks its cards once the file is written, and none when it cannot
// be written: those cards never came out.
TEST_F(PrintMarksTest, APdfBatchMarksItsCardsOnlyWhenItsFileIsWritten) {
    UseMarkTable("编号", "文本");
    Enter();
    // /dev/full can be opened but refuses the data written to it, so the second case fails at
    // writing and not at opening. The batch covers both records, which is why both rows are
    // checked against the same number.
    const struct {
        const char* what;
        std::string path;
        PdfPrintResult result;
        long marked;
    } cases[] = {
        {"written", m_data.File("cards.pdf"), PdfPrintResult::Printed, 5},
        {"full disk", "/dev/full", PdfPrintResult::WriteFailed, 0},
    };
    for (const auto& c : cases) {
        // Without this the 5 left by the written file would still be there when the failed one is
        // checked.
        Run("UPDATE 标识 SET 已打印 = 0");
        CPrintJob job(*m_doc, m_sources.get(), {PrintSideFront, 0, 0, 0, 1}, TRUE);
        EXPECT_EQ(job.PrintToPdf(CString::FromUTF8(c.path)), c.result) << c.what;
        EXPECT_EQ(Marked("007"), c.marked) << c.what;
        EXPECT_EQ(Marked("7"), c.marked) << c.what;
    }
}

TEST_F(PrintMarksTest, WithoutAMarkTableTheRecordItselfIsMarked) {
    Enter();
    PrintFirstCard({PrintSideFront, 0, 0, 0, 0});
    // No mark table is set, so the printed record gets a 1 in its own column; record 2 was not
    // printed and keeps its 0.
    EXPECT_EQ(Scalar("SELECT 打印标识 FROM 员工 WHERE ID = 1"), 1);
    EXPECT_EQ(Scalar("SELECT 打印标识 FROM 员工 WHERE ID = 2"), 0);
}

TEST(PrintMarkStatement, IdentifiersAreQuotedAndValuesAreParameters) {
    // These are the columns the table is taken to have; the statement can use all three names
    // because each is found here.
    const std::vector<CString> columns = {U8("键"), U8("标]记"), U8("时间")};
    const SPrintMarkColumns names{U8("表]名"), U8("键"), U8("标]记"), U8("时间")};
    const std::optional<SPrintMarkStatement> jet =
        PrintMarkStatement(CDialect(DialectKind::Jet), names, columns);
    ASSERT_TRUE(jet);
    // Jet puts names in square brackets and doubles a closing bracket inside one, so 表]名 becomes
    // [表]]名]. The parameters stand in the order mark, time, key, and values must be bound in that
    // order.
    EXPECT_EQ(jet->m_strText.utf8_string(),
              "UPDATE [表]]名] SET [标]]记] = ?, [时间] = ? WHERE [键] = ?");
    EXPECT_TRUE(jet->m_bWithTime);
    const std::optional<SPrintMarkStatement> postgres =
        PrintMarkStatement(CDialect(DialectKind::Postgres), names, columns);
    ASSERT_TRUE(postgres);
    // With double quotes as delimiters the bracket is an ordinary character and is not doubled.
    EXPECT_EQ(postgres->m_strText.utf8_string(),
              "UPDATE \"表]名\" SET \"标]记\" = ?, \"时间\" = ? WHERE \"键\" = ?");
}

TEST(ServerTime, EachEngineAsksItsOwnClockOrNone) {
    struct Case {
        DialectKind kind;
        const char* query;  // null: this computer's clock
    };
    const Case cases[] = {
        {DialectKind::Jet, nullptr},
        {DialectKind::Sqlite, nullptr},
        {DialectKind::SqlServer, "SELECT GETDATE()"},
        {DialectKind::Postgres, "SELECT LOCALTIMESTAMP(0)"},
        {DialectKind::Odbc, "SELECT {fn NOW()}"},
    };
    for (const Case& c : cases) {
        const std::optional<CString> query = CDialect(c.kind).CurrentTimeQuery();
        EXPECT_EQ(query.has_value(), c.query != nullptr) << static_cast<int>(c.kind);
        // A query present on one side only has already failed the check above; this guard keeps
        // the comparison from reading an empty value.
        if (query && c.query) {
            EXPECT_EQ(query->utf8_string(), c.query);
        }
    }
    // A null connection falls back to this computer's clock. No server takes part, so two seconds
    // are margin enough.
    EXPECT_LT(std::fabs(GetServerTime(nullptr) - OleDateNow()) * 86400.0, 2.0);
}

}  // namespace
