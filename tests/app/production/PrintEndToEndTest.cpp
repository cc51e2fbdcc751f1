// The sample's fifty records printed as an operator prints them: a two-sided batch into a
// PDF file has a page of the card's size for every side and, on every front, the Code 128
// of that page's record; a laminated batch puts every card into its slot of the sheet.

#include "tests/app/production/PrintEndToEndFixture.h"

namespace {

TEST_F(PrintEndToEndTest, ATwoSidedBatchIntoAPdfFileHasEachRecordOnItsPages) {
    SPrintSettings batch;
    batch.m_nPrintSide = PrintSideBoth;
    batch.m_bBatch = 1;
    ExpectTwoSidedBatch(PrintToPdf(batch, "batch.pdf"));
    EXPECT_TRUE(m_prompts.Messages().empty()) << m_prompts.Messages().front();
}

TEST_F(PrintEndToEndTest, ALaminatedBatchPutsEveryCardIntoItsSlot) {
    SPrintSettings sheets;
    sheets.m_bLamination = 1;
    sheets.m_bBatch = 1;
    const std::string pdf = PrintToPdf(sheets, "sheets.pdf");
    constexpr int kDpi = 600, kCardsPerSheet = 10;
    ASSERT_EQ(PdfPageSizes(pdf).size(), static_cast<std::size_t>(kSampleRecords / kCardsPerSheet));
    // A landscape CR-80 card: slots of 91.1 x 57.5 mm, two across and five down, from
    // (8, 2) mm, 10 mm apart across and 1.5 mm down.
    const auto pixels = [](double tenths) {
        return static_cast<LONG>(tenths / 254.0 * kDpi + 0.5);
    };
    for (int page = 1; page <= kSampleRecords / kCardsPerSheet; ++page) {
        const std::optional<GreyPage> sheet = RenderPageGrey(pdf, page, kDpi);
        ASSERT_TRUE(sheet) << "page " << page;
        for (int slot = 0; slot < kCardsPerSheet; ++slot) {
            const double x = slot % 2 * 1011 + 80, y = slot / 2 * 590 + 20;
            const CRect expected(pixels(x), pixels(y), pixels(x + 911), pixels(y + 575));
            CRect around = expected;
            around.InflateRect(100, 15);  // less than half the space between slots
            const CRect ink = InkBox(*sheet, around);
            SCOPED_TRACE("page " + std::to_string(page) + " slot " + std::to_string(slot));
            EXPECT_NEAR(ink.left, expected.left, 2);
            EXPECT_NEAR(ink.top, expected.top, 2);
            EXPECT_NEAR(ink.right, expected.right, 2);
            EXPECT_NEAR(ink.bottom, expected.bottom, 2);
        }
    }
}

}  // namespace
