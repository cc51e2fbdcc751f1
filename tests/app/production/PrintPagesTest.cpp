// The pages of card production's print runs on real SQLite files, drawn into a recording
// of the sheet in tenths of a millimetre: how many pages, which record each card carries,
// which objects print, and where the sources stand afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/production/printing/CardPagePrinter.h"
#include "app/production/printing/PrintJob.h"
#include "app/res/Resource.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"
#include "tests/app/production/ProductionFixture.h"

namespace {

// A4 as width and height in tenths of a millimetre; the array order is what PageTexts hands to the
// recording.
constexpr int kPortraitSheet[] = {2100, 2970};
constexpr int kLandscapeSheet[] = {2970, 2100};

class PrintPagesTest : public CProductionTest {
protected:
    // A CR-80 landscape card bound to "员工" of n records named "n0", "n1", ...
    void MakeStaff(int n) {
        // The recursion starts from 0 and stops at n - 1, so n = 3 gives the rows 0, 1 and 2. It
        // yields one row even for n = 0, so n must be at least 1. The ID equals the record's
        // index, and so a printed name tells which record was used.
        const std::string fill =
            "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c "
            "WHERE i < " +
            std::to_string(n - 1) + ") INSERT INTO 员工 SELECT i, 'n' || i FROM c";
        MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)", fill.c_str()});
        Bind("员工");
        m_doc->m_strStandard = "CR-80";
        m_doc->m_byOrientation = 1;
        m_doc->m_rcCard = CRect(0, 0, 856, 540);
        // Kept so that a test can read the text the card shows after a run.
        m_name = AddText("姓名");
        // This second text goes on the back, so a page of either side prints the name once.
        AddText("姓名", true);
    }
    // The texts page p printed, in order.
    std::vector<std::string> PageTexts(CPrintJob& job, int page, const int sheet[2]) {
        CRecordingDC dc(sheet[0], sheet[1]);
        CPrintInfo info;
        info.m_nCurPage = static_cast<UINT>(page);
        EXPECT_TRUE(job.PrintPage(&dc, &info));
        std::vector<std::string> texts;
        for (const CDrawCall& call : dc.Calls()) {
            // Drawing calls without text are passed over, which lets the result be compared
            // directly with a list of names.
            if (!call.text.empty())
                texts.push_back(call.text.utf8_string());
        }
        return texts;
    }

    // Null until MakeStaff has run.
    CDynamicText* m_name = nullptr;
};

TEST_F(PrintPagesTest, ABatchPrintsEachRecordOnItsPageAndEndsOnTheFirstRecord) {
    MakeStaff(3);
    Enter();
    // The sources start on the last record to show that a batch begins at the first one wherever
    // they stand.
    m_sources->OnMoveRecord(ID_RECORD_LAST);
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideFront, 0, 0, 0, 1}, FALSE);
    ASSERT_EQ(job.GetPageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(PageTexts(job, page, kLandscapeSheet),
                  std::vector<std::string>{"n" + std::to_string(page - 1)})
            << "page " << page;
        // Checked after each page and not just at the end: drawing page 3 uses record 2, yet the
        // source stands on index 0 again afterwards.
        EXPECT_EQ(Source(0).m_nCurrentIndex, 0) << "page " << page;
    }
    // The preview may draw a page again, and out of order.
    EXPECT_EQ(PageTexts(job, 2, kLandscapeSheet), std::vector<std::string>{"n1"});
}

TEST_F(PrintPagesTest, TheCurrentCardPrintsItsFrontThenItsBackAndStaysCurrent) {
    MakeStaff(5);
    m_name->m_strFieldName = U8("姓名");
    Enter();
    // Two moves from the first record lead to index 2, whose name is n2.
    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    m_sources->OnMoveRecord(ID_RECORD_NEXT);
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideBoth, 0, 0, 0, 0}, FALSE);
    ASSERT_EQ(job.GetPageCount(), 2);
    EXPECT_EQ(PageTexts(job, 1, kLandscapeSheet), std::vector<std::string>{"n2"});
    EXPECT_EQ(PageTexts(job, 2, kLandscapeSheet), std::vector<std::string>{"n2"});
    // Unlike a batch, printing the current card leaves the source where the user had put it.
    EXPECT_EQ(Source(0).m_nCurrentIndex, 2);
}

