// The DIB holder: files in and out, headers without bits, and its messages.
#include <gtest/gtest.h>

#include "common/imaging/Dib.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageDC.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/common/imaging/ImageTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(Dib, ReadWriteRoundTrip) {
    CTempFolder folder;
    const std::vector<BYTE> file = EncodeBmpFile(Gradient(5, 3), 24);
    WriteFileBytes(folder.File("in.bmp"), std::string(file.begin(), file.end()));
    CDib dib;
    ASSERT_TRUE(dib.Read(CString::FromUTF8(folder.File("in.bmp"))));
    EXPECT_EQ(dib.GetDimensions(), CSize(5, 3));
    // Rows of 5 x 3 = 15 bytes are padded to 16, three rows.
    EXPECT_EQ(dib.GetSizeImage(), 16u * 3);
    EXPECT_EQ(dib.GetSizeHeader(), 40u);
    ASSERT_TRUE(dib.Write(CString::FromUTF8(folder.File("out.bmp"))));
    EXPECT_EQ(ReadFileBytes(folder.File("out.bmp")), ReadFileBytes(folder.File("in.bmp")));

    HBITMAP bitmap = dib.CreateBitmap(nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPixel(4, 2), RGB(4, 2, 7));
    DeleteObject(bitmap);

    CImageDC dc(10, 6);
    EXPECT_TRUE(dib.Draw(&dc, CPoint(0, 0), CSize(10, 6)));
    // Drawn at twice its size, so target pixel (9,5) comes from source pixel (4,2).
    EXPECT_EQ(dc.Pixels().GetPixel(9, 5), RGB(4, 2, 7));
}

TEST(Dib, HeaderOnlyAndFailures) {
    // Built from a size and a depth alone, the DIB has a header and room for 256 colours of 4
    // bytes, 1064 in all, but no bits. CreateSection needs just that, while CreateBitmap and Write
    // need the bits and fail.
    CDib eight(CSize(4, 4), 8);
    EXPECT_EQ(eight.GetSizeHeader(), 40u + 4 * 256);
    EXPECT_FALSE(eight.HasBits());
    HBITMAP section = eight.CreateSection(nullptr);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->BitCount(), 8);
    DeleteObject(section);
    EXPECT_EQ(eight.CreateBitmap(nullptr), nullptr);

    CTempFolder folder;
    WriteFileBytes(folder.File("text.bmp"), "plain text, not a bitmap");
    // Has to exist before the failing calls, so that it collects their messages.
    CScriptedPromptService prompts;
    CDib dib;
    EXPECT_FALSE(dib.Read(CString::FromUTF8(folder.File("text.bmp"))));
    EXPECT_FALSE(dib.AttachMapFile(CString::FromUTF8(folder.File("text.bmp"))));
    EXPECT_FALSE(dib.AttachMapFile(CString::FromUTF8(folder.File("none.bmp"))));
    EXPECT_FALSE(eight.Write(CString::FromUTF8(folder.File("x.bmp"))));
    EXPECT_FALSE(eight.Compress(nullptr));
    // One message for each of the five failing calls, in the order they ran; a text file and a
    // missing file give different ones in AttachMapFile.
    const std::vector<CString> expected = {"Read error", "Invalid bitmap file", "Empty bitmap file",
                                           "write error", "Driver can't do compression"};
    EXPECT_EQ(prompts.Messages(), expected);
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
}

}  // namespace
