/*
 * Keeps a DIB as two byte vectors, the header with its colour table or masks and the pixel rows,
 * and moves it between memory, BMP files and drawable bitmaps. Input from memory or a file ends in
 * Take, which checks it and splits it in two; Whole joins the parts again for writing and
 * decoding. A header may stand without bits, so output methods test HasBits first. Failures in
 * reading and writing are shown to the user and returned as FALSE.
 */
#include "common/imaging/Dib.h"

#include <cstring>
#include <string>

#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/ui/PromptService.h"

namespace {

void Report(const char* text) {
    AfxMessageBox(CString::FromUTF8(text));
}

}  // namespace

// A bad depth or size leaves the object empty. Otherwise m_nImageSize is set while m_bits stays
// empty, so HasBits is false and CreateSection, not CreateBitmap, yields a bitmap.
CDib::CDib(CSize size, int bitCount) {
    if (!IsValidDibDepth(bitCount) || size.cx <= 0 || size.cy <= 0)
        return;
    m_header = DibHeaderBytes(size.cx, size.cy, bitCount);
    std::fill(m_header.begin() + kBmpInfoHeaderSize, m_header.end(), 0);
    m_nImageSize = std::size_t(DibRowBytes(size.cx, bitCount)) * size.cy;
    m_nColorTableEntries = (m_header.size() - kBmpInfoHeaderSize) / 4;
}

void CDib::Empty() {
    m_header.clear();
    m_bits.clear();
    m_nImageSize = 0;
    m_nColorTableEntries = 0;
}

// Here dib starts at the info header, and bitsOffset counts from there. The old contents go after
// the checks, so refused input leaves the object as it was. Longer header variants are refused
// because GetSizeHeader counts on 40 bytes before the table.
BOOL CDib::Take(std::vector<BYTE> dib, const char* failure) {
    std::string error;
    const std::optional<CDibInfo> info = ReadDibInfo(dib, error);
    if (!info || info->header.biSize != kBmpInfoHeaderSize) {
        Report(failure);
        return FALSE;
    }
    Empty();
    m_header.assign(dib.begin(), dib.begin() + std::ptrdiff_t(info->bitsOffset));
    // A negative biHeight marks rows stored top-down, so the size is taken from its absolute
    // value.
    m_nImageSize = std::size_t(DibRowBytes(info->header.biWidth, info->header.biBitCount)) *
                   std::size_t(std::abs(info->header.biHeight));
    m_bits.assign(dib.begin() + std::ptrdiff_t(info->bitsOffset),
                  dib.begin() + std::ptrdiff_t(info->bitsOffset + m_nImageSize));
    m_nColorTableEntries = info->tableBytes / 4;
    return TRUE;
}

BOOL CDib::AttachMemory(const void* dib, std::size_t size) {
    if (!dib) {
        Report("AttachMemory error");
        return FALSE;
    }
    const BYTE* bytes = static_cast<const BYTE*>(dib);
    return Take(std::vector<BYTE>(bytes, bytes + size), "AttachMemory error");
}

BOOL CDib::ReadFile(const CString& path, const char* failure) {
    const std::vector<BYTE> file = ReadPictureFile(path);
    if (file.size() < kBmpFileHeaderSize || file[0] != 'B' || file[1] != 'M') {
        Report(failure);
        return FALSE;
    }
    // Take expects data from the info header on, so the file header is cut off; the size test
    // above ensures there are that many bytes to skip.
    return Take(std::vector<BYTE>(file.begin() + kBmpFileHeaderSize, file.end()), failure);
}

BOOL CDib::Read(const CString& path) {
    return ReadFile(path, "Read error");
}

BOOL CDib::ReadSection(const CString& path, CDC*) {
    return ReadFile(path, "ReadSection error");
}

std::vector<BYTE> CDib::Whole() const {
    std::vector<BYTE> dib = m_header;
    dib.insert(dib.end(), m_bits.begin(), m_bits.end());
    return dib;
}

BOOL CDib::Write(const CString& path) const {
    if (m_header.empty() || !HasBits()) {
        Report("write error");
        return FALSE;
    }
    BITMAPFILEHEADER fh{};
    fh.bfType = kBmpFileType;
    // Counted from the start of the file: with no colour table or masks the bits begin at 14 + 40
    // = 54.
    fh.bfOffBits = DWORD(kBmpFileHeaderSize + m_header.size());
    fh.bfSize = DWORD(fh.bfOffBits + m_bits.size());
    std::vector<BYTE> file(reinterpret_cast<const BYTE*>(&fh),
                           reinterpret_cast<const BYTE*>(&fh) + sizeof fh);
    const std::vector<BYTE> dib = Whole();
    file.insert(file.end(), dib.begin(), dib.end());
    const BOOL ok = WritePictureFile(path, file);
    if (!ok)
        Report("write error");
    return ok;
}

BOOL CDib::CopyToMapFile(const CString& path) {
    return Write(path);
}

BOOL CDib::AttachMapFile(const CString& path) {
    const std::vector<BYTE> file = ReadPictureFile(path);
    if (file.empty()) {
        Report("Empty bitmap file");
        return FALSE;
    }
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
        Report("Invalid bitmap file");
        return FALSE;
    }
    return Take(std::vector<BYTE>(file.begin() + kBmpFileHeaderSize, file.end()),
                "Invalid bitmap file");
}

HBITMAP CDib::CreateBitmap(CDC*) const {
    if (m_header.empty() || !HasBits())
        return nullptr;
    std::string error;
    std::optional<CPixelBuffer> picture = DecodeDib(Whole(), error);
    return picture ? new CPixelBuffer(std::move(*picture)) : nullptr;
}

// Positive dimensions also prove that m_header holds a full BITMAPINFOHEADER, since GetDimensions
// gives 0 by 0 for anything shorter; the copy below relies on that.
HBITMAP CDib::CreateSection(CDC*) const {
    const CSize size = GetDimensions();
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    auto section = new CPixelBuffer(size.cx, size.cy);
    BITMAPINFOHEADER h;
    std::memcpy(&h, m_header.data(), sizeof h);
    section->SetBitCount(h.biBitCount);
    return section;
}

BOOL CDib::Draw(CDC* dc, CPoint origin, CSize size) const {
    if (!dc)
        return FALSE;
    // The bits are decoded anew for each call, and the temporary bitmap must be deleted after
    // drawing.
    HBITMAP picture = CreateBitmap(dc);
    if (!picture)
        return FALSE;
    const int mode = dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchPicture(CRect(origin, size), *picture, picture->Rect());
    dc->SetStretchBltMode(mode);
    DeleteObject(picture);
    return TRUE;
}

BOOL CDib::Compress(CDC*, BOOL) {
    // Zeroed so that an empty object has depth 0 and gets the second message; both paths return
    // FALSE.
    BITMAPINFOHEADER h{};
    if (m_header.size() >= sizeof h)
        std::memcpy(&h, m_header.data(), sizeof h);
    Report(h.biBitCount == 4 || h.biBitCount == 8 ? "Driver can't do compression"
                                                  : "Unable to compress this DIB");
    return FALSE;
}

CSize CDib::GetDimensions() const {
    if (m_header.size() < sizeof(BITMAPINFOHEADER))
        return CSize(0, 0);
    BITMAPINFOHEADER h;
    std::memcpy(&h, m_header.data(), sizeof h);
    return CSize(h.biWidth, std::abs(h.biHeight));
}