// The pages leave the card on their own records; once the run into a file is done the
// card shows the record the sources stand on again: the first in a batch, else the current.
TEST_F(PrintPagesTest, AfterARunIntoAFileTheCardShowsTheCurrentRecordAgain) {
    struct Case {
        const char* what;
        SPrintSettings settings;
        const char* shown;
    };
    const Case cases[] = {
        {"batch", {PrintSideFront, 0, 0, 0, 1}, "n0"},
        {"laminated current card", {PrintSideFront, 1, 0, 0, 0}, "n3"},
    };
    MakeStaff(25);
    Enter();
    for (const Case& c : cases) {
        // Starting again from the first record puts both cases on index 3, although the batch
        // before has moved the sources.
        m_sources->OnMoveRecord(ID_RECORD_FIRST);
        for (int i = 0; i < 3; ++i)
            m_sources->OnMoveRecord(ID_RECORD_NEXT);
        CPrintJob job(*m_doc, m_sources.get(), c.settings, FALSE);
        ASSERT_EQ(job.PrintToPdf(CString::FromUTF8(m_data.File("run.pdf"))),
                  PdfPrintResult::Printed)
            << c.what;
        EXPECT_EQ(m_name->m_strText.utf8_string(), c.shown) << c.what;
    }
}

// 25 CR-80 landscape cards, ten a sheet, both sides: fronts on odd pages, their backs
// behind them with the columns exchanged.
TEST_F(PrintPagesTest, ALaminatedBatchPutsEachRecordInItsSlot) {
    MakeStaff(25);
    Enter();
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideBoth, 1, 0, 0, 1}, FALSE);
    // Ten cards a sheet make three sheets for 25 records, the last one half full, and two sides
    // make six pages.
    ASSERT_EQ(job.GetPageCount(), 6);
    // Built from the same document, sources and settings as the job, so its slot numbers describe
    // the job's pages.
    const CCardPagePrinter printer(*m_doc, m_sources.get(), {PrintSideBoth, 1, 0, 0, 1}, FALSE);
    struct Case {
        int page;
        std::vector<int> slots;  // the card of each slot
    };
    // Slots run across the two columns while cards run down them: page 3 is the second front
    // sheet, with 10 to 14 on the left and 15 to 19 on the right. Page 4 swaps each pair, so that
    // the back of card 10 lies behind its front. Page 5 numbers its slots up to 29 although the
    // records end at 24.
    const Case cases[] = {
        {3, {10, 15, 11, 16, 12, 17, 13, 18, 14, 19}},
        {4, {15, 10, 16, 11, 17, 12, 18, 13, 19, 14}},
        {5, {20, 25, 21, 26, 22, 27, 23, 28, 24, 29}},
    };
    for (const Case& c : cases) {
        std::vector<int> slots;
        std::vector<std::string> printed;
        for (int s = 0; s < printer.CardsOnPage(); ++s) {
            const int k = printer.CardIndexOfSlot(c.page, s);
            slots.push_back(k);
            // Slots past the last record still get a card number but must print no text.
            if (k < 25)
                printed.push_back("n" + std::to_string(k));
        }
        EXPECT_EQ(slots, c.slots) << "page " << c.page;
        // The page must draw its names in slot order, which ties the slot numbers to what really
        // appears on the sheet.
        EXPECT_EQ(PageTexts(job, c.page, kPortraitSheet), printed) << "page " << c.page;
    }
}

// Shared by the page count tests with and without records.
struct SPageCountCase {
    const char* what;
    SPrintSettings settings;
    int pages;
};

