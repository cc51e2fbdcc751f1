// The image object: recognising data, loading and saving through files and memory, the
// point strip, copies and drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "common/imaging/ImageOper.h"
#include "common/imaging/PicturesDecodedAhead.h"
#include "platform/core/Resources.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/common/imaging/ImageTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

// Opens the protected recognisers to the tests.
struct CImageOperProbe : CImageOper {
    using CImageOper::GetImgFileType;
    using CImageOper::ImageType;
};

// Failure is reported with EXPECT because ASSERT returns without a value and cannot stand in a
// function that returns bytes; the caller then goes on with whatever was written.
std::vector<BYTE> Encoded(const CPixelBuffer& p, PictureFormat format) {
    std::vector<BYTE> bytes;
    EXPECT_TRUE(EncodePicture(p, format, bytes));
    return bytes;
}

TEST(ImageOper, ImageTypeFromLeadingBytes) {
    struct Case {
        std::vector<BYTE> head;
        ImageDataType type;
    };
    // Pads to 12 bytes, so that length is no reason for rejection and the leading bytes alone
    // decide. The nine-byte case at the end is not padded.
    auto padded = [](std::vector<BYTE> v) {
        v.resize(12, 0);
        return v;
    };
    // The png row is in lower case, while the real PNG data loaded in later tests has capitals:
    // both are recognised.
    const Case cases[] = {
        {padded({'B', 'M'}), ImageDataBmp},
        {padded({'g', 'i', 'f', '8', '9', 'A'}), ImageDataGif},
        {padded({0x0A, 5, 1, 8}), ImageDataPcx},
        {padded({0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}), ImageDataJpeg},
        {padded({0xFF, 0xD8, 0xFF, 0xE1, 0, 0x10, 'e', 'x', 'i', 'f'}), ImageDataJpeg},
        {padded({0xFF, 0xD8, 0xFF, 0xDB}), ImageDataJpeg},  // no JFIF or Exif marker
        {padded({0x89, 'p', 'n', 'g'}), ImageDataPng},
        {padded({0xD7, 0xCD, 0xC6, 0x9A}), ImageDataWmf},
        {padded({'X', 'Y'}), ImageDataUnknown},
        {{'B', 'M', 0, 0, 0, 0, 0, 0, 0}, ImageDataUnknown},  // nine bytes are too few
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageOperProbe::ImageType(c.head.data(), int(c.head.size())), c.type)
            << int(c.head[0]);
}

