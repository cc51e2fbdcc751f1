// The pixel operations of the image object, with the tables of values they must give.
#include <gtest/gtest.h>

#include "common/imaging/ImageOper.h"
#include "platform/gdi/DibCodec.h"
#include "tests/common/imaging/ImageTestPictures.h"

namespace {

// Each check works on its own copy of the picture, so one source buffer can serve several
// operations in a test. At reads through m_hBitmap and therefore needs an image that holds a
// picture.
struct Held {
    CImageOper image;
    explicit Held(CPixelBuffer picture) { image.Copy(&picture); }
    COLORREF At(int x, int y) const { return image.m_hBitmap->GetPixel(x, y); }
};

TEST(ImageProcessing, LightnessAndContrastTables) {
    struct Lightness {
        BYTE v;
        int d, expected;
    };
    // The sum is clamped to 0..255: 250 + 200 gives 255, and 10 - 300 gives 0 rather than wrapping
    // round in a byte.
    const Lightness lightness[] = {{250, 200, 255}, {10, -300, 0}, {100, 27, 127}, {0, 0, 0}};
    for (const Lightness& c : lightness)
        EXPECT_EQ(CImageOper::ImageLightnessAdjust(c.v, c.d), c.expected) << int(c.v) << " " << c.d;

    struct Contrast {
        BYTE v;
        int d;
        BYTE expected;
    };
    // Contrast scales the distance from 127, so 127 itself stays put at any setting. With 64, the
    // value 100 lies 27 below, 27 * (1 + 64/127) is about 40.6, and the result is 86. At -127 the
    // distance shrinks to nothing and every value in the table becomes 127.
    const Contrast contrast[] = {{127, 90, 127},   {127, -127, 127}, {200, 127, 255},
                                 {200, -127, 127}, {0, -127, 127},   {100, 64, 86},
                                 {200, 500, 255}};
    for (const Contrast& c : contrast)
        EXPECT_EQ(CImageOper::ImageContrastAdjust(c.v, c.d), c.expected) << int(c.v) << " " << c.d;
}

TEST(ImageProcessing, AdjustmentsTouchTheBytesTheyShould) {
    CPixelBuffer p(1, 1);
    p.SetPixel(0, 0, RGB(10, 100, 250));
    // The fourth byte is set directly in the buffer because a COLORREF comparison does not show
    // whether an operation changed it.
    p.Bits()[3] = 40;
    {
        Held h(p);
        h.image.AdustLightness(20);
        EXPECT_EQ(h.At(0, 0), RGB(30, 120, 255));
        EXPECT_EQ(h.image.m_hBitmap->Bits()[3], 60);  // the fourth byte too
    }
    {
        Held h(p);
        // Each channel takes its own offset and its own clamp: 10 - 20 stops at 0, 100 + 200 stops
        // at 255, and 250 + 3 is simply 253.
        h.image.AdustRGB(-20, 200, 3);
        EXPECT_EQ(h.At(0, 0), RGB(0, 255, 253));
        EXPECT_EQ(h.image.m_hBitmap->Bits()[3], 40);  // but not here
    }
    {
        Held h(p);
        h.image.AdustContrast(127);
        // At 127 the distance from 127 doubles: 10 falls to -107 and is held at 0, 100 becomes 127
        // - 54 = 73, and 250 rises past 255 and is held there.
        EXPECT_EQ(h.At(0, 0), RGB(0, 73, 255));
    }
    CImageOper empty;
    empty.AdustLightness(10);  // nothing held: nothing happens
    EXPECT_FALSE(empty.m_bLoaded);
}

TEST(ImageProcessing, BlackAndWhiteThreshold) {
    struct Case {
        COLORREF in, out;
    };
    // The cut for greys lies above 128 and no higher than 131. Full red turns black while full
    // green turns white, so the channels do not count equally.
    const Case cases[] = {{RGB(128, 128, 128), RGB(0, 0, 0)},
                          {RGB(131, 131, 131), RGB(255, 255, 255)},
                          {RGB(255, 0, 0), RGB(0, 0, 0)},
                          {RGB(0, 255, 0), RGB(255, 255, 255)}};
    for (const Case& c : cases) {
        CPixelBuffer p(1, 1);
        p.SetPixel(0, 0, c.in);
        Held h(p);
        h.image.ConvertTobit();
        EXPECT_EQ(h.At(0, 0), c.out) << std::hex << c.in;
    }
}

TEST(ImageProcessing, FlipsAndTurns) {
    const CPixelBuffer src = Gradient(3, 2);
    {
        Held h(src);
        // A clockwise turn sends (x, y) to (height - 1 - y, x). In this 3 x 2 source, (0, 0) goes
        // to (1, 0) and (2, 1) goes to (0, 2).
        h.image.Rotate90();
        EXPECT_EQ(h.image.m_nWidth, 2);
        EXPECT_EQ(h.image.m_nHeight, 3);
        EXPECT_EQ(h.At(1, 0), src.GetPixel(0, 0));  // top-left goes to the top right
        EXPECT_EQ(h.At(0, 2), src.GetPixel(2, 1));
    }
    {
        Held h(src);
        // The other quarter turn sends (x, y) to (y, width - 1 - x), so (0, 0) lands at (0, 2).
        h.image.Rotate270();
        EXPECT_EQ(h.image.GetSize(), CSize(2, 3));
        EXPECT_EQ(h.At(0, 2), src.GetPixel(0, 0));  // top-left goes to the bottom left
    }
    {
        Held h(src);
        h.image.Rotate180();
        EXPECT_EQ(h.At(0, 0), src.GetPixel(2, 1));
    }
    {
        Held h(src);
        h.image.updown();
        EXPECT_EQ(h.At(1, 0), src.GetPixel(1, 1));
        // Applied on top of updown, this makes a half turn, hence the same corner value as after
        // Rotate180.
        h.image.leftright();
        EXPECT_EQ(h.At(0, 0), src.GetPixel(2, 1));
    }
    {
        // Four quarter turns give the picture back, on a size that is not a block multiple.
        const CPixelBuffer big = Gradient(131, 70);
        // The size alternates between 131 x 70 and 70 x 131, and the last comparison covers the
        // whole buffer, so a pixel lost at an edge in any of the turns would show.
        Held h(big);
        for (int i = 0; i < 4; ++i)
            h.image.Rotate90();
        EXPECT_EQ(*h.image.m_hBitmap, big);
    }
}

TEST(ImageProcessing, ClipImageKeepsTheRectangleAndReadsNothingOutside) {
    Held h(Gradient(200, 100));
    h.image.ClipImage(CRect(10, 20, 110, 70));
    EXPECT_EQ(h.image.GetSize(), CSize(100, 50));
    EXPECT_EQ(h.At(0, 0), RGB(10, 20, 7));

    Held over(Gradient(20, 10));
    // The rectangle is cut to the picture first: 15..40 by 5..30 against 20 x 10 leaves 15..20 by
    // 5..10, which is 5 x 5.
    over.image.ClipImage(CRect(15, 5, 40, 30));
    EXPECT_EQ(over.image.GetSize(), CSize(5, 5));
    EXPECT_EQ(over.At(0, 0), RGB(15, 5, 7));
    over.image.ClipImage(CRect(50, 50, 60, 60));  // wholly outside: unchanged
    EXPECT_EQ(over.image.GetSize(), CSize(5, 5));
}

TEST(ImageProcessing, PhotoFillReachesDiagonalPixelsAndIgnoresOutsideSeeds) {
    // White in the top-left 4 x 3 corner, black elsewhere, and one white pixel at (4, 3)
    // that touches the white corner only at its own corner.
    CPixelBuffer p(8, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            p.SetPixel(x, y, RGB(255, 255, 255));
    p.SetPixel(4, 3, RGB(255, 255, 255));
    Held h(p);
    // The seed is (1, 1), the fill colour is blue and the tolerance is 0, so just exact white is
    // taken. The step from (3, 2) to (4, 3) is diagonal; a fill that looked at four neighbours
    // would stop at 12 pixels.
    ASSERT_TRUE(h.image.GetPhotoHead(1, 1, 0, 0, 255, 0));
    int blue = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            blue += h.At(x, y) == RGB(0, 0, 255);
    EXPECT_EQ(blue, 12 + 1);
    EXPECT_EQ(h.At(4, 3), RGB(0, 0, 255));
    EXPECT_EQ(h.At(3, 3), RGB(0, 0, 0));

    const CPixelBuffer before = *h.image.m_hBitmap;
    // Column 8 is one past the last column of an 8-wide picture. A seed outside still returns TRUE
    // and changes nothing, whereas an image with no picture returns FALSE.
    EXPECT_TRUE(h.image.GetPhotoHead(8, 0, 255, 0, 0, 10));
    EXPECT_TRUE(h.image.GetPhotoHead(-1, 2, 255, 0, 0, 10));
    EXPECT_EQ(*h.image.m_hBitmap, before);
    CImageOper empty;
    EXPECT_FALSE(empty.GetPhotoHead(0, 0, 0, 0, 0, 0));
}

TEST(ImageProcessing, PhotoFillComparesWithTheSeedColour) {
    // A ramp 0, 10, 20, ... : with tolerance 15 only the pixels within 15 of the seed
    // are filled, though each step is only 10 from its neighbour.
    CPixelBuffer p(6, 1);
    for (int x = 0; x < 6; ++x)
        p.SetPixel(x, 0, RGB(x * 10, x * 10, x * 10));
    Held h(p);
    // Pixel 1 differs from the seed by 10 and is filled; pixel 2 differs by 20 and is not,
    // although a comparison with its neighbour would have let it through.
    h.image.GetPhotoHead(0, 0, 255, 0, 0, 15);
    EXPECT_EQ(h.At(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(h.At(2, 0), RGB(20, 20, 20));
}

TEST(ImageProcessing, TwentyFourBitCopyIsRowAlignedAndUpsideDown) {
    Held h(Gradient(5, 3));
    // The caller owns the returned bitmap and must delete it, as the end of this test does.
    HBITMAP copy = h.image.Get24Bitmap();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->BitCount(), 24);
    const std::vector<BYTE> dib = EncodeDib(*copy, copy->BitCount());
    const BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER);
    EXPECT_EQ(DibRowBytes(5, 24), 16);
    // Source pixel (0, 1) starts the second row of the buffer.
    EXPECT_EQ(rows[16], 7);
    // Pixels are stored blue, green, red, so the bytes 7, 1, 0 are the source colour RGB(0, 1, 7).
    // Five pixels take 15 bytes, padded to 16, which is why the second row starts at 16.
    EXPECT_EQ(rows[17], 1);
    EXPECT_EQ(rows[18], 0);
    EXPECT_EQ(copy->GetPixel(0, 0), RGB(0, 2, 7));  // shown upside down
    DeleteObject(copy);
    CImageOper empty;
    EXPECT_EQ(empty.Get24Bitmap(), nullptr);
}

TEST(ImageProcessing, TransparentCopiesBetweenContexts) {
    CPixelBuffer source(2, 1);
    source.SetPixel(0, 0, RGB(255, 0, 255));
    source.SetPixel(1, 0, RGB(1, 2, 3));
    CImageDC from(source);
    // Both routines must give the same picture. Two source pixels stretch over four, so the key
    // colour covers the left half, which keeps its 9s, and RGB(1, 2, 3) fills the right half.
    for (bool second : {false, true}) {
        CImageDC to(4, 1);
        to.FillSolidRect(CRect(0, 0, 4, 1), RGB(9, 9, 9));
        if (second)
            EXPECT_TRUE(
                CImageOper::TransparentBltU(&to, 0, 0, 4, 1, &from, 0, 0, 2, 1, RGB(255, 0, 255)));
        else
            CImageOper::MyTransparentBlt(&to, 0, 0, 4, 1, &from, 0, 0, 2, 1, RGB(255, 0, 255));
        EXPECT_EQ(to.Pixels().GetPixel(0, 0), RGB(9, 9, 9));
        EXPECT_EQ(to.Pixels().GetPixel(3, 0), RGB(1, 2, 3));
        EXPECT_EQ(to.GetBkColor(), RGB(255, 255, 255));
    }
    CImageDC to(1, 1);
    // A destination of zero width is reported as a failure.
    EXPECT_FALSE(CImageOper::TransparentBltU(&to, 0, 0, 0, 1, &from, 0, 0, 2, 1, 0));
}

}  // namespace
