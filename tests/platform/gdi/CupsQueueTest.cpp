// The tests' card printer: the private CUPS server's queue is there with the card's paper
// as its default, and a PDF job comes out of it as a file, unchanged.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/PdfDC.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/PdfReading.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(CupsTestPrinter, TheQueueTakesACardPageAndWritesItOut) {
    std::string why;
    const std::optional<CupsTestQueue> queue = FindCupsTestQueue(why);
    if (!queue)
        GTEST_SKIP() << why;
    const std::optional<std::string> status = RunCommand("lpstat -p " + queue->name);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("enabled"), std::string::npos) << *status;
    const std::optional<std::string> options = RunCommand("lpoptions -p " + queue->name + " -l");
    ASSERT_TRUE(options);
    EXPECT_NE(options->find("*CR80"), std::string::npos) << "the card is the default paper";

    CTempFolder folder;
    const std::string card = folder.File("card.pdf");
    {
        CPdfDC dc(CString::FromUTF8(card), 85.6, 54, 600);
        dc.FillSolidRect(CRect(0, 0, 2022, 213), RGB(0, 0, 255));
        dc.EndPage();
        ASSERT_TRUE(dc.Close());
    }
    const std::string out = PrintThroughQueue(*queue, card);
    ASSERT_FALSE(out.empty()) << "no job came out in " << queue->output;
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(card));
    const std::vector<PdfPageSize> pages = PdfPageSizes(out);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].widthMm, 85.6, 0.1);
    EXPECT_NEAR(pages[0].heightMm, 54, 0.1);
}

}  // namespace