TEST(ImageOper, FileTypeFromExtension) {
    struct Case {
        const char* path;
        IMGFORMAT format;
    };
    // The extension is compared whole and without regard to case: jpeg2 does not pass as jpeg. A
    // name that is nothing but .png has no extension, and an unlisted one such as webp is unknown.
    const Case cases[] = {
        {"a/photo.JPG", IMGFORMAT_JPEG},    {"x.jpeg", IMGFORMAT_JPEG},
        {"x.tif", IMGFORMAT_TIFF},          {"x.TIFF", IMGFORMAT_TIFF},
        {"x.bmp", IMGFORMAT_BMP},           {"x.webp", IMGFORMAT_UNKNOWN},
        {"x.jpeg2", IMGFORMAT_UNKNOWN},     {".png", IMGFORMAT_UNKNOWN},
        {"noextension", IMGFORMAT_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageOperProbe::GetImgFileType(c.path), c.format) << c.path;
}

TEST(ImageOper, LoadFromFileKeepsTheHeldPictureForTheSamePath) {
    CTempFolder folder;
    const CString path = CString::FromUTF8(folder.File("p.png"));
    ASSERT_TRUE(EncodePictureFile(Gradient(6, 4), PictureFormat::Png, path));
    CImageOper image;
    ASSERT_TRUE(image.LoadFromFile(path, FALSE, nullptr));
    EXPECT_EQ(image.GetSize(), CSize(6, 4));
    // Turning 6x4 makes the width 4, which differs from the file's, so the width below tells a
    // kept picture from one read again.
    image.Rotate90();
    // The same path again: the turned picture stays, the file is not read.
    EXPECT_TRUE(image.LoadFromFile(path, FALSE, nullptr));
    EXPECT_EQ(image.m_nWidth, 4);
    // UnLoad drops the picture but not the path. The next load of that path has to read the file,
    // so the shortcut needs a held picture as well as an equal path.
    image.UnLoad();
    EXPECT_EQ(image.m_strFilePath, path);
    EXPECT_TRUE(image.LoadFromFile(path, FALSE, nullptr));
    EXPECT_EQ(image.m_nWidth, 6);
}

TEST(ImageOper, UndecodableFileFailsWithTheMessageOnlyWhenAsked) {
    CTempFolder folder;
    const std::string bad = folder.File("bad.jpg");
    WriteFileBytes(bad, "not a picture at all");
    CScriptedPromptService prompts;
    CImageOper image;
    // A picture is held first, to show that a failed decode drops it instead of leaving it under
    // the wrong file.
    CPixelBuffer small(2, 2);
    image.Copy(&small);
    EXPECT_FALSE(image.LoadFromFile(CString::FromUTF8(bad), TRUE, nullptr));
    EXPECT_FALSE(image.m_bLoaded);  // the previous picture is gone
    EXPECT_TRUE(image.m_strFilePath.empty());
    EXPECT_FALSE(image.LoadFromFile(CString::FromUTF8(bad), FALSE, nullptr));
    // Two loads failed but one message was shown, for the call that passed TRUE. ASSERT guards the
    // [0] below.
    ASSERT_EQ(prompts.Prompted().size(), 1u);
    EXPECT_EQ(prompts.Prompted()[0].text, U8("无效的文件类型"));
    EXPECT_EQ(prompts.Prompted()[0].caption, U8("错误"));
    EXPECT_EQ(prompts.Prompted()[0].type & MB_ICONMASK, MB_ICONWARNING);
}

TEST(ImageOper, LoadFromDataInMemory) {
    CImageOper image;
    const std::vector<BYTE> png = Encoded(Gradient(5, 3), PictureFormat::Png);
    ASSERT_TRUE(image.LoadFromData(png.data(), int(png.size()), nullptr));
    EXPECT_EQ(image.m_hBitmap->GetPixel(4, 2), RGB(4, 2, 7));
    EXPECT_TRUE(image.m_strFilePath.empty());

    // Too short to recognise: FALSE, the held picture stays.
    EXPECT_FALSE(image.LoadFromData(png.data(), 9, nullptr));
    // Recognition runs before the held picture is let go, which is why this failure keeps it and
    // the next one does not.
    EXPECT_TRUE(image.m_bLoaded);
    // Recognised but not decodable: FALSE, nothing held.
    std::vector<BYTE> broken(png.begin(), png.begin() + 20);
    // Twenty bytes hold the 8-byte PNG signature and end inside the first chunk, so the type is
    // known but no pixels can be decoded.
    EXPECT_FALSE(image.LoadFromData(broken.data(), int(broken.size()), nullptr));
    EXPECT_FALSE(image.m_bLoaded);

    // Two images decode their own bytes, whatever order they load in.
    CImageOper a, b;
    // The sizes differ, 8 and 16, so a mix-up of the two images' bytes would show in the widths.
    const std::vector<BYTE> jpegA = Encoded(CPixelBuffer(8, 8), PictureFormat::Jpeg);
    CPixelBuffer white(16, 16);
    white.Fill(RGB(255, 255, 255));
    const std::vector<BYTE> jpegB = Encoded(white, PictureFormat::Jpeg);
    ASSERT_TRUE(a.LoadFromData(jpegA.data(), int(jpegA.size()), nullptr));
    ASSERT_TRUE(b.LoadFromData(jpegB.data(), int(jpegB.size()), nullptr));
    EXPECT_EQ(a.m_nWidth, 8);
    EXPECT_EQ(b.m_nWidth, 16);
}

TEST(ImageOper, LoadFromResourceByNumberAndType) {
    // Static, so the bytes stay alive for the rest of the run; the registration is not taken back
    // here.
    static const std::vector<BYTE> png = Encoded(Gradient(3, 2), PictureFormat::Png);
    RegisterResource("PNG", "130", png);
    CImageOper image;
    ASSERT_TRUE(image.LoadFromResource(130, "PNG"));
    EXPECT_EQ(image.GetSize(), CSize(3, 2));
    // An unknown number fails and also drops the picture held from 130, unlike data too short to
    // recognise.
    EXPECT_FALSE(image.LoadFromResource(131, "PNG"));
    EXPECT_FALSE(image.m_bLoaded);
}

TEST(ImageOper, PointStripRoundTripThroughBmp) {
    CTempFolder folder;
    const CString path = CString::FromUTF8(folder.File("strip.bmp"));
    CImageOper image;
    // The points are stored in the pixels of the picture, so they need a lossless format, and the
    // width counts: 20 leaves room for (20 - 4) / 2 = 8 points.
    CPixelBuffer picture = Gradient(20, 3);
    image.Copy(&picture);
    CPointList points;
    // 300 does not fit in one byte, so this checks that a coordinate keeps more than its low 8
    // bits.
    points.Add(CPoint(300, 20));
    points.Add(CPoint(5, 6));
    ASSERT_TRUE(image.SaveImageToFile(path, &points));

    CImageOper back;
    CPointList read;
    // A leftover point, to show that loading replaces the list and does not append to it.
    read.Add(CPoint(1, 1));
    ASSERT_TRUE(back.LoadFromFile(path, FALSE, &read));
    EXPECT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], CPoint(300, 20));
    EXPECT_EQ(read[1], CPoint(5, 6));

    // A picture without markers gives an empty list.
    CImageOper plain;
    const std::vector<BYTE> bmp = Encoded(Gradient(20, 3), PictureFormat::Bmp);
    // read still holds the two points from above, so a size of 0 proves that the list is emptied.
    ASSERT_TRUE(plain.LoadFromData(bmp.data(), int(bmp.size()), &read));
    EXPECT_EQ(read.GetSize(), 0);
}