TEST_F(PrintPagesTest, PageCountsOfABoundTableOf25Records) {
    // Laminated batches round up to whole sheets: 25 / 10 gives 3 for one side and 6 for both.
    // Without lamination each record takes a page per side, 25 or 50.
    const SPageCountCase cases[] = {
        {"current card, both sides", {PrintSideBoth, 0, 0, 0, 0}, 2},
        {"current card, laminated, fronts", {PrintSideFront, 1, 0, 0, 0}, 1},
        {"batch, fronts", {PrintSideFront, 0, 0, 0, 1}, 25},
        {"batch, both sides", {PrintSideBoth, 0, 0, 0, 1}, 50},
        {"batch, laminated CR-80, both sides", {PrintSideBoth, 1, 0, 0, 1}, 6},
        {"batch, laminated CR-80, backs", {PrintSideBack, 1, 0, 0, 1}, 3},
    };
    MakeStaff(25);
    Enter();
    for (const SPageCountCase& c : cases)
        EXPECT_EQ(CPrintJob(*m_doc, m_sources.get(), c.settings, FALSE).GetPageCount(), c.pages)
            << c.what;
}

TEST_F(PrintPagesTest, PageCountsWithoutRecords) {
    // An empty table counts as one card, so a batch still has one page per side and never zero.
    const SPageCountCase cases[] = {
        {"batch, backs", {PrintSideBack, 0, 0, 0, 1}, 1},
        {"batch, both sides", {PrintSideBoth, 0, 0, 0, 1}, 2},
        {"batch, laminated, both sides", {PrintSideBoth, 1, 0, 0, 1}, 2},
        {"current card", {PrintSideFront, 0, 0, 0, 0}, 1},
    };
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)"});
    Bind("员工");
    m_doc->m_strStandard = "CR-80";
    AddText("姓名");
    Enter();
    for (const SPageCountCase& c : cases) {
        EXPECT_EQ(CPrintJob(*m_doc, m_sources.get(), c.settings, FALSE).GetPageCount(), c.pages)
            << c.what;
        // A job without sources has to count just as one whose table is empty.
        EXPECT_EQ(CPrintJob(*m_doc, nullptr, c.settings, FALSE).GetPageCount(), c.pages)
            << c.what << ", no source";
    }
}

// A photo table shorter than the bound table leaves the last cards without a photo; a
// longer one adds no cards.
class BoundTableDecidesTest : public PrintPagesTest,
                              public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BoundTableDecidesTest, WhichCardsPrintAndWithWhichPhoto) {
    const auto [bound, photos] = GetParam();
    const std::string staff =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < " +
        std::to_string(bound - 1) + ") INSERT INTO 员工 SELECT i, 'n' || i FROM n";
    // For 0 photos this text would still insert one row, because the recursion starts with SELECT
    // 0; the list of statements below then takes a plain SELECT 1 in its place.
    const std::string rows =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < " +
        std::to_string(photos - 1) + ") INSERT INTO 照片表 SELECT i, X'00' FROM n";
    // An empty photo table stands on no record and reaches no card.
    MakeAndConnect({"CREATE TABLE 员工 (ID INTEGER PRIMARY KEY, 姓名 TEXT)",
                    "CREATE TABLE 照片表 (ID INTEGER PRIMARY KEY, 照片 BLOB)", staff.c_str(),
                    photos > 0 ? rows.c_str() : "SELECT 1"});
    Bind("员工");
    m_doc->m_strStandard = "CR-80";
    m_doc->m_rcCard = CRect(0, 0, 856, 540);
    AddText("姓名");
    CDynamicImage* photo = AddImage("照片", PhotoStorageColumn, "照片表");
    Enter();
    CPrintJob job(*m_doc, m_sources.get(), {PrintSideFront, 0, 0, 0, 1}, FALSE);
    EXPECT_EQ(job.GetPageCount(), bound);
    // Two pages beyond the last are asked for as well: PrintPage must still succeed there and draw
    // no text.
    for (int page = 1; page <= bound + 2; ++page) {
        // Cleared before each page, so a value of 0 or more afterwards was set by this page and
        // not by an earlier one.
        photo->m_nPrintRecord = -1;
        const std::vector<std::string> texts = PageTexts(job, page, kLandscapeSheet);
        EXPECT_EQ(texts.size(), page <= bound ? 1u : 0u) << "page " << page;
        EXPECT_EQ(photo->m_nPrintRecord >= 0, page <= bound && page <= photos) << "page " << page;
    }
}

