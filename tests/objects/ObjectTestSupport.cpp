/*
 * Creates, reopens and reads the compound files of the object tests, and makes the pictures and
 * card renders they compare. Failures inside these helpers are reported through GoogleTest, so
 * most callers receive a plain value and no status.
 */
#include "tests/objects/ObjectTestSupport.h"

#include "platform/gdi/ImageDC.h"

#include <gtest/gtest.h>

#include "objects/StreamRecord.h"
#include "platform/gdi/ImageCodec.h"

namespace {
constexpr DWORD RootWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
}

// The root has to exist before the side storage can be created in it.
CSideFile::CSideFile() {
    const CString path = CString::FromUTF8(FilePath());
    EXPECT_EQ(StgCreateDocfile(path, STGM_CREATE | RootWrite, &m_root), StgResult::Ok);
    EXPECT_EQ(m_root->CreateStorage("face", STGM_CREATE | RootWrite, &m_side), StgResult::Ok);
}

// Lets go of the side before its root. Pointers obtained earlier from Side() are no longer valid
// afterwards; use the returned one.
IStorage* CSideFile::Reopen() {
    m_side.reset();
    EXPECT_EQ(m_root->Release(), StgResult::Ok);
    m_root.reset();
    EXPECT_EQ(StgOpenStorage(CString::FromUTF8(FilePath()), RootWrite, &m_root), StgResult::Ok);
    EXPECT_EQ(m_root->OpenStorage("face", RootWrite, &m_side), StgResult::Ok);
    return m_side.get();
}

// A missing stream also gives an empty string; HasStream tells the two apart.
std::string CSideFile::StreamBytes(const CString& name) {
    IStreamPtr stream;
    std::string bytes;
    if (m_side->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) == StgResult::Ok)
        ReadStreamBytes(stream.get(), bytes);
    return bytes;
}

bool CSideFile::HasStream(const CString& name) {
    IStreamPtr stream;
    return m_side->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) == StgResult::Ok;
}

// Shifting makes the result independent of the host's byte order: 856, or 0x358, gives 58 03 00
// 00.
std::string Le32(std::uint32_t value) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
}

// A failed ASSERT leaves just this function, and the calling test runs on.
void PutStream(IStorage* storage, const CString& name, const std::string& bytes) {
    IStreamPtr stream;
    ASSERT_EQ(storage->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &stream),
              StgResult::Ok);
    ASSERT_TRUE(WriteStreamBytes(stream.get(), bytes.data(), bytes.size()));
}

std::string WritePicture(const CTempFolder& folder, const std::string& name, COLORREF colour,
                         int width, int height) {
    CPixelBuffer pixels(width, height);
    pixels.Fill(colour);
    const std::string path = folder.File(name);
    EXPECT_TRUE(EncodePictureFile(pixels, PictureFormat::Png, CString::FromUTF8(path)));
    return path;
}

CPixelBuffer PrintObjects(const std::vector<std::unique_ptr<CBaseObject>>& objects) {
    // The whole card at 300 dpi, rounded down: 856 * 300 / 254 = 1011 by 540 * 300 / 254 = 637
    // pixels.
    CPixelBuffer picture(Px(PrintCard.right), Px(PrintCard.bottom));
    CImageDC dc(picture, PrintDpi);
    dc.m_bPrinting = TRUE;
    // GDI ignores the extents set below in its fixed mapping modes, so the mode comes first.
    // Objects then print in list order, later ones over earlier ones.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(PrintDpi, PrintDpi);
    for (const auto& o : objects)
        o->OnPrint(&dc, nullptr);
    return picture;
}