TEST(ImageOper, PointStripWritesOnlyWhatTheRowHolds) {
    CPixelBuffer narrow(9, 1);  // (9 - 4) / 2 = 2 points
    CPointList points;
    for (int i = 0; i < 5; ++i)
        points.Add(CPoint(i, i + 1));
    CImageOper::WritePointToBmp(narrow, &points);
    CPointList read;
    CImageOper::LoadPointFromBmp(narrow, &read);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[1], CPoint(1, 2));
    // 3 is less than the 4 pixels the markers take. read comes in with two points and leaves
    // empty.
    CPixelBuffer tiny(3, 1);  // no room for the markers: nothing is written or read
    CImageOper::WritePointToBmp(tiny, &points);
    EXPECT_EQ(tiny, CPixelBuffer(3, 1));
    CImageOper::LoadPointFromBmp(tiny, &read);
    EXPECT_EQ(read.GetSize(), 0);
}

TEST(ImageOper, SaveImageToFileChoosesTheEncoderByExtension) {
    CTempFolder folder;
    CImageOper image;
    EXPECT_FALSE(image.SaveImageToFile(CString::FromUTF8(folder.File("none.bmp")), nullptr));
    CPixelBuffer picture = Gradient(8, 8);
    image.Copy(&picture);
    struct Case {
        const char* name;
        std::string head;
    };
    // An extension without an encoder is no failure: webp and jpeg2 are written as BMP under the
    // asked name, and the save returns TRUE.
    const Case cases[] = {{"a.JPG", "\xFF\xD8"}, {"a.png", "\x89PNG"}, {"a.gif", "GIF8"},
                          {"a.tif", "II"},       {"a.webp", "BM"},     {"a.jpeg2", "BM"}};
    for (const Case& c : cases) {
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(image.SaveImageToFile(CString::FromUTF8(path), nullptr)) << c.name;
        EXPECT_EQ(ReadFileBytes(path).substr(0, c.head.size()), c.head) << c.name;
    }
    EXPECT_FALSE(image.SaveImageToFile(CString::FromUTF8(folder.File("missing/a.png")), nullptr));
}

TEST(ImageOper, SaveImageToBufferFailsRatherThanHandingBackOldBytes) {
    CImageOper image;
    // A made-up address and length, so the checks see that both outputs are overwritten even on
    // failure; the pointer is not to be read or freed.
    BYTE* data = reinterpret_cast<BYTE*>(0x1);
    long len = 99;
    EXPECT_FALSE(image.SaveImageToBuffer(data, len, ImageDataJpeg, nullptr));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(len, -1) << "nothing to encode is no lack of memory";

    CPixelBuffer picture = Gradient(10, 10);
    image.Copy(&picture);
    EXPECT_FALSE(image.SaveImageToBuffer(data, len, ImageDataPng, nullptr));
    EXPECT_EQ(len, -1);
    ASSERT_TRUE(image.SaveImageToBuffer(data, len, ImageDataJpeg, nullptr));
    ASSERT_GT(len, 2);
    EXPECT_EQ(data[0], 0xFF);
    EXPECT_EQ(data[1], 0xD8);
    CImageOper back;
    EXPECT_TRUE(back.LoadFromData(data, int(len), nullptr));
    EXPECT_EQ(back.m_nWidth, 10);
    // The buffer belongs to the caller and is released with free, not delete.
    std::free(data);
}