// With 12 records and 7 photos, pages 8 to 12 print a name without a photo. With 7 and 12 the run
// ends at page 7, and with 4 and 0 no page has a photo.
INSTANTIATE_TEST_SUITE_P(BoundAndPhotoTables, BoundTableDecidesTest,
                         testing::Values(std::pair{12, 7}, std::pair{7, 12}, std::pair{4, 0}));

TEST_F(PrintPagesTest, WithoutRecordSourcesEveryPageIsTheDesignedCard) {
    m_doc->m_rcCard = CRect(0, 0, 856, 540);
    auto* text = static_cast<CStaticText*>(Add(CardObjectStaticText));
    text->m_strDisplay = U8("固定");
    // Batch is requested, but without sources there are no records to count and the job comes to a
    // single page.
    CPrintJob job(*m_doc, nullptr, {PrintSideFront, 0, 0, 0, 1}, FALSE);
    ASSERT_EQ(job.GetPageCount(), 1);
    EXPECT_EQ(PageTexts(job, 1, kLandscapeSheet), std::vector<std::string>{"固定"});
}

TEST_F(PrintPagesTest, ThePrinterTurnsWithTheCardOrOnLaminationWithTheSheet) {
    struct Case {
        const char* standard;
        BYTE orientation;
        int lamination;
        int printer;
        double widthMm, heightMm;
    };
    // Without lamination the paper is the card and turns with it. With lamination it is an A4
    // sheet whose direction depends on the standard too: a landscape CR-80 goes on an upright
    // sheet, a landscape CR-100 on one lying across. In the orientation columns 1 is landscape and
    // 0 portrait.
    const Case cases[] = {
        {"CR-100", 1, 0, 1, 98.5, 67.0},  {"CR-100", 1, 1, 1, 297.0, 210.0},
        {"CR-80", 1, 1, 0, 210.0, 297.0}, {"CR-80", 0, 1, 1, 297.0, 210.0},
        {"CR-80", 0, 0, 0, 54.0, 85.6},   {"CR-90", 0, 1, 0, 210.0, 297.0},
        {"CR-90", 1, 0, 1, 92.0, 62.0},
    };
    for (const Case& c : cases) {
        m_doc->m_strStandard = c.standard;
        m_doc->m_byOrientation = c.orientation;
        const bool cr100 = CString(c.standard) == "CR-100", cr90 = CString(c.standard) == "CR-90";
        // Card sides in tenths of a millimetre, so 985 by 670 is expected back as 98.5 by 67.0 mm.
        const int shortSide = cr100  ? 670
                              : cr90 ? 620
                                     : 540,
                  longSide = cr100  ? 985
                             : cr90 ? 920
                                    : 856;
        // The rectangle has to agree with the orientation: width and height change places for a
        // portrait card.
        m_doc->m_rcCard =
            c.orientation ? CRect(0, 0, longSide, shortSide) : CRect(0, 0, shortSide, longSide);
        // Orientation and paper size need the card and the settings but no records, so no sources
        // are passed.
        const CPrintJob job(*m_doc, nullptr, {PrintSideFront, c.lamination, 0, 0, 0}, FALSE);
        const std::string what = std::string(c.standard) +
                                 (c.orientation ? " landscape" : " portrait") +
                                 (c.lamination ? ", laminated" : "");
        EXPECT_EQ(job.GetOrientation(), c.printer) << what;
        double width = 0, height = 0;
        job.GetPaperSize(width, height);
        EXPECT_NEAR(width, c.widthMm, 0.01) << what;
        EXPECT_NEAR(height, c.heightMm, 0.01) << what;
    }
}

}  // namespace
