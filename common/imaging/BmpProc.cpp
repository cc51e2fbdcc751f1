/*
 * Holds one bitmap with its DIB header, a drawing context on its pixels and a note of where it
 * came from. The loaders build a fresh pixel buffer and hand it to Hold, so a failed load keeps
 * the earlier picture; Detach resets everything together. Drawing onto other contexts ends in Draw
 * or DrawTransparentInRect, with Placed adding the clipping for centred and tiled forms. The Copy
 * methods, Fill and ReSetColor paint the other way, into the held pixels through m_memDC. That
 * context exists only while m_bValid is set, so each of them checks the flag first.
 */
#include "common/imaging/BmpProc.h"

#include <cstring>
#include <string>

#include "platform/core/Resources.h"
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/DibCodec.h"
#include "platform/gdi/ImageCodec.h"

namespace {

constexpr const char* kBitmapResourceType = "BITMAP";

// The BMP test of the holder: a 14-byte "BM" header, a 40-byte header, and the bits
// right after the colour table.
bool IsValidBmpFile(const std::vector<BYTE>& file) {
    // Both headers must be present before they are copied out of the bytes.
    if (file.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize)
        return false;
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    std::memcpy(&fh, file.data(), sizeof fh);
    std::memcpy(&ih, file.data() + kBmpFileHeaderSize, sizeof ih);
    if (fh.bfType != kBmpFileType || ih.biSize != kBmpInfoHeaderSize)
        return false;
    if (ih.biBitCount <= 8 && ih.biClrUsed > 256)
        return false;
    // Without a colour table the offset must be 54, that is 14 + 40; files with a gap before the
    // bits are refused.
    return fh.bfOffBits == kBmpFileHeaderSize + kBmpInfoHeaderSize + DibColourTableBytes(ih);
}

// Returns a new bitmap the caller owns, or null when the part misses the picture. The part is cut
// to the picture: (-5, 0, 10, 10) on a 100 x 100 source gives a 10 x 10 copy.
HBITMAP CopyPart(const CPixelBuffer& src, const CRect* part) {
    CRect r = part ? *part : src.Rect();
    r.NormalizeRect();
    CRect inside;
    if (!inside.IntersectRect(r, src.Rect()))
        return nullptr;
    auto copy = new CPixelBuffer(inside.Width(), inside.Height());
    copy->SetBitCount(src.BitCount());
    for (int y = 0; y < inside.Height(); ++y)
        std::memcpy(copy->Row(y), src.Row(inside.top + y) + inside.left * 4, copy->Stride());
    return copy;
}

}  // namespace

CBmpProc::~CBmpProc() {
    Clear();
}

// Takes ownership of the bitmap on success. It must not be the one already held, because Clear
// deletes that one first. A null bitmap is refused before anything is changed.
BOOL CBmpProc::Hold(HBITMAP bitmap, int kind) {
    if (!bitmap)
        return FALSE;
    const int bits = bitmap->BitCount();
    // A depth that a DIB cannot have is recorded as 32, so the later encoding calls get a valid
    // one.
    std::vector<BYTE> header =
        DibHeaderBytes(bitmap->Width(), bitmap->Height(), IsValidDibDepth(bits) ? bits : 32);
    Clear();
    CBitmap::Attach(bitmap);
    m_header = std::move(header);
    m_bValid = TRUE;
    m_nImageType = kind;
    // Bound to the buffer just attached; it has to be made anew for each bitmap.
    m_memDC = std::make_unique<CImageDC>(*bitmap);
    return TRUE;
}

BOOL CBmpProc::Attach(HBITMAP bitmap) {
    return Hold(bitmap, SourceBitmap);
}

// The context is dropped first because it draws on the bitmap being given away. The caller then
// owns the returned handle, which is null when nothing was held.
HBITMAP CBmpProc::Detach() {
    m_memDC.reset();
    m_header.clear();
    m_strFileName.clear();
    m_bValid = FALSE;
    m_nImageType = SourceNone;
    m_dwAddInfo = 0;
    return CBitmap::Detach();
}

void CBmpProc::Clear() {
    ::DeleteObject(Detach());
}

// Copies the pixels only: the file name is not taken over and the source kind becomes
// SourceBitmap. Assigning an empty object has no effect, since its handle is null.
CBmpProc& CBmpProc::operator=(const CBmpProc& other) {
    if (this != &other)
        *this = other.GetSafeHandle();
    return *this;
}

CBmpProc& CBmpProc::operator=(HBITMAP bitmap) {
    // The handle is copied, so the caller keeps its own bitmap. Skipping the held handle avoids a
    // needless copy.
    if (bitmap && bitmap != GetSafeHandle())
        Hold(new CPixelBuffer(*bitmap), SourceBitmap);
    return *this;
}

