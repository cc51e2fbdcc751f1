// Pictures through the clipboard as device-independent bitmaps.
#include <gtest/gtest.h>

#include "common/imaging/ImageOper.h"
#include "tests/common/imaging/ImageTestPictures.h"

namespace {

TEST(ImageClipboard, PictureRoundTripsThroughTheClipboard) {
    CImageOper empty;
    // With no picture there is nothing to put on the clipboard, and the call reports that.
    EXPECT_FALSE(empty.CopyToBoard());

    CImageOper image;
    CPixelBuffer picture = Gradient(7, 5);
    image.Copy(&picture);
    image.m_strFilePath = "kept.png";
    ASSERT_TRUE(image.CopyToBoard());

    CImageOper pasted;
    pasted.m_strFilePath = "own.png";
    ASSERT_TRUE(pasted.CopyFromBoard());
    EXPECT_EQ(pasted.GetSize(), CSize(7, 5));
    // The corner furthest from the origin shows up a flipped or shifted picture. The path does not
    // travel: the pasted image keeps its own.
    EXPECT_EQ(pasted.m_hBitmap->GetPixel(6, 4), RGB(6, 4, 7));
    EXPECT_EQ(pasted.m_strFilePath, "own.png");
}

}  // namespace
