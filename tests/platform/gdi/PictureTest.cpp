// Pictures: stretching and colour keys on a context, the BMP/DIB layouts at every
// depth, and decoding and encoding through wxImage.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstring>

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 4 x 2 picture of distinct colours.
CPixelBuffer Checker() {
    CPixelBuffer p(4, 2);
    const COLORREF colours[8] = {RGB(255, 0, 0),     RGB(0, 255, 0),  RGB(0, 0, 255),
                                 RGB(255, 255, 255), RGB(0, 0, 0),    RGB(255, 255, 0),
                                 RGB(0, 255, 255),   RGB(255, 0, 255)};
    // Fills row by row: index 6 lands at column 2 of row 1, which makes that pixel RGB(0, 255,
    // 255).
    for (int i = 0; i < 8; ++i)
        p.SetPixel(i % 4, i / 4, colours[i]);
    return p;
}

TEST(Pictures, StretchIsNearestNeighbour) {
    const CPixelBuffer src = Checker();
    CImageDC dc(20, 10);
    // Both directions grow five times, so each source pixel covers a 5 x 5 block: (19, 9) comes
    // from (3, 1).
    dc.StretchPicture(CRect(0, 0, 20, 10), src, src.Rect());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(dc.Pixels().GetPixel(x, y), src.GetPixel(x / 5, y / 5)) << x << "," << y;

    // A part of the picture, and a part reaching outside it (only what exists is used).
    CImageDC part(2, 1);
    // The right and bottom edges are exclusive, so this takes the last two pixels of the lower row
    // at their own size.
    part.StretchPicture(CRect(0, 0, 2, 1), src, CRect(2, 1, 4, 2));
    EXPECT_EQ(part.Pixels().GetPixel(0, 0), src.GetPixel(2, 1));
    EXPECT_EQ(part.Pixels().GetPixel(1, 0), src.GetPixel(3, 1));
    // Nothing of this source rectangle lies within the 4 x 2 picture, so there is nothing to draw
    // and the call reports failure.
    EXPECT_FALSE(part.StretchPicture(CRect(0, 0, 2, 1), src, CRect(10, 10, 20, 20)));
}

TEST(Pictures, ColourKeyIsAnInclusiveRangePerChannel) {
    CPixelBuffer src(3, 1);
    src.SetPixel(0, 0, RGB(10, 20, 30));  // inside the range
    src.SetPixel(1, 0, RGB(10, 20, 31));  // blue one past it
    src.SetPixel(2, 0, RGB(5, 25, 30));   // both ends reached exactly
    // Without inverse the pixels inside the key range are left out and the white stays; with it
    // only those pixels are drawn.
    for (BOOL inverse : {FALSE, TRUE}) {
        CImageDC dc(3, 1);
        dc.FillSolidRect(CRect(0, 0, 3, 1), kWhite);
        // The two colours are the low and the high end of each channel: red 5 to 10, green 20 to
        // 25, blue 30 only. A pixel is keyed when all three channels lie within, so a blue of 31
        // alone takes the middle pixel out of the range.
        dc.StretchPictureKeyed(CRect(0, 0, 3, 1), src, src.Rect(), RGB(5, 20, 30), RGB(10, 25, 30),
                               inverse);
        EXPECT_EQ(dc.Pixels().GetPixel(0, 0), inverse ? RGB(10, 20, 30) : kWhite);
        EXPECT_EQ(dc.Pixels().GetPixel(1, 0), inverse ? kWhite : RGB(10, 20, 31));
        EXPECT_EQ(dc.Pixels().GetPixel(2, 0), inverse ? RGB(5, 25, 30) : kWhite);
    }
}

TEST(Pictures, KeyedPictureWiderThanCairoDrawsNothing) {
    // Cairo makes no surface over 32767 pixels a side: the keyed pixels were written
    // through its null data.
    CPixelBuffer src(40000, 1);
    // The target is only 4 x 1, so it is the width of the source that makes the call fail. The
    // white fill shows that a failed call leaves the target as it was.
    CImageDC dc(4, 1);
    dc.FillSolidRect(CRect(0, 0, 4, 1), kWhite);
    EXPECT_FALSE(dc.StretchPictureKeyed(CRect(0, 0, 4, 1), src, src.Rect(), 1, 1));
    EXPECT_EQ(dc.Pixels().GetPixel(0, 0), kWhite);
}

