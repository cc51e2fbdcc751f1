// The bitmap holder: headers, BMP files, resources, drawing and pixel edits.
#include <gtest/gtest.h>

#include <cstring>

#include "common/imaging/BmpProc.h"
#include "common/res/GdiArtwork.h"
#include "platform/gdi/DibCodec.h"
#include "tests/common/imaging/ImageTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

// Fills before changing the depth, so the colour is set on the buffer as first made and then
// converted. The bitmap comes from new: a holder takes it over on Attach, and whoever calls Detach
// must delete it.
HBITMAP NewBitmap(int width, int height, int bits, COLORREF fill) {
    auto p = new CPixelBuffer(width, height);
    p->Fill(fill);
    p->SetBitCount(bits);
    return p;
}

TEST(BmpProc, AttachBuildsTheHeaderOfTheBitmapsDepth) {
    CBmpProc holder;
    EXPECT_FALSE(holder.Attach(nullptr));
    ASSERT_TRUE(holder.Attach(NewBitmap(5, 3, 24, 0)));
    EXPECT_TRUE(holder.IsValid());
    EXPECT_EQ(holder.GetImageType(), CBmpProc::SourceBitmap);
    EXPECT_EQ(holder.BitsPerPixel(), 24);
    // A row of 5 pixels takes 15 bytes at 24 bits and is padded to a multiple of 4, so 16.
    EXPECT_EQ(holder.ScanWidth(), 16);
    const std::vector<BYTE> dib = holder.GetHDib();
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    EXPECT_EQ(h.biSizeImage, 16u * 3);
    // Header of 40 bytes plus three rows of 16, 88 in all: 24 bits need no colour table.
    EXPECT_EQ(dib.size(), 40u + 16 * 3);
    EXPECT_EQ(CBmpProc::GetVersion(), 576);

    HBITMAP back = holder.Detach();
    EXPECT_FALSE(holder.IsValid());
    EXPECT_EQ(holder.Width(), 0);
    DeleteObject(back);
}

TEST(BmpProc, FilesSaveInTheAskedDepthAndFailTheBmpTest) {
    CTempFolder folder;
    CBmpProc holder;
    holder.Attach(NewBitmap(4, 4, 24, RGB(255, 255, 255)));
    const CString path = CString::FromUTF8(folder.File("eight.bmp"));
    // Save converts the held bitmap too: after it the holder itself has 8 bits and remembers the
    // path.
    ASSERT_TRUE(holder.Save(path, 8));
    const std::string file = ReadFileBytes(folder.File("eight.bmp"));
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, file.data(), sizeof fh);
    const DWORD offset = fh.bfOffBits;
    // 14 bytes of file header, 40 of info header and 256 colours of 4 bytes: 14 + 40 + 1024 =
    // 1078.
    EXPECT_EQ(offset, 1078u);
    EXPECT_EQ(holder.BitsPerPixel(), 8);
    EXPECT_EQ(holder.GetFileName(), path);
    EXPECT_FALSE(holder.Save(path, 7));

    CBmpProc loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.GetImageType(), CBmpProc::SourceFile);
    EXPECT_EQ(loaded.BitsPerPixel(), 8);
    EXPECT_TRUE(loaded == holder);

    // An offset of the bits other than 54 plus the colour table fails the test.
    std::string moved = file;
    const DWORD wrong = 1080;
    // The offset of the bits is at byte 10 of the file header, after the 2-byte type, the 4-byte
    // size and two reserved words.
    std::memcpy(moved.data() + 10, &wrong, 4);
    WriteFileBytes(folder.File("moved.bmp"), moved + "\0\0");
    EXPECT_FALSE(loaded.LoadFromFile(CString::FromUTF8(folder.File("moved.bmp"))));
    EXPECT_TRUE(loaded.IsValid());  // the held bitmap stays
    EXPECT_FALSE(loaded.LoadFromFile(CString::FromUTF8(folder.File("none.bmp"))));
}

TEST(BmpProc, ResourcesOfTheLibrary) {
    struct Case {
        UINT id;
        int width, height;
    };
    const Case cases[] = {{IDB_RULER_HORIZONTAL, 461, 15},
                          {IDB_RULER_VERTICAL, 15, 461},
                          {IDB_DYNAMIC_IMAGE, 286, 354}};
    for (const Case& c : cases) {
        CBmpProc holder;
        ASSERT_TRUE(holder.LoadFromResourceID(c.id)) << c.id;
        EXPECT_EQ(holder.Size(), CSize(c.width, c.height));
        EXPECT_EQ(holder.BitsPerPixel(), 24);
        EXPECT_EQ(holder.GetInAddInfo(), c.id);
        EXPECT_EQ(holder.GetImageType(), CBmpProc::SourceResource);
    }
    CBmpProc none;
    EXPECT_FALSE(none.LoadFromResourceID(1));
}