void CBmpProc::SetFileName(const CString& name) {
    if (m_bValid)
        m_strFileName = name;
}

int CBmpProc::Width() const {
    return m_bValid ? m_hObject->Width() : 0;
}
int CBmpProc::Height() const {
    return m_bValid ? m_hObject->Height() : 0;
}

int CBmpProc::BitsPerPixel() const {
    if (!m_bValid)
        return 0;
    // The depth comes from the stored header, which Hold and Save keep in step with the bitmap.
    BITMAPINFOHEADER h;
    std::memcpy(&h, m_header.data(), sizeof h);
    return h.biBitCount;
}

int CBmpProc::ScanWidth() const {
    return m_bValid ? DibRowBytes(Width(), BitsPerPixel()) : 0;
}

std::vector<BYTE> CBmpProc::GetHDib() const {
    if (!m_bValid)
        return {};
    return EncodeDib(*m_hObject, BitsPerPixel());
}

// Compares size and depth through the headers, then the encoded pixels; file name and source do
// not count. An empty object equals nothing, not even itself.
bool CBmpProc::operator==(const CBmpProc& other) const {
    if (!m_bValid || !other.m_bValid)
        return false;
    if (this == &other)
        return true;
    if (m_header != other.m_header)
        return false;
    return EncodeDib(*m_hObject, BitsPerPixel()) == EncodeDib(*other.m_hObject, BitsPerPixel());
}

BOOL CBmpProc::LoadFromFile(const CString& path) {
    const std::vector<BYTE> file = ReadPictureFile(path);
    // Checked before decoding, so the stricter layout rules above apply even to files the decoder
    // might accept.
    if (!IsValidBmpFile(file))
        return FALSE;
    std::string error;
    std::optional<CPixelBuffer> picture = DecodeBmpFile(file, error);
    if (!picture || !Hold(new CPixelBuffer(std::move(*picture)), SourceFile))
        return FALSE;
    // Set after Hold, which clears the previous name.
    m_strFileName = path;
    return TRUE;
}

BOOL CBmpProc::LoadFromResourceName(const CString& name) {
    const auto bytes = FindResource(kBitmapResourceType, std::string(name.utf8_str()));
    if (!bytes)
        return FALSE;
    std::string error;
    // A bitmap resource starts at the info header, with no 14-byte file header, so it is decoded
    // as a plain DIB.
    std::optional<CPixelBuffer> picture = DecodeDib(*bytes, error);
    if (!picture || !Hold(new CPixelBuffer(std::move(*picture)), SourceResource))
        return FALSE;
    m_strFileName = name;
    return TRUE;
}

BOOL CBmpProc::LoadFromResourceID(UINT id) {
    // The number serves as a decimal name: id 130 looks up "130".
    if (!LoadFromResourceName(CString::Format("%u", id)))
        return FALSE;
    // Clears the name set by the call above, so that Save without a path fails instead of writing
    // a file called "130".
    m_strFileName.clear();
    m_dwAddInfo = id;
    return TRUE;
}

BOOL CBmpProc::LoadFromClipboard() {
    const std::optional<std::vector<BYTE>> dib = GetClipboardDib();
    // Guards the header copy below against a block that is too short.
    if (!dib || dib->size() < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib->data(), sizeof h);
    if (h.biSize != kBmpInfoHeaderSize)
        return FALSE;
    std::string error;
    std::optional<CPixelBuffer> picture = DecodeDib(*dib, error);
    return picture && Hold(new CPixelBuffer(std::move(*picture)), SourceClipboard);
}

BOOL CBmpProc::LoadFromObject(const CBmpProc& other, const CRect* part) {
    return other.m_bValid && LoadFromHbmp(other.GetSafeHandle(), part);
}

BOOL CBmpProc::LoadFromHbmp(HBITMAP bitmap, const CRect* part) {
    // CopyPart finishes before Hold deletes the old bitmap, so an object can be cropped from its
    // own handle. A null part takes the whole picture.
    return bitmap && Hold(CopyPart(*bitmap, part), SourceBitmap);
}

// When given, bits must hold height rows of DibRowBytes each, colour table excluded. At 3 x 2 and
// 24 bits a row of 9 bytes is padded to 12, so 24 bytes are read.
BOOL CBmpProc::Create(int width, int height, int bitCount, const void* bits) {
    if (width <= 0 || height <= 0 || !IsValidDibDepth(bitCount))
        return FALSE;
    CPixelBuffer picture(width, height);
    if (bits) {
        std::vector<BYTE> dib = DibHeaderBytes(width, height, bitCount);
        const BYTE* b = static_cast<const BYTE*>(bits);
        dib.insert(dib.end(), b, b + std::size_t(DibRowBytes(width, bitCount)) * height);
        std::string error;
        std::optional<CPixelBuffer> decoded = DecodeDib(dib, error);
        if (!decoded)
            return FALSE;
        picture = std::move(*decoded);
    }
    // Hold takes the depth for the header from the buffer, so it must be recorded here first.
    picture.SetBitCount(bitCount);
    return Hold(new CPixelBuffer(std::move(picture)), SourceCreated);
}

