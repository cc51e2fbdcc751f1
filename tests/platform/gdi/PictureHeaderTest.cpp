// Pictures other than JPEG ask their pixel allowance with the size their header claims
// before anything is decoded, so a few bytes claiming a huge picture allocate nothing.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageCodec.h"

namespace {

using Bytes = std::vector<BYTE>;

// Low byte first, as BMP, GIF, TIFF "II", PCX, icon and TGA files store numbers: 60000 is 0xEA60
// and goes in as 60 EA. Bits above the sixteenth are dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}

void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// PNG stores its numbers high byte first, so the shifts run 24, 16, 8, 0.
void PutBe32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(BYTE(v >> shift));
}

void PutText(Bytes& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
}

void PngChunk(Bytes& png, const std::string& type, const Bytes& data) {
    PutBe32(png, std::uint32_t(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first;
    // the length written above counts the data alone.
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBe32(png, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// A well-formed PNG: signature, IHDR, one IDAT of a few compressed rows, IEND.
Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, width);
    PutBe32(header, height);
    // Eight bits a channel, colour type 2 (RGB), then the default compression and filter, and no
    // interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PngChunk(png, "IHDR", header);
    // Far less than the claimed picture needs: a single RGB row 60000 pixels wide takes 180001
    // bytes with its filter byte.
    const Bytes rows(64, 0);
    Bytes packed(compressBound(uLong(rows.size())));
    // Goes in as the room available and comes back as the bytes used, which is why the buffer is
    // trimmed afterwards.
    uLongf size = uLongf(packed.size());
    compress(packed.data(), &size, rows.data(), uLong(rows.size()));
    packed.resize(size);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    return png;
}

// A logical screen, then frames each with one tiny block of LZW codes.
Bytes Gif(unsigned screenWidth, unsigned screenHeight, unsigned frameWidth, unsigned frameHeight,
          int frames) {
    Bytes gif;
    PutText(gif, "GIF89a");
    Put16(gif, screenWidth);
    Put16(gif, screenHeight);
    // No global colour table. The signature, the screen size and these three bytes make 13 bytes,
    // where the case without a frame cuts the file.
    gif.insert(gif.end(), {0, 0, 0});
    for (int i = 0; i < frames; ++i) {
        gif.insert(gif.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});  // a graphic control block
        gif.push_back(0x2C);
        Put16(gif, 0);
        Put16(gif, 0);
        Put16(gif, frameWidth);
        Put16(gif, frameHeight);
        // The descriptor's flags, the LZW minimum code size, a block of two data bytes, and the
        // empty block that ends the frame's data.
        gif.insert(gif.end(), {0, 2, 2, 0x4C, 0x01, 0});
    }
    gif.push_back(0x3B);
    return gif;
}

// The file and info headers of a 24-bit BMP and no bits at all.
Bytes BmpHeader(std::int32_t width, std::int32_t height) {
    Bytes bmp = {'B', 'M'};
    // The file header of 14 bytes and the info header of 40 make 54, which is both the file's size
    // and the offset of its bits.
    Put32(bmp, 54);
    Put32(bmp, 0);
    Put32(bmp, 54);
    Put32(bmp, 40);
    Put32(bmp, std::uint32_t(width));
    // A negative height, meaning rows stored from the top down, keeps its two's complement bits
    // through the cast.
    Put32(bmp, std::uint32_t(height));
    Put16(bmp, 1);
    Put16(bmp, 24);
    // Thirty bytes are written by now, up to the bit count; the zeros that follow include the
    // compression field, where 0 is BI_RGB.
    bmp.resize(54, 0);
    return bmp;
}

// A little-endian TIFF whose first directory holds only its width and length.
Bytes Tiff(std::uint32_t width, unsigned length) {
    Bytes tiff = {'I', 'I', 42, 0};
    Put32(tiff, 8);
    Put16(tiff, 2);
    // Each directory entry is a tag, a type, a count and a value, 12 bytes in all. Tag 256 is the
    // width, held as a 32-bit number (type 4).
    Put16(tiff, 256);
    Put16(tiff, 4);
    Put32(tiff, 1);
    Put32(tiff, width);
    Put16(tiff, 257);
    // Type 3 is a 16-bit number. Written as 32 bits with the low byte first, its value still lies
    // in the first two bytes of the field, where a reader looks for it.
    Put16(tiff, 3);
    Put32(tiff, 1);
    Put32(tiff, length);
    Put32(tiff, 0);
    return tiff;
}

// The corners are inclusive, so a picture 60000 pixels wide from a left edge of 0 has an xMax of
// 59999.
Bytes Pcx(unsigned xMax, unsigned yMax) {
    Bytes pcx = {0x0A, 5, 1, 8};
    Put16(pcx, 0);
    Put16(pcx, 0);
    Put16(pcx, xMax);
    Put16(pcx, yMax);
    // Zeros fill the 128-byte header first; the second resize then puts 0xC1 only into the 12
    // bytes after it.
    pcx.resize(128, 0);
    pcx.resize(140, 0xC1);
    return pcx;
}

// An icon (type 1) or cursor (type 2) directory of one picture, which follows it.
Bytes Icon(unsigned type, const Bytes& picture) {
    Bytes icon = {0, 0};
    Put16(icon, type);
    Put16(icon, 1);
    // The directory's one-byte width and height are 0 here, so the claimed size can only come from
    // the picture that follows.
    icon.insert(icon.end(), {0, 0, 0, 0, 1, 0, 32, 0});
    Put32(icon, std::uint32_t(picture.size()));
    // The picture starts after the 6-byte directory header and its one 16-byte entry.
    Put32(icon, 22);
    icon.insert(icon.end(), picture.begin(), picture.end());
    return icon;
}

// The info header of a DIB in an icon, which counts the mask rows in its height.
Bytes IconDib(std::uint32_t width, std::uint32_t height) {
    Bytes dib;
    Put32(dib, 40);
    Put32(dib, width);
    Put32(dib, height * 2);
    Put16(dib, 1);
    Put16(dib, 32);
    dib.resize(40, 0);
    return dib;
}

Bytes Tga(unsigned width, unsigned height) {
    Bytes tga = {0, 0, 2};
    tga.resize(12, 0);
    Put16(tga, width);
    Put16(tga, height);
    // The depth and the descriptor complete the 18-byte header; the last four bytes are all the
    // picture data there is.
    tga.insert(tga.end(), {24, 0, 0x81, 0, 0, 0});
    return tga;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Decodes with an allowance that grants nothing, noting what it was asked.
std::vector<std::uint64_t> AskedWhenRefused(const Bytes& bytes, bool& decoded) {
    std::vector<std::uint64_t> asked;
    // Each request is recorded, so a decoder that asks twice, or not at all, gives a list of
    // another length than one.
    decoded = DecodePicture(bytes, [&](std::uint64_t pixels) {
                  asked.push_back(pixels);
                  return false;
              }).has_value();
    return asked;
}

TEST(PictureHeader, HugeClaimsAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint64_t claimed;
    };
    // The suffix makes the product 64-bit: 3,600,000,000 does not fit in an int.
    const std::uint64_t huge = 60000ull * 60000;
    // For a GIF the claim counts the frames as well: three of 20000 x 20000 make 1,200,000,000
    // pixels, though the screen is only 100 x 100.
    const Case cases[] = {
        {"png", Png(60000, 60000), huge},
        {"png far past any screen", Png(0x7FFFFFFF, 0x7FFFFFFF), 0x7FFFFFFFull * 0x7FFFFFFF},
        {"gif screen and frame", Gif(60000, 60000, 60000, 60000, 1), huge},
        {"gif small screen, huge frames", Gif(100, 100, 20000, 20000, 3), 3ull * 20000 * 20000},
        {"bmp", BmpHeader(60000, 60000), huge},
        {"bmp top-down", BmpHeader(60000, -60000), huge},
        {"tiff", Tiff(60000, 60000), huge},
        {"pcx", Pcx(59999, 59999), huge},
        {"pnm", Text("P6\n# a comment\n60000 60000\n255\n\x01\x02\x03"), huge},
        {"icon of a dib", Icon(1, IconDib(60000, 60000)), huge},
        {"cursor of a png", Icon(2, Png(60000, 60000)), huge},
        {"tga", Tga(60000, 60000), huge},
    };
    for (const Case& c : cases) {
        bool decoded = true;
        // The braces make a list holding the one number; parentheses would make a list of that
        // many zeros.
        EXPECT_EQ(AskedWhenRefused(c.bytes, decoded), std::vector<std::uint64_t>{c.claimed})
            << c.what;
        EXPECT_FALSE(decoded) << c.what;
    }
}

TEST(PictureHeader, UnreadableHeadersAreRefusedWithoutAsking) {
    Bytes notIhdr = Png(4, 4);
    // The first letter of the first chunk's type, after the 8-byte signature and the 4-byte
    // length.
    notIhdr[12] = 'X';
    const auto cut = [](Bytes bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    Bytes pcxReversed = Pcx(10, 10);
    // Low byte of the left edge, after the four fixed bytes. With the right edge at 10 the width
    // would come to 10 - 20 + 1 = -9.
    pcxReversed[4] = 20;  // the left edge right of the right one
    Bytes tiffBig = Tiff(10, 10);
    tiffBig[2] = 43;  // the 64-bit layout
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The cuts fall at chosen places: PNG at 20 keeps the width but not the height, BMP at 30 ends
    // after the bit count, TIFF at 22 ends after the first of its two entries, and an icon at 22
    // keeps its whole directory but none of its picture. The ten-digit PNM width would fit in 32
    // bits and is refused all the same.
    const Case cases[] = {
        {"png cut in its header", cut(Png(4, 4), 20)},
        {"png without IHDR first", notIhdr},
        {"png of no width", Png(0, 10)},
        {"gif without a frame", cut(Gif(10, 10, 10, 10, 1), 13)},
        {"gif frame of no height", Gif(10, 10, 10, 0, 1)},
        {"bmp cut in its header", cut(BmpHeader(4, 4), 30)},
        {"bmp of no width", BmpHeader(0, 4)},
        {"tiff of another layout", tiffBig},
        {"tiff without its length", cut(Tiff(10, 10), 22)},
        {"pcx corners reversed", pcxReversed},
        {"pnm without height", Text("P5 20")},
        {"pnm of ten-digit width", Text("P5 1234567890 2 255\n")},
        {"icon cut in its directory", cut(Icon(1, IconDib(4, 4)), 20)},
        {"icon picture past the end", cut(Icon(1, IconDib(4, 4)), 22)},
        {"tga of no width", Tga(0, 10)},
        {"no known format", Text("not a picture at all")},
    };
    for (const Case& c : cases) {
        bool decoded = true;
        EXPECT_TRUE(AskedWhenRefused(c.bytes, decoded).empty()) << c.what;
        EXPECT_FALSE(decoded) << c.what;
    }
}

// Writes through wxImage directly, for the formats this test does not get from EncodePicture. The
// handler of the type must be registered before the call, or SaveFile fails.
Bytes Saved(const CPixelBuffer& picture, wxBitmapType type) {
    wxImage image(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF c = picture.GetPixel(x, y);
            image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A failed encoding is reported but does not stop the test, since gtest's ASSERT macros need a
// function returning void.
Bytes Encoded(const CPixelBuffer& picture, PictureFormat format) {
    Bytes bytes;
    EXPECT_TRUE(EncodePicture(picture, format, bytes));
    return bytes;
}

// The largest difference in one channel, not their sum: RGB(250, 8, 0) against RGB(255, 0, 0)
// gives 8.
int ChannelDistance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

TEST(PictureHeader, SmallPicturesAskTheirSizeAndDecodeWhole) {
    CPixelBuffer src(5, 3);
    src.Fill(RGB(255, 255, 255));
    src.SetPixel(0, 0, RGB(255, 0, 0));
    src.SetPixel(4, 2, RGB(0, 0, 0));
    src.SetPixel(2, 1, RGB(0, 0, 255));
    // Must come before the table below, whose entries already save pictures through wxImage as
    // they are built.
    EnsureImageHandlers();
    struct Case {
        const char* what;
        Bytes bytes;
        int tolerance;  // GIFs and icons are saved with a palette chosen from the picture
    };
    const Case cases[] = {
        {"png", Encoded(src, PictureFormat::Png), 0},
        {"gif", Encoded(src, PictureFormat::Gif), 8},
        {"bmp", Encoded(src, PictureFormat::Bmp), 0},
        {"tiff", Encoded(src, PictureFormat::Tiff), 0},
        {"pcx", Saved(src, wxBITMAP_TYPE_PCX), 0},
        {"pnm", Saved(src, wxBITMAP_TYPE_PNM), 0},
        {"icon", Saved(src, wxBITMAP_TYPE_ICO), 8},
        {"cursor", Saved(src, wxBITMAP_TYPE_CUR), 8},
        {"tga", Saved(src, wxBITMAP_TYPE_TGA), 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint64_t> asked;
        const std::optional<CPixelBuffer> back = DecodePicture(c.bytes, [&](std::uint64_t pixels) {
            asked.push_back(pixels);
            return true;
        });
        // One request for 5 x 3 pixels. For the icon and the cursor this also shows that the mask
        // rows are left out of the count.
        EXPECT_EQ(asked, std::vector<std::uint64_t>{15}) << c.what;
        ASSERT_TRUE(back) << c.what;
        ASSERT_EQ(back->Width(), 5) << c.what;
        ASSERT_EQ(back->Height(), 3) << c.what;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_LE(ChannelDistance(back->GetPixel(x, y), src.GetPixel(x, y)), c.tolerance)
                    << c.what << " " << x << "," << y;
    }
}

// The clipboard's DIBs and BMP files have the same limit as every other picture.
TEST(PictureHeader, BitmapsLargerThanAPictureMayBeAreRefused) {
    struct Case {
        std::int32_t width, height;
        const char* error;
    };
    // The first case lies exactly on the limit, so it gets past the size check and fails only
    // because no bits follow the header. The others are one column or one row over, and the
    // negative height counts by its absolute value.
    const Case cases[] = {{10000, 10000, "the bitmap data is cut short"},
                          {10001, 10000, "the bitmap is too large"},
                          {10000, -10001, "the bitmap is too large"}};
    for (const Case& c : cases) {
        const Bytes file = BmpHeader(c.width, c.height);
        std::string error;
        // ReadDibInfo expects the info header first, so the file header is skipped.
        EXPECT_FALSE(ReadDibInfo(std::span(file).subspan(kBmpFileHeaderSize), error));
        EXPECT_EQ(error, c.error) << c.width << " x " << c.height;
    }
    // Ties the sizes above to the limit: if it changes, this stops compiling until the cases are
    // chosen anew.
    static_assert(10000ull * 10000 == kMaxPicturePixels);
}

}  // namespace