TEST(Pictures, BlitFromAMemoryContext) {
    CPixelBuffer src = Checker();
    CImageDC memory(src);
    CImageDC dc(8, 4);
    // Doubles the picture both ways, so the last target pixel (7, 3) comes from (3, 1).
    EXPECT_TRUE(dc.StretchBlt(0, 0, 8, 4, &memory, 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(dc.Pixels().GetPixel(7, 3), src.GetPixel(3, 1));
    // Replaces the red that the stretch left at (0, 0) with the blue of source pixel (2, 0), so
    // the check below cannot pass on the earlier result.
    EXPECT_TRUE(dc.BitBlt(0, 0, 1, 1, &memory, 2, 0, SRCCOPY));
    EXPECT_EQ(dc.Pixels().GetPixel(0, 0), src.GetPixel(2, 0));
    CImageDC other(1, 1);
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(DibLayout, RoundTripAtEveryDepth) {
    // Colours every depth keeps exactly: black, white, and at 16 bits and up a primary.
    struct Case {
        int bits;
        std::size_t tableBytes;
        bool keepsColour;
    };
    // The table takes four bytes for each colour: 2, 16 or 256 of them up to 8 bits. At 16 and 32
    // bits its place is taken by three 4-byte colour masks, and 24 bits have neither. Only the
    // 1-bit case cannot keep the red pixel.
    const Case cases[] = {{1, 8, false},  {4, 64, true}, {8, 1024, true},
                          {16, 12, true}, {24, 0, true}, {32, 12, true}};
    CPixelBuffer src(5, 3);
    src.Fill(RGB(255, 255, 255));
    src.SetPixel(0, 0, RGB(0, 0, 0));
    src.SetPixel(4, 2, RGB(255, 0, 0));
    src.SetPixel(2, 1, RGB(0, 0, 0));
    for (const Case& c : cases) {
        const std::vector<BYTE> file = EncodeBmpFile(src, c.bits);
        ASSERT_FALSE(file.empty()) << c.bits;
        BITMAPFILEHEADER fh;
        BITMAPINFOHEADER ih;
        std::memcpy(&fh, file.data(), sizeof fh);
        // The info header follows the 14 bytes of the file header.
        std::memcpy(&ih, file.data() + 14, sizeof ih);
        // The file header is packed: its fields are copied out before comparing.
        const WORD type = fh.bfType;
        const DWORD size = fh.bfSize, offset = fh.bfOffBits;
        // The letters "BM" read as a 16-bit number with the low byte first.
        EXPECT_EQ(type, 0x4D42);
        EXPECT_EQ(size, file.size());
        EXPECT_EQ(offset, 54 + c.tableBytes) << c.bits;
        EXPECT_EQ(ih.biBitCount, c.bits);
        EXPECT_EQ(ih.biCompression, (c.bits == 16 || c.bits == 32) ? BI_BITFIELDS : BI_RGB);
        // Rows are padded to a multiple of four bytes. At 1 bit, five pixels fill one byte but
        // take four, so three rows make 12.
        EXPECT_EQ(ih.biSizeImage, DWORD(DibRowBytes(5, c.bits) * 3));
        EXPECT_EQ(file.size(), 54 + c.tableBytes + ih.biSizeImage);

        std::string error;
        const std::optional<CPixelBuffer> back = DecodeBmpFile(file, error);
        // Stops the test here, as the lines below read through the optional.
        ASSERT_TRUE(back) << c.bits << ": " << error;
        EXPECT_EQ(back->GetPixel(0, 0), RGB(0, 0, 0)) << c.bits;
        EXPECT_EQ(back->GetPixel(2, 1), RGB(0, 0, 0)) << c.bits;
        EXPECT_EQ(back->GetPixel(1, 1), RGB(255, 255, 255)) << c.bits;
        if (c.keepsColour) {
            EXPECT_EQ(back->GetPixel(4, 2), RGB(255, 0, 0)) << c.bits;
        }
    }
    // 24 bits, 5 pixels wide: rows of 16 bytes.
    EXPECT_EQ(DibRowBytes(5, 24), 16);
}

TEST(DibLayout, ThirtyTwoBitsWithoutMasksAndTopDownRows) {
    // BI_RGB at 32 bits has no masks after the header.
    BITMAPINFOHEADER h = MakeDibHeader(2, -1, 32);
    h.biCompression = BI_RGB;
    // Two pixels of four bytes each, straight after the header. A decoder that looked for masks
    // here would take the pixels for them and run out of data.
    std::vector<BYTE> dib(sizeof h + 8);
    std::memcpy(dib.data(), &h, sizeof h);
    // Each pixel is stored blue, green, red and an unused byte, so 1, 2, 3 reads back as RGB(3, 2,
    // 1).
    const BYTE bits[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    std::memcpy(dib.data() + sizeof h, bits, 8);
    std::string error;
    const std::optional<CPixelBuffer> p = DecodeDib(dib, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->GetPixel(0, 0), RGB(3, 2, 1));
    EXPECT_EQ(p->GetPixel(1, 0), RGB(6, 5, 4));
}

TEST(DibLayout, BadHeadersAreRefused) {
    CPixelBuffer src(3, 3);
    // At 8 bits the file has a colour table, which the last case needs.
    const std::vector<BYTE> good = EncodeBmpFile(src, 8);
    struct Case {
        const char* what;
        std::size_t offset;
        DWORD value;
        int width;  // bytes written
    };
    // Offsets count from the start of the file, so the info header's fields begin at 14. The depth
    // is a 16-bit field at 28 with the compression right behind it at 30, hence its two bytes. A
    // table of 300 colours exceeds the 256 that 8 bits can index.
    const Case cases[] = {
        {"bits offset past the end", 10, 0x7FFFFFF0, 4},
        {"header size", 14, 12, 4},
        {"header size past the data", 14, 0x10000, 4},
        {"negative width", 18, 0xFFFFFFFF, 4},
        {"huge height", 22, 0x7FFFFFFF, 4},
        {"depth", 28, 7, 2},
        {"RLE compression", 30, BI_RLE8, 4},
        {"colour table longer than the depth allows", 46, 300, 4},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        // Copies the low bytes of the value, which come first on a little-endian machine, so a
        // width of 2 writes the depth correctly.
        std::memcpy(bad.data() + c.offset, &c.value, c.width);
        std::string error;
        EXPECT_FALSE(DecodeBmpFile(bad, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    // One byte short at the end: the headers are intact and only the last row is incomplete.
    std::vector<BYTE> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(DecodeBmpFile(cut, error));
    // The file size field is not trusted.
    std::vector<BYTE> wrongSize = good;
    // Smaller than the headers themselves, and the file must still decode.
    const DWORD size = 5;
    std::memcpy(wrongSize.data() + 2, &size, 4);
    EXPECT_TRUE(DecodeBmpFile(wrongSize, error));
}

TEST(DibLayout, MutatedHeadersNeverReadOutsideTheData) {
    // Every depth, with header and table bytes changed at random and the file cut at
    // random lengths: each decode either fails or gives a picture, and reads nothing
    // outside the bytes (the sanitizers watch).
    std::uint32_t seed = 7;
    // A linear congruential generator with a fixed seed, so a failing round comes back on every
    // run. The low bits of such a generator repeat after a few steps, so the lowest eight are
    // dropped.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const std::vector<BYTE> good = EncodeBmpFile(Checker(), bits);
        for (int round = 0; round < 400; ++round) {
            std::vector<BYTE> bad = good;
            // The first 70 bytes are the 54 of the headers and the start of the table, masks or
            // pixels. The smallest file, at 1 bit, is exactly 54 + 8 + 8 = 70 bytes long.
            for (int k = 0; k < 3; ++k)
                bad[next() % std::min<std::size_t>(bad.size(), 70)] = BYTE(next());
            // The added one lets the length run from 0, an empty file, up to the full size, a file
            // not cut at all.
            bad.resize(next() % (bad.size() + 1));
            std::string error;
            const std::optional<CPixelBuffer> p = DecodeBmpFile(bad, error);
            if (p) {
                EXPECT_GT(p->Width(), 0);
            } else {
                EXPECT_FALSE(error.empty());
            }
            // The same bytes without the file header, as DecodeDib takes them. A file cut to fewer
            // than 14 bytes gives an empty DIB, where a fixed offset would start past the end.
            const std::vector<BYTE> dib(bad.begin() + std::min<std::size_t>(bad.size(), 14),
                                        bad.end());
            // The result does not matter here; the call is made for the reads it does.
            DecodeDib(dib, error);
        }
    }
}

std::vector<BYTE> TransparentPng() {
    // Registers the handlers only if no earlier test has, so this works in any order and when run
    // alone.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxImage image(4, 1);
    // The alpha channel must exist before SetAlpha may write to it.
    image.InitAlpha();
    const unsigned char alpha[4] = {0, 255, 128, 0};
    for (int x = 0; x < 4; ++x) {
        image.SetRGB(x, 0, 200, 100, 50);
        image.SetAlpha(x, 0, alpha[x]);
    }
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    std::vector<BYTE> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Over black each channel becomes its value times alpha / 255. At alpha 128, 200 gives 100, 100
// gives 50 and 50 gives 25; at alpha 0 the stored colour vanishes and leaves pure black.
TEST(PictureCodec, TransparentPngIsCompositedOverBlackAndKeyedOut) {
    const std::optional<CPixelBuffer> p = DecodePicture(TransparentPng());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(p->GetPixel(1, 0), RGB(200, 100, 50));
    EXPECT_EQ(p->GetPixel(2, 0), RGB(100, 50, 25));
    EXPECT_EQ(p->GetPixel(3, 0), RGB(0, 0, 0));

    // Drawn with black as the key, the card behind shows where the file was transparent.
    CImageDC card(4, 1);
    card.FillSolidRect(CRect(0, 0, 4, 1), RGB(0, 0, 255));
    // Both ends of the key are 0, so only exact black is left out and the blue card stays at the
    // first and last pixels.
    card.StretchPictureKeyed(CRect(0, 0, 4, 1), *p, p->Rect(), 0, 0);
    EXPECT_EQ(card.Pixels().GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(card.Pixels().GetPixel(1, 0), RGB(200, 100, 50));
    EXPECT_EQ(card.Pixels().GetPixel(3, 0), RGB(0, 0, 255));
}

TEST(PictureCodec, EncodeAndDecodeEachFormat) {
    CPixelBuffer src(16, 8);
    src.Fill(RGB(250, 250, 250));
    // The dark half is exactly one 8 x 8 block, the unit in which JPEG transforms brightness, so
    // the lossy copy does not blend it with the light half.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            src.SetPixel(x, y, RGB(10, 10, 10));
    struct Case {
        PictureFormat format;
        BYTE first;
        bool lossless;
    };
    // The second value is the first byte of the format's signature. The TIFF's 'I' means that it
    // is written with the low byte first.
    const Case cases[] = {{PictureFormat::Bmp, 'B', true},
                          {PictureFormat::Png, 0x89, true},
                          {PictureFormat::Jpeg, 0xFF, false},
                          {PictureFormat::Gif, 'G', false},
                          {PictureFormat::Tiff, 'I', true}};
    for (const Case& c : cases) {
        std::vector<BYTE> bytes;
        ASSERT_TRUE(EncodePicture(src, c.format, bytes));
        EXPECT_EQ(bytes[0], c.first);
        const std::optional<CPixelBuffer> back = DecodePicture(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Width(), 16);
        if (c.lossless) {
            EXPECT_EQ(*back, src);
        }
        const COLORREF dark = back->GetPixel(2, 2);
        EXPECT_LT(GetRValue(dark), 40);
    }
    std::vector<BYTE> bytes;
    // A picture without pixels cannot be encoded, and a PNG signature that breaks off after four
    // bytes cannot be decoded.
    EXPECT_FALSE(EncodePicture(CPixelBuffer(), PictureFormat::Png, bytes));
    EXPECT_FALSE(DecodePicture(std::vector<BYTE>{0x89, 'P', 'N', 'G', 1, 2, 3}));
}

TEST(PictureCodec, JpegWithoutMarkerSegmentsAndBrokenJpeg) {
    CPixelBuffer src(8, 8);
    src.Fill(RGB(200, 40, 40));
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(EncodePicture(src, PictureFormat::Jpeg, jpeg));
    // Drop the JFIF segment that follows the start of image.
    ASSERT_EQ(jpeg[2], 0xFF);
    ASSERT_EQ(jpeg[3], 0xE0);
    // The length is stored high byte first and counts its own two bytes but not the marker's. With
    // the usual 16, the next segment starts at 4 + 16 = 20.
    const std::size_t length = std::size_t(jpeg[4]) * 256 + jpeg[5];
    std::vector<BYTE> bare(jpeg.begin(), jpeg.begin() + 2);
    bare.insert(bare.end(), jpeg.begin() + 4 + std::ptrdiff_t(length), jpeg.end());
    const std::optional<CPixelBuffer> back = DecodePicture(bare);
    ASSERT_TRUE(back);
    // JPEG is lossy, so the flat red may come back a few steps off.
    EXPECT_NEAR(GetRValue(back->GetPixel(4, 4)), 200, 6);

    // A start of image and then a frame header that claims 65535 rows, with filler where the
    // width, the components and the rest should be.
    std::vector<BYTE> broken = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF};
    broken.resize(64, 0x5A);
    EXPECT_FALSE(DecodePicture(broken));
    // Ends shortly after the JFIF segment, before there is any picture data.
    std::vector<BYTE> cut(jpeg.begin(), jpeg.begin() + 30);
    EXPECT_FALSE(DecodePicture(cut));
}

TEST(PictureCodec, FilesAreWrittenWholeOrNotAtAll) {
    CTempFolder folder;
    CPixelBuffer src(3, 3);
    const CString path = CString::FromUTF8(folder.File("p.png"));
    ASSERT_TRUE(EncodePictureFile(src, PictureFormat::Png, path));
    EXPECT_TRUE(DecodePictureFile(path));
    // The folder "missing" was not created, so the file cannot be opened for writing and the call
    // must report it.
    EXPECT_FALSE(EncodePictureFile(src, PictureFormat::Png,
                                   CString::FromUTF8(folder.File("missing/p.png"))));
    EXPECT_FALSE(DecodePictureFile(CString::FromUTF8(folder.File("none.png"))));
}

}  // namespace
