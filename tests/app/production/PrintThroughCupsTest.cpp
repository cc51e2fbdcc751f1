// The sample's two-sided batch sent to the tests' CUPS queue comes out with every record's
// pages as they went in.

#include "tests/app/production/PrintEndToEndFixture.h"
#include "tests/support/CupsQueue.h"

namespace {

TEST_F(PrintEndToEndTest, ATwoSidedBatchComesOutOfTheCupsQueueAsItWentIn) {
    std::string why;
    const std::optional<CupsTestQueue> queue = FindCupsTestQueue(why);
    if (!queue)
        GTEST_SKIP() << why;
    SPrintSettings batch;
    batch.m_nPrintSide = PrintSideBoth;
    batch.m_bBatch = 1;
    const std::string out = PrintThroughQueue(*queue, PrintToPdf(batch, "batch.pdf"));
    ASSERT_FALSE(out.empty()) << "no job came out in " << queue->output;
    ExpectTwoSidedBatch(out);
}

}  // namespace