BOOL CBmpProc::CreateCompatible(int width, int height, CDC* dc, const void* bits) {
    return dc && Create(width, height, dc->GetDeviceCaps(BITSPIXEL), bits);
}

// A bitCount of 0 keeps the present depth, and an empty path reuses the remembered name.
BOOL CBmpProc::Save(const CString& path, int bitCount) {
    if (!m_bValid)
        return FALSE;
    const int bits = bitCount == 0 ? BitsPerPixel() : bitCount;
    if (!IsValidDibDepth(bits))
        return FALSE;
    const CString target = path.empty() ? m_strFileName : path;
    if (target.empty())
        return FALSE;
    if (!WritePictureFile(target, EncodeBmpFile(*m_hObject, bits)))
        return FALSE;
    // Depth, header and name change only after the file was written, so a failed save leaves the
    // object as it was. Later encodings and comparisons use the new depth.
    m_hObject->SetBitCount(bits);
    m_header = DibHeaderBytes(Width(), Height(), bits);
    m_strFileName = target;
    return TRUE;
}

BOOL CBmpProc::SaveToClipboard() const {
    return m_bValid && SetClipboardDib(GetHDib());
}

// Having nothing to draw, no context or an invisible target counts as success. Null rectangles
// stand for the whole picture.
BOOL CBmpProc::Draw(CDC* dc, const CRect* dst, const CRect* src, const JpegBytes& jpeg) const {
    if (!m_bValid || !dc)
        return TRUE;
    const CRect to = dst ? *dst : Rect();
    if (!dc->RectVisible(to))
        return TRUE;
    // The previous stretch mode is put back below, so the caller's context keeps its setting.
    const int mode = dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchPicture(to, *m_hObject, src ? *src : Rect(), jpeg);
    dc->SetStretchBltMode(mode);
    return TRUE;
}

template <typename PlaceFn>
BOOL CBmpProc::Placed(CDC* dc, const CRect* rect, PlaceFn place) const {
    // A missing or empty rectangle fails even when no picture is held; a missing picture alone is
    // a success with nothing drawn.
    if (!dc || !rect || rect->IsRectEmpty())
        return FALSE;
    if (!m_bValid)
        return TRUE;
    // Clipped to the rectangle, in device units as clip regions are.
    CRect device = *rect;
    dc->LPtoDP(&device);
    // Saved before clipping, so that RestoreDC brings back the caller's own clip region.
    const int saved = dc->SaveDC();
    CRgn clip;
    clip.CreateRectRgnIndirect(device);
    dc->SelectClipRgn(&clip);
    place();
    dc->RestoreDC(saved);
    return TRUE;
}

BOOL CBmpProc::DrawCenter(CDC* dc, const CRect* rect) const {
    return Placed(dc, rect, [&] {
        // A 40-wide picture in a 100-wide rectangle starts 30 in; a 140-wide one starts at -20 and
        // the clip cuts both sides.
        const CPoint at(rect->left + (rect->Width() - Width()) / 2,
                        rect->top + (rect->Height() - Height()) / 2);
        const CRect to(at, Size());
        Draw(dc, &to);
    });
}

BOOL CBmpProc::DrawTile(CDC* dc, const CRect* rect) const {
    return Placed(dc, rect, [&] {
        // Placed has already returned when no picture is held; Height and Width would then be 0
        // and the loops would never advance. With a 100-wide rectangle and a 40-wide picture,
        // tiles start at 0, 40 and 80, and the clip trims the last.
        for (int y = rect->top; y < rect->bottom; y += Height())
            for (int x = rect->left; x < rect->right; x += Width()) {
                const CRect to(CPoint(x, y), Size());
                Draw(dc, &to);
            }
    });
}

BOOL CBmpProc::DrawTransparentInRect(CDC* dc, COLORREF colour, const CRect* dst, const CRect* src,
                                     BOOL inverse) const {
    if (!m_bValid || !dc)
        return TRUE;
    const CRect to = dst ? *dst : Rect();
    if (!dc->RectVisible(to))
        return TRUE;
    // The same colour is passed for both ends of the key, so a single colour is matched.
    dc->StretchPictureKeyed(to, *m_hObject, src ? *src : Rect(), colour, colour, inverse);
    return TRUE;
}

