/*
 * Holds one decoded picture in memory and loads, turns, crops, fills, draws and encodes it. New
 * pixels come in through SetPixels only after decoding has succeeded, so a failed load keeps the
 * previous picture. Turning and cropping build a second buffer and swap it in when it is complete,
 * while filling changes the pixels in place. Without a picture the editing methods do nothing, and
 * drawing, copying and saving report failure.
 */
#include "objects/ObjectPicture.h"

#include <cstdlib>
#include <vector>

#include "platform/gdi/DC.h"

namespace {

struct ExtensionFormat {
    const char* extension;
    PictureFormat format;
};

// Extensions have to be in lower case here, because FormatOfPath lowers the path's extension
// before comparing.
const ExtensionFormat ExtensionFormats[] = {
    {"bmp", PictureFormat::Bmp},   {"png", PictureFormat::Png},   {"gif", PictureFormat::Gif},
    {"jpg", PictureFormat::Jpeg},  {"jpeg", PictureFormat::Jpeg}, {"tif", PictureFormat::Tiff},
    {"tiff", PictureFormat::Tiff},
};

// Each channel is judged alone: with tolerance 10 a colour that is off by 10 in all three still
// matches, one off by 11 in a single channel does not.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

}  // namespace

BOOL CObjectPicture::LoadFromFile(const CString& path) {
    auto pixels = DecodePictureFile(path);
    if (!pixels || pixels->IsEmpty())
        return FALSE;
    SetPixels(std::move(*pixels));
    return TRUE;
}

BOOL CObjectPicture::LoadFromData(std::span<const BYTE> bytes) {
    auto pixels = DecodePicture(bytes);
    if (!pixels || pixels->IsEmpty())
        return FALSE;
    SetPixels(std::move(*pixels));
    return TRUE;
}

void CObjectPicture::SetPixels(CPixelBuffer pixels) {
    m_pixels = std::move(pixels);
    m_bLoaded = TRUE;
}

BOOL CObjectPicture::Copy(const CObjectPicture& source) {
    if (!source.m_pixels)
        return FALSE;
    SetPixels(*source.m_pixels);
    return TRUE;
}

void CObjectPicture::UnLoad() {
    m_pixels.reset();
    m_bLoaded = FALSE;
}

CSize CObjectPicture::GetSize() const {
    return m_pixels ? CSize(m_pixels->Width(), m_pixels->Height()) : CSize();
}

void CObjectPicture::Rotate90() {
    if (!m_pixels)
        return;
    const CPixelBuffer& src = *m_pixels;
    CPixelBuffer turned(src.Height(), src.Width());
    // A clockwise turn: in a picture 3 wide and 2 high, (0, 0) moves to (1, 0) and (2, 0) to (1,
    // 2), so the top row becomes the right column.
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            turned.SetPixel(src.Height() - 1 - y, x, src.GetPixel(x, y));
    m_pixels = std::move(turned);
}

void CObjectPicture::Rotate180() {
    if (!m_pixels)
        return;
    const CPixelBuffer& src = *m_pixels;
    CPixelBuffer turned(src.Width(), src.Height());
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            turned.SetPixel(src.Width() - 1 - x, src.Height() - 1 - y, src.GetPixel(x, y));
    m_pixels = std::move(turned);
}

void CObjectPicture::Rotate270() {
    Rotate180();
    Rotate90();
}

void CObjectPicture::ClipImage(CRect rect) {
    if (!m_pixels)
        return;
    // Lets the caller give the corners in any order. A rectangle that misses the picture
    // altogether leaves it uncropped.
    rect.NormalizeRect();
    CRect part;
    if (!part.IntersectRect(rect, m_pixels->Rect()))
        return;
    CPixelBuffer clipped(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            clipped.SetPixel(x, y, m_pixels->GetPixel(part.left + x, part.top + y));
    m_pixels = std::move(clipped);
}

void CObjectPicture::FillRegion(int x, int y, COLORREF colour, int tolerance) {
    if (!m_pixels || !m_pixels->Rect().PtInRect(CPoint(x, y)))
        return;
    CPixelBuffer& p = *m_pixels;
    // Taken before any painting and used for every comparison, so a gradual change of colour
    // cannot lead the fill beyond the tolerance.
    const COLORREF seed = p.GetPixel(x, y);
    // Needed because the new colour may itself be near the seed; without it the same pixels would
    // be queued for ever.
    std::vector<bool> seen(static_cast<std::size_t>(p.Width()) * p.Height());
    std::vector<CPoint> pending{CPoint(x, y)};
    while (!pending.empty()) {
        const CPoint at = pending.back();
        pending.pop_back();
        // Neighbours are queued without a check, so those past an edge are dropped here, before an
        // index is formed from them.
        if (!p.Rect().PtInRect(at))
            continue;
        const std::size_t index = static_cast<std::size_t>(at.y) * p.Width() + at.x;
        if (seen[index] || !Near(p.GetPixel(at.x, at.y), seed, tolerance))
            continue;
        seen[index] = true;
        p.SetPixel(at.x, at.y, colour);
        pending.insert(pending.end(), {CPoint(at.x + 1, at.y), CPoint(at.x - 1, at.y),
                                       CPoint(at.x, at.y + 1), CPoint(at.x, at.y - 1)});
    }
}

BOOL CObjectPicture::Draw(CDC* dc, const CRect& rect) const {
    if (!dc || !m_pixels)
        return FALSE;
    return dc->StretchPicture(rect, *m_pixels, m_pixels->Rect());
}

BOOL CObjectPicture::DrawTrans(CDC* dc, COLORREF low, COLORREF high, const CRect& rect) const {
    if (!dc || !m_pixels)
        return FALSE;
    return dc->StretchPictureKeyed(rect, *m_pixels, m_pixels->Rect(), low, high);
}

BOOL CObjectPicture::SaveImageToBuffer(PictureFormat format, std::vector<BYTE>& out) const {
    return m_pixels && EncodePicture(*m_pixels, format, out);
}

BOOL CObjectPicture::SaveImageToFile(const CString& path) const {
    const auto format = FormatOfPath(path);
    // An unknown extension gives FALSE before anything is encoded.
    return m_pixels && format && EncodePictureFile(*m_pixels, *format, path);
}

std::optional<PictureFormat> CObjectPicture::FormatOfPath(const CString& path) {
    // The last dot counts: card.old.JPG is taken as jpg.
    const size_t dot = path.rfind('.');
    if (dot == CString::npos)
        return std::nullopt;
    const CString extension = path.substr(dot + 1).Lower();
    for (const ExtensionFormat& e : ExtensionFormats)
        if (extension == e.extension)
            return e.format;
    return std::nullopt;
}