TEST(BmpProc, ReSetColorFillAndRegions) {
    CBmpProc holder;
    holder.Attach(NewBitmap(6, 4, 32, RGB(255, 255, 255)));
    // The region covers what is not the given colour, so an all-white bitmap asked for white gives
    // an empty region.
    EXPECT_EQ(holder.ExportRegion(RGB(255, 255, 255))->Complexity(), NULLREGION);

    // Right and bottom edges are exclusive: the spot is the pixels (1,1) and (2,1).
    const CRect spot(1, 1, 3, 2);
    holder.Fill(RGB(0, 0, 0), &spot);
    holder.ReSetColor(RGB(255, 255, 255), RGB(255, 0, 0), nullptr);
    const CPixelBuffer& p = *holder.GetSafeHandle();
    EXPECT_EQ(p.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(p.GetPixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(p.GetPixel(2, 1), RGB(0, 0, 0));

    // Red is now the background, so what is left is the black spot, and x = 3 lies outside it.
    const std::unique_ptr<CRgn> region = holder.ExportRegion(RGB(255, 0, 0));
    CRect box;
    region->GetRgnBox(&box);
    EXPECT_EQ(box, spot);
    EXPECT_TRUE(region->PtInRegion(2, 1));
    EXPECT_FALSE(region->PtInRegion(3, 1));
    CBmpProc empty;
    // Without a bitmap the result is null, not an empty region, so callers must check before using
    // it.
    EXPECT_EQ(empty.ExportRegion(0), nullptr);
}

TEST(BmpProc, DrawingPlacements) {
    CBmpProc holder;
    CPixelBuffer src = Gradient(2, 2);
    holder.LoadFromHbmp(&src);
    CImageDC dc(10, 10);
    dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 255, 255));
    const CRect box(0, 0, 5, 5);
    EXPECT_FALSE(holder.DrawCenter(&dc, nullptr));
    const CRect nothing;
    EXPECT_FALSE(holder.DrawTile(&dc, &nothing));
    // Tiles of 2x2 start at 0, 2 and 4, so (2,2) and (4,4) both show the first source pixel; the
    // last tile is cut at 5.
    ASSERT_TRUE(holder.DrawTile(&dc, &box));
    EXPECT_EQ(dc.Pixels().GetPixel(2, 2), src.GetPixel(0, 0));
    EXPECT_EQ(dc.Pixels().GetPixel(4, 4), src.GetPixel(0, 0));
    EXPECT_EQ(dc.Pixels().GetPixel(5, 5), RGB(255, 255, 255));  // clipped to the rectangle

    // The box is 4x4 and the picture 2x2, so it starts 1 in from the box corner, at (6,6).
    const CRect centre(5, 5, 9, 9);
    holder.DrawTranCenter(&dc, &centre, src.GetPixel(0, 0));
    EXPECT_EQ(dc.Pixels().GetPixel(6, 6), RGB(255, 255, 255));  // the keyed pixel
    EXPECT_EQ(dc.Pixels().GetPixel(7, 7), src.GetPixel(1, 1));

    // Into another bitmap: the keyed colour keeps the target.
    CBmpProc target;
    target.Attach(NewBitmap(2, 2, 32, RGB(0, 0, 255)));
    target.CopyTran(holder, src.GetPixel(1, 0), 0, 0, nullptr, FALSE);
    EXPECT_EQ(target.GetSafeHandle()->GetPixel(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(target.GetSafeHandle()->GetPixel(0, 1), src.GetPixel(0, 1));
}

TEST(BmpProc, CopiesAndComparison) {
    CBmpProc a;
    CPixelBuffer src = Gradient(3, 3);
    a.LoadFromHbmp(&src);
    CBmpProc b;
    b = a;
    EXPECT_TRUE(a == b);
    // Assignment copies the pixels, so filling b below leaves a as it was.
    EXPECT_NE(a.GetSafeHandle(), b.GetSafeHandle());
    const CRect corner(0, 0, 1, 1);
    b.Fill(RGB(1, 1, 1), &corner);
    EXPECT_TRUE(a != b);
    const CRect part(1, 1, 3, 3);
    CBmpProc c;
    ASSERT_TRUE(c.LoadFromObject(a, &part));
    EXPECT_EQ(c.Size(), CSize(2, 2));
    EXPECT_EQ(c.GetSafeHandle()->GetPixel(0, 0), src.GetPixel(1, 1));
    // Create replaces the held bitmap; 1 bit is a depth it takes, 3 is not.
    EXPECT_TRUE(c.Create(4, 2, 1));
    EXPECT_EQ(c.BitsPerPixel(), 1);
    EXPECT_FALSE(c.Create(4, 2, 3));
}

}  // namespace