BOOL CBmpProc::DrawTransparentInPoint(CDC* dc, COLORREF colour, int x, int y, const CRect* src,
                                      BOOL inverse) const {
    const CRect part = src ? *src : Rect();
    // The target takes the size of the source part, so the picture is not scaled.
    const CRect to(CPoint(x, y), part.Size());
    return DrawTransparentInRect(dc, colour, &to, &part, inverse);
}

BOOL CBmpProc::DrawTranCenter(CDC* dc, const CRect* rect, COLORREF colour, BOOL inverse) const {
    return Placed(dc, rect, [&] {
        DrawTransparentInPoint(dc, colour, rect->left + (rect->Width() - Width()) / 2,
                               rect->top + (rect->Height() - Height()) / 2, nullptr, inverse);
    });
}

BOOL CBmpProc::DrawTranTile(CDC* dc, const CRect* rect, COLORREF colour, BOOL inverse) const {
    return Placed(dc, rect, [&] {
        for (int y = rect->top; y < rect->bottom; y += Height())
            for (int x = rect->left; x < rect->right; x += Width())
                DrawTransparentInPoint(dc, colour, x, y, nullptr, inverse);
    });
}

BOOL CBmpProc::Fill(COLORREF colour, const CRect* rect) {
    if (!m_bValid)
        return FALSE;
    // Paints straight into the held pixels; the header needs no update because size and depth stay
    // the same.
    m_memDC->FillSolidRect(rect ? *rect : Rect(), colour);
    return TRUE;
}

BOOL CBmpProc::ReSetColor(COLORREF from, COLORREF to, const CRect* rect) {
    if (!m_bValid)
        return FALSE;
    const CRect area = rect ? *rect : Rect();
    // The fill below overwrites the area, so the old pixels are kept in a copy. They are then laid
    // back with the from colour keyed out, leaving the new colour showing where from had been.
    const CPixelBuffer copy = *m_hObject;
    m_memDC->FillSolidRect(area, to);
    m_memDC->StretchPictureKeyed(area, copy, area, from, from);
    return TRUE;
}

BOOL CBmpProc::CopyFromObject(const CBmpProc& other, const CRect* dst, const CRect* src) {
    return other.m_bValid && CopyFromHbmp(other.GetSafeHandle(), dst, src);
}

BOOL CBmpProc::CopyFromHbmp(HBITMAP bitmap, const CRect* dst, const CRect* src) {
    if (!m_bValid || !bitmap)
        return FALSE;
    const CPixelBuffer source = *bitmap;  // the source may be this very bitmap
    m_memDC->StretchPicture(dst ? *dst : Rect(), source, src ? *src : source.Rect());
    return TRUE;
}

BOOL CBmpProc::CopyTran(const CBmpProc& other, COLORREF colour, const CRect* dst, const CRect* src,
                        BOOL inverse) {
    // The other object draws itself onto this one's context. An empty source draws nothing and
    // still gives TRUE.
    return m_bValid && other.DrawTransparentInRect(m_memDC.get(), colour, dst, src, inverse);
}

BOOL CBmpProc::CopyTran(const CBmpProc& other, COLORREF colour, int x, int y, const CRect* src,
                        BOOL inverse) {
    return m_bValid && other.DrawTransparentInPoint(m_memDC.get(), colour, x, y, src, inverse);
}

BOOL CBmpProc::CopyTranCenter(const CBmpProc& other, const CRect* rect, COLORREF colour,
                              BOOL inverse) {
    return m_bValid && other.DrawTranCenter(m_memDC.get(), rect, colour, inverse);
}

BOOL CBmpProc::CopyTranTile(const CBmpProc& other, const CRect* rect, COLORREF colour,
                            BOOL inverse) {
    return m_bValid && other.DrawTranTile(m_memDC.get(), rect, colour, inverse);
}

// Builds a region of the pixels that differ from the colour, as one-pixel-high runs. If a row of
// five holds the colour at x = 0 and 3 only, the runs are 1 to 3 and 4 to 5, right edges excluded.
std::unique_ptr<CRgn> CBmpProc::ExportRegion(COLORREF colour) const {
    if (!m_bValid)
        return nullptr;
    std::vector<CRect> runs;
    const CPixelBuffer& p = *m_hObject;
    for (int y = 0; y < p.Height(); ++y) {
        int x = 0;
        while (x < p.Width()) {
            if (p.GetPixel(x, y) == colour) {
                ++x;
                continue;
            }
            const int start = x;
            // The width is tested before the pixel is read, so a run reaching the right edge ends
            // there.
            while (x < p.Width() && p.GetPixel(x, y) != colour)
                ++x;
            runs.emplace_back(start, y, x, y + 1);
        }
    }
    auto region = std::make_unique<CRgn>();
    region->CreateFromRects(runs);
    return region;
}
