// A picture drawn whole with the JPEG it was decoded from goes into a PDF file as the JPEG's
// own bytes; any other picture, and any picture drawn in memory, as its pixels.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/PdfDC.h"
#include "tests/platform/gdi/TestJpegs.h"
#include "tests/support/PdfReading.h"
#include "tests/support/TestSupport.h"

namespace {

// One page with the picture drawn into the rectangle; the file's size.
std::uintmax_t DrawToPdf(const std::string& path, const CPixelBuffer& picture, const CRect& srcPart,
                         const JpegBytes& jpeg) {
    {
        CPdfDC dc(CString::FromUTF8(path), 85.6, 54, 600);
        dc.StretchPicture(CRect(95, 283, 626, 992), picture, srcPart, jpeg);
        dc.EndPage();
        EXPECT_TRUE(dc.Close());
    }
    return ReadFileBytes(path).size();
}

TEST(PdfJpegPassThrough, OnlyAColourJpegDrawnWholeIsEmbeddedAsItsOwnBytes) {
    // Fault guarded: photos went into the PDF as raw pixels, ten times their JPEG's size
    // (noise, so that the pixels cannot be made small either).
    const auto colour = std::make_shared<const std::vector<BYTE>>(NoiseJpeg(300, 400));
    const auto cmyk = std::make_shared<const std::vector<BYTE>>(CmykJpeg(JCS_CMYK, true));
    const CPixelBuffer colourPixels = *DecodePicture(*colour);
    const CPixelBuffer cmykPixels = *DecodePicture(*cmyk);
    struct Case {
        const char* what;
        const CPixelBuffer& picture;
        CRect srcPart;
        JpegBytes jpeg;
        const char* encoding;
    };
    const Case cases[] = {
        {"the whole picture with its JPEG", colourPixels, colourPixels.Rect(), colour, "jpeg"},
        {"a part of the picture", colourPixels, CRect(0, 0, 300, 200), colour, "image"},
        {"the whole picture without a JPEG", colourPixels, colourPixels.Rect(), nullptr, "image"},
        // Writers disagree on whether CMYK inks are stored inverted: pixels are certain.
        {"a CMYK JPEG", cmykPixels, cmykPixels.Rect(), cmyk, "image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTempFolder folder;
        const std::string path = folder.File("picture.pdf");
        const std::uintmax_t size = DrawToPdf(path, c.picture, c.srcPart, c.jpeg);
        EXPECT_EQ(PdfImageEncodings(path), std::vector<std::string>{c.encoding});
        if (std::string(c.encoding) == "jpeg") {
            EXPECT_GE(size, c.jpeg->size());
            EXPECT_LE(size, c.jpeg->size() + 4096);
        }
    }
}

TEST(PdfJpegPassThrough, APictureInMemoryIsDrawnAlikeWithOrWithoutItsJpeg) {
    // Fault guarded: the JPEG's drawing path shifting or blurring the pixels on screen.
    const auto jpeg = std::make_shared<const std::vector<BYTE>>(NoiseJpeg(30, 40));
    const CPixelBuffer picture = *DecodePicture(*jpeg);
    CImageDC plain(70, 90), withJpeg(70, 90);
    const CRect to(3, 5, 67, 88);
    plain.StretchPicture(to, picture, picture.Rect());
    withJpeg.StretchPicture(to, picture, picture.Rect(), jpeg);
    EXPECT_TRUE(*plain.GetPixels() == *withJpeg.GetPixels());
}

}  // namespace
