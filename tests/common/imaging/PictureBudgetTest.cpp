// Pictures decoded under one budget of pixels, by their owners in turn and by the
// workers that decode a side's pictures ahead.

#include <gtest/gtest.h>

#include "common/imaging/ImageOper.h"
#include "common/imaging/PictureBudget.h"
#include "common/imaging/PicturesDecodedAhead.h"
#include "platform/gdi/ImageCodec.h"
#include "tests/common/imaging/ImageTestPictures.h"

namespace {

// A failed encoding is recorded as a test failure, but the function still returns whatever bytes
// it has.
std::vector<BYTE> Encoded(const CPixelBuffer& picture, PictureFormat format) {
    std::vector<BYTE> bytes;
    EXPECT_TRUE(EncodePicture(picture, format, bytes));
    return bytes;
}

// The budget is not passed to LoadFromData; it applies to decoding for as long as the object is in
// scope. The cases share one budget, so their order matters, each starting from what the previous
// ones left.
TEST(PictureBudget, PicturesInTurnAreReducedToWhatIsLeftThenRefused) {
    const std::vector<BYTE> jpeg = Encoded(Gradient(64, 48), PictureFormat::Jpeg);
    const std::vector<BYTE> png = Encoded(Gradient(5, 3), PictureFormat::Png);
    struct Case {
        const char* what;
        const std::vector<BYTE>* bytes;
        CSize size;  // empty: refused
    };
    // 5000 less 64 * 48 leaves 1928. At 7/8 the JPEG needs 56 * 42 = 2352, so 6/8 is taken and 200
    // remain; 2/8 costs 192 and leaves 8. The smallest reduction, 8 * 6 = 48, no longer fits, nor
    // do the 15 pixels of the PNG.
    const Case cases[] = {
        {"whole", &jpeg, CSize(64, 48)},
        {"6/8 within 1928 left", &jpeg, CSize(48, 36)},
        {"2/8 within 200 left", &jpeg, CSize(16, 12)},
        {"not even 1/8 in 8 left", &jpeg, CSize()},
        {"a PNG cannot be reduced", &png, CSize()},
    };
    {
        const CPictureBudget budget(5000);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CImageOper image;
            // An empty expected size doubles as the sign that loading must fail.
            EXPECT_EQ(image.LoadFromData(c.bytes->data(), int(c.bytes->size()), nullptr),
                      c.size.cx != 0);
            EXPECT_EQ(image.GetSize(), c.size);
        }
        EXPECT_EQ(budget.Spent(), 64u * 48 + 48 * 36 + 16 * 12);
        EXPECT_TRUE(budget.Refused());
    }
    CImageOper after;
    ASSERT_TRUE(after.LoadFromData(jpeg.data(), int(jpeg.size()), nullptr));
    EXPECT_EQ(after.GetSize(), CSize(64, 48)) << "the budget ends with its scope";
}

TEST(PictureBudget, WorkersDecodingAheadChargeTheBudget) {
    const std::vector<BYTE> jpeg = Encoded(Gradient(64, 48), PictureFormat::Jpeg);
    const CPictureBudget budget(10000);
    std::uint64_t held = 0;
    int loaded = 0;
    {
        // Six copies of the same JPEG are handed over, and the loop then loads the same bytes six
        // times. The inner scope ends the decoding ahead before the totals are checked, while the
        // budget outlives it.
        const CPicturesDecodedAhead ahead(std::vector(6, jpeg));
        for (int i = 0; i < 6; ++i) {
            CImageOper image;
            loaded += image.LoadFromData(jpeg.data(), int(jpeg.size()), nullptr);
            held += std::uint64_t(image.m_nWidth) * image.m_nHeight;
        }
    }
    // Three whole and one at 4/8 in the 784 pixels left; 1/8 does not fit in the last 16.
    EXPECT_EQ(loaded, 4);
    // The totals are checked, not which load got which size. Equality with Spent means that no
    // pixel is charged twice, once ahead and once on loading, and that refused pictures cost
    // nothing.
    EXPECT_EQ(held, 3u * 64 * 48 + 32 * 24);
    EXPECT_EQ(budget.Spent(), held);
    EXPECT_TRUE(budget.Refused());
}

}  // namespace