TEST(ImageOper, CopyFromAnEmptyImageLeavesTheTarget) {
    CImageOper empty, target;
    CPixelBuffer picture = Gradient(3, 3);
    target.Copy(&picture);
    target.m_strFilePath = "kept";
    EXPECT_FALSE(target.Copy(&empty));
    EXPECT_TRUE(target.m_bLoaded);
    EXPECT_EQ(target.m_strFilePath, "kept");

    CImageOper source;
    HBITMAP mine = new CPixelBuffer(Gradient(4, 2));
    EXPECT_TRUE(source.Copy(mine));  // the caller keeps its own bitmap
    EXPECT_NE(source.m_hBitmap, mine);
    DeleteObject(mine);
    source.m_strFilePath = "from";
    // Copying from another image takes its path along with its pixels, while the refused copy
    // above left both alone.
    EXPECT_TRUE(target.Copy(&source));
    EXPECT_EQ(target.m_strFilePath, "from");
    EXPECT_EQ(*target.m_hBitmap, *source.m_hBitmap);

    // A part of a bitmap; a part beyond its edges is refused.
    CPixelBuffer big = Gradient(10, 10);
    // Right and bottom are exclusive: x 2 to 5 and y 3 to 4, hence 4x2, with source pixel (2,3) as
    // the new corner.
    const CRect part(2, 3, 6, 5);
    EXPECT_TRUE(target.Copy(&big, &part));
    EXPECT_EQ(target.GetSize(), CSize(4, 2));
    EXPECT_EQ(target.m_hBitmap->GetPixel(0, 0), RGB(2, 3, 7));
    // 11 is one past the width of 10; the part is refused, not cut to fit.
    const CRect outside(5, 5, 11, 8);
    EXPECT_FALSE(target.Copy(&big, &outside));
}

TEST(ImageOper, DrawStretchedNaturalAndKeyed) {
    CImageOper image;
    CImageDC dc(8, 8);
    image.Draw(&dc, CRect(0, 0, 8, 8), TRUE, 0);  // nothing held: nothing drawn
    EXPECT_EQ(dc.Pixels().GetPixel(0, 0), RGB(0, 0, 0));
    CPixelBuffer picture = Gradient(2, 2);
    image.Copy(&picture);
    dc.FillSolidRect(CRect(0, 0, 8, 8), RGB(0, 0, 255));
    // FALSE draws at natural size: two by two pixels in the corner, with the blue around them
    // untouched. TRUE stretches to 8x8, four target pixels to one along each axis, so (7,7) comes
    // from (1,1).
    image.Draw(&dc, CRect(0, 0, 8, 8), FALSE, 0);
    EXPECT_EQ(dc.Pixels().GetPixel(1, 1), RGB(1, 1, 7));
    EXPECT_EQ(dc.Pixels().GetPixel(2, 2), RGB(0, 0, 255));
    image.Draw(&dc, CRect(0, 0, 8, 8), TRUE, 0);
    EXPECT_EQ(dc.Pixels().GetPixel(7, 7), RGB(1, 1, 7));

    // A transparent PNG comes out black where it was clear; black as the key shows the
    // card behind it.
    CPixelBuffer stamp(2, 1);
    // Pixel 0 stays black and is the key; stretched to 8, it covers x 0 to 3 and pixel 1 covers 4
    // to 7.
    stamp.SetPixel(1, 0, RGB(255, 0, 0));
    image.Copy(&stamp);
    dc.FillSolidRect(CRect(0, 0, 8, 8), RGB(0, 255, 0));
    const CRect dst(0, 0, 8, 8);
    image.DrawPrintTrans(&dc, 0, 0, &dst, nullptr, 1, 0);
    EXPECT_EQ(dc.Pixels().GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(dc.Pixels().GetPixel(7, 0), RGB(255, 0, 0));
    image.DrawTrans(&dc, 0, 0, nullptr, nullptr, 0, 0);  // no destination: nothing
}

}  // namespace

