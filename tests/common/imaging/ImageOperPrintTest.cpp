// A picture printed to a PDF file travels as the JPEG it was read from for as long as
// nothing has edited its pixels.

#include <gtest/gtest.h>

#include <functional>

#include "common/imaging/ImageOper.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/PdfDC.h"
#include "tests/common/imaging/ImageTestPictures.h"
#include "tests/support/PdfReading.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ImageOperPrint, OnlyAnUneditedJpegPrintsAsItsOwnBytes) {
    // Fault guarded: an edited photo printing as the JPEG it was before the edit.
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(EncodePicture(Gradient(120, 160), PictureFormat::Jpeg, jpeg));
    struct Case {
        const char* what;
        std::function<void(CImageOper&)> edit;
        const char* encoding;
    };
    const Case cases[] = {
        {"unedited", [](CImageOper&) {}, "jpeg"},
        {"lightened", [](CImageOper& p) { p.AdustLightness(30); }, "image"},
        {"turned half round", [](CImageOper& p) { p.Rotate180(); }, "image"},
        {"cut to a part", [](CImageOper& p) { p.ClipImage(CRect(0, 0, 60, 80)); }, "image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageOper read;
        ASSERT_TRUE(read.LoadFromData(jpeg.data(), static_cast<int>(jpeg.size()), nullptr));
        CImageOper picture;  // a copy, as each record's picture is made
        ASSERT_TRUE(picture.Copy(&read));
        c.edit(picture);
        CTempFolder folder;
        const std::string path = folder.File("photo.pdf");
        {
            CPdfDC dc(CString::FromUTF8(path), 85.6, 54, 600);
            picture.Draw(&dc, CRect(95, 283, 626, 992), TRUE, 0);
            dc.EndPage();
            ASSERT_TRUE(dc.Close());
        }
        EXPECT_EQ(PdfImageEncodings(path), std::vector<std::string>{c.encoding});
    }
}

}  // namespace
