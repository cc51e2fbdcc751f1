// A picture whose header claims more than the budget holds is refused by the budget
// before it is decoded; one whose header cannot be read is no picture at all.

#include <gtest/gtest.h>

#include <cstring>

#include "common/imaging/PictureBudget.h"
#include "platform/gdi/ImageCodec.h"

namespace {

// The headers of a small BMP claiming another size, with the bits of the small one.
std::vector<BYTE> BmpClaiming(std::int32_t width, std::int32_t height) {
    std::vector<BYTE> bytes;
    EXPECT_TRUE(EncodePicture(CPixelBuffer(4, 4), PictureFormat::Bmp, bytes));
    std::memcpy(&bytes[18], &width, 4);
    std::memcpy(&bytes[22], &height, 4);
    return bytes;
}

TEST(PictureBudgetHeader, ClaimsBeyondTheBudgetAreRefusedByIt) {
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::uint64_t budget;
        bool refused;
    };
    const Case cases[] = {
        {"beyond any one picture", 20000, 20000, CPictureBudget::kDocumentPixels, true},
        {"beyond what the document has left", 100, 100, 5000, true},
        {"a header of no width", 0, 4, CPictureBudget::kDocumentPixels, false},
    };
    for (const Case& c : cases) {
        const CPictureBudget budget(c.budget);
        EXPECT_FALSE(CPictureBudget::Decode(BmpClaiming(c.width, c.height))) << c.what;
        EXPECT_EQ(budget.Refused(), c.refused) << c.what;
        EXPECT_EQ(budget.Spent(), 0u) << c.what;
    }
}

}  // namespace