namespace {

std::vector<BYTE> SavedJpeg(CImageOper& image) {
    BYTE* data = nullptr;
    long length = 0;
    EXPECT_TRUE(image.SaveImageToBuffer(data, length, ImageDataJpeg, nullptr));
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

// JPEG bytes that our encoder would not make: another quality's.
std::vector<BYTE> ForeignJpeg() {
    std::vector<BYTE> bytes = Encoded(Gradient(40, 30), PictureFormat::Jpeg);
    // The segment goes in after the 2-byte start marker. Its length, 6, counts itself and the four
    // letters. Decoders skip it, so the pixels stay the same while the bytes differ from a new
    // encoding.
    bytes.insert(bytes.begin() + 2, {0xFF, 0xFE, 0x00, 0x06, 'v', 'e', 'l', 'n'});  // a comment
    return bytes;
}

}  // namespace

TEST(ImageOper, UneditedJpegIsSavedAsTheBytesItCameFrom) {
    const std::vector<BYTE> original = ForeignJpeg();
    CTempFolder folder;
    const std::string file = folder.File("photo.jpg");
    WriteFileBytes(file, std::string(original.begin(), original.end()));
    struct Case {
        const char* name;
        bool fromFile;
    };
    for (const Case& test : {Case{"from a file", true}, Case{"from memory", false}}) {
        SCOPED_TRACE(test.name);
        CImageOper image;
        ASSERT_TRUE(test.fromFile
                        ? image.LoadFromFile(CString::FromUTF8(file), FALSE, nullptr)
                        : image.LoadFromData(original.data(), int(original.size()), nullptr));
        EXPECT_EQ(SavedJpeg(image), original);
        const std::string again = folder.File("again.jpg");
        ASSERT_TRUE(image.SaveImageToFile(CString::FromUTF8(again), nullptr));
        EXPECT_EQ(ReadFileBytes(again), std::string(original.begin(), original.end()));
        CImageOper copy;
        ASSERT_TRUE(copy.Copy(&image));
        EXPECT_EQ(SavedJpeg(copy), original) << "a copy shares the bytes";

        // Any edit of the pixels, through the image or straight in its bitmap, encodes anew.
        image.Rotate90();
        EXPECT_NE(SavedJpeg(image), original);
        // Writes past the image object, straight into its bitmap: the kept bytes must be dropped
        // for this too, or the old photo would be saved.
        copy.m_hBitmap->SetPixel(3, 3, RGB(1, 2, 3));
        const std::vector<BYTE> edited = SavedJpeg(copy);
        EXPECT_NE(edited, original);
        CImageOper reread;
        ASSERT_TRUE(reread.LoadFromData(edited.data(), int(edited.size()), nullptr));
        EXPECT_EQ(reread.GetSize(), CSize(40, 30));
        EXPECT_EQ(SavedJpeg(copy), edited) << "an encoding is kept until the next edit";
    }
}

TEST(ImageOper, PicturesDecodedAheadGiveTheSamePixels) {
    const std::vector<BYTE> jpeg = Encoded(Gradient(64, 48), PictureFormat::Jpeg);
    const std::vector<BYTE> png = Encoded(Gradient(5, 3), PictureFormat::Png);
    std::vector<BYTE> damaged = jpeg;
    // The first third still starts as a JPEG, so it is recognised, but it cannot be decoded.
    damaged.resize(damaged.size() / 3);
    CImageOper plain;
    ASSERT_TRUE(plain.LoadFromData(jpeg.data(), int(jpeg.size()), nullptr));
    {
        // The JPEG is listed twice and loaded three times: a load beyond the listed ones must
        // still give the same pixels. The damaged bytes must fail as they would without decoding
        // ahead.
        const CPicturesDecodedAhead ahead({jpeg, jpeg, png, damaged});
        CImageOper first, second, third, other, broken;
        for (CImageOper* image : {&first, &second, &third})
            ASSERT_TRUE(image->LoadFromData(jpeg.data(), int(jpeg.size()), nullptr));
        for (CImageOper* image : {&first, &second, &third})
            EXPECT_EQ(*image->m_hBitmap, *plain.m_hBitmap);
        EXPECT_TRUE(other.LoadFromData(png.data(), int(png.size()), nullptr));
        EXPECT_FALSE(broken.LoadFromData(damaged.data(), int(damaged.size()), nullptr));
        EXPECT_FALSE(broken.m_bLoaded);
    }
    EXPECT_FALSE(CPicturesDecodedAhead::Take(jpeg)) << "nothing outlives its scope";
}
