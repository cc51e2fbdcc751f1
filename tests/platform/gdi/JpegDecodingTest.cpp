// JPEG decoding beyond plain YCbCr: CMYK and YCCK files as printers' software writes them,
// decoding at a reduced scale within a pixel allowance, and picture files that are no
// pictures at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/gdi/ImageCodec.h"
#include "tests/platform/gdi/TestJpegs.h"
#include "tests/support/TestSupport.h"

namespace {

// Decodes JPEG and PNG data made by the tests and checks colours, reduced sizes and refusals, then
// checks which paths the file reader accepts. Decoding and reading are tested apart: the decoder
// gets bytes and, in one test, a callback that grants or denies a pixel count, while the reader
// gets only a path. Colours are compared through this helper, which allows each channel to be off
// by up to 6 because JPEG compression is lossy.
bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 6 &&
           std::abs(GetGValue(a) - GetGValue(b)) <= 6 && std::abs(GetBValue(a) - GetBValue(b)) <= 6;
}

TEST(JpegDecoding, CmykAndYcckPicturesComeOutInTheirColours) {
    // Fault guarded: CMYK and YCCK JPEGs were refused by the JPEG path.
    struct Case {
        const char* what;
        J_COLOR_SPACE space;
        bool adobe;
    };
    const Case cases[] = {
        {"CMYK with Adobe's inverted inks", JCS_CMYK, true},
        {"YCCK with Adobe's inverted inks", JCS_YCCK, true},
        {"CMYK without Adobe's marker", JCS_CMYK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CPixelBuffer> picture = DecodePicture(CmykJpeg(c.space, c.adobe));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width(), kBlock * static_cast<int>(std::size(kInks)));
        for (std::size_t i = 0; i < std::size(kInks); ++i) {
            // Samples 8 pixels in from the block's left edge, since compression can blur colours
            // where two inks meet. The expected colour is the same in all three cases, so the
            // decoder has to work out for itself whether the inks are inverted.
            const COLORREF seen = picture->GetPixel(static_cast<int>(i) * kBlock + 8, 8);
            EXPECT_TRUE(Near(seen, kInks[i].rgb))
                << kInks[i].name << ": " << std::hex << seen << " for " << kInks[i].rgb;
        }
    }
}

TEST(JpegDecoding, AJpegBeyondItsAllowanceIsDecodedAtAReducedScale) {
    CPixelBuffer pixels(64, 48);
    // One flat colour, so the middle pixel can be checked at any scale.
    pixels.Fill(RGB(200, 40, 90));
    std::vector<BYTE> jpeg, png;
    ASSERT_TRUE(EncodePicture(pixels, PictureFormat::Jpeg, jpeg));
    ASSERT_TRUE(EncodePicture(pixels, PictureFormat::Png, png));
    struct Case {
        const char* what;
        const std::vector<BYTE>* bytes;
        std::uint64_t allowed;
        CSize size;  // empty: refused
    };
    // JPEG sizes go down in eighths, and the largest that fits is taken. With 1500 allowed, 6/8
    // would need 48 * 36 = 1728 pixels, so 5/8 is used, 40 * 30 = 1200. The smallest, 8 * 6, needs
    // 48, so 47 is refused. A PNG has no reduced sizes and is refused as soon as it is one pixel
    // over.
    const Case cases[] = {
        {"JPEG within its allowance", &jpeg, 64 * 48, CSize(64, 48)},
        {"JPEG at 7/8", &jpeg, 64 * 48 - 1, CSize(56, 42)},
        {"JPEG at 5/8", &jpeg, 1500, CSize(40, 30)},
        {"JPEG at 1/8", &jpeg, 48, CSize(8, 6)},
        {"JPEG beyond 1/8", &jpeg, 47, CSize()},
        {"PNG within its allowance", &png, 64 * 48, CSize(64, 48)},
        {"PNG beyond it", &png, 64 * 48 - 1, CSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint64_t> asked;
        const std::optional<CPixelBuffer> picture =
            DecodePicture(*c.bytes, [&](std::uint64_t pixels) {
                // Records each request, so the test can check the order in which sizes are asked
                // for.
                asked.push_back(pixels);
                return pixels <= c.allowed;
            });
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], 64u * 48u) << "the allowance hears the full size first";
        ASSERT_EQ(picture.has_value(), c.size.cx != 0);
        if (!picture)
            continue;
        EXPECT_EQ(CSize(picture->Width(), picture->Height()), c.size);
        EXPECT_TRUE(Near(picture->GetPixel(c.size.cx / 2, c.size.cy / 2), RGB(200, 40, 90)));
    }
}

TEST(JpegDecoding, OnlyRegularFilesOfAPicturesSizeAreRead) {
    // Fault guarded: a folder's length read as about 2^63 and was allocated.
    CTempFolder folder;
    // A folder with a picture's name: the extension must not be enough to have it read.
    std::filesystem::create_directories(folder.File("photo.jpg"));
    const std::string huge = folder.File("huge.jpg");
    std::FILE* file = std::fopen(huge.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fclose(file);
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(huge, kMaxPictureFileBytes + 1);  // sparse: takes no room
    const std::string fits = folder.File("fits.jpg");
    file = std::fopen(fits.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fputs("JPEG?", file);
    std::fclose(file);
    EXPECT_TRUE(ReadPictureFile(CString::FromUTF8(folder.File("photo.jpg"))).empty());
    EXPECT_TRUE(ReadPictureFile("/").empty());
    EXPECT_TRUE(ReadPictureFile(CString::FromUTF8(huge)).empty());
    // The reader does not look at the content: these five bytes are no picture, yet they come back
    // whole. Refused paths give an empty result.
    EXPECT_EQ(ReadPictureFile(CString::FromUTF8(fits)).size(), 5u);
}

}  // namespace
