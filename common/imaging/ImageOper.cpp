/*
 * Holds one picture as a 32-bit bitmap, taken from a file, memory, a resource, the clipboard or
 * another bitmap, and draws or saves it. Each way in makes a fresh copy, stores it in m_hBitmap
 * and ends in PrepareDraw, which lends it to m_BmpProc for drawing; UnLoad undoes both. Bytes of a
 * JPEG source are kept beside the pixels with a fingerprint, so an unchanged picture can be saved
 * or printed without another lossy encoding. A list of points can travel inside the picture, coded
 * in the pixels of row 0.
 */
#include "common/imaging/ImageOper.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/imaging/PictureBudget.h"
#include "common/imaging/PicturesDecodedAhead.h"
#include "platform/core/Resources.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/ui/PromptService.h"

namespace {

struct Extension {
    const char* name;
    IMGFORMAT format;
};
// Searched from the top by GetImgFileType. Being listed does not mean a format can be written:
// those without an entry in kEncoders are saved as BMP.
constexpr Extension kExtensions[] = {
    {"BMP", IMGFORMAT_BMP},   {"CUR", IMGFORMAT_CUR},   {"ICO", IMGFORMAT_ICO},
    {"PCX", IMGFORMAT_PCX},   {"DCX", IMGFORMAT_DCX},   {"GIF", IMGFORMAT_GIF},
    {"PNG", IMGFORMAT_PNG},   {"TGA", IMGFORMAT_TGA},   {"EMF", IMGFORMAT_EMF},
    {"WMF", IMGFORMAT_WMF},   {"TIFF", IMGFORMAT_TIFF}, {"TIF", IMGFORMAT_TIFF},
    {"JPEG", IMGFORMAT_JPEG}, {"JPG", IMGFORMAT_JPEG},  {"PSD", IMGFORMAT_PSD},
};

// The encoder a file gets by its extension; anything else is written as BMP.
struct Encoder {
    IMGFORMAT format;
    PictureFormat picture;
};
constexpr Encoder kEncoders[] = {
    {IMGFORMAT_BMP, PictureFormat::Bmp},   {IMGFORMAT_PNG, PictureFormat::Png},
    {IMGFORMAT_GIF, PictureFormat::Gif},   {IMGFORMAT_JPEG, PictureFormat::Jpeg},
    {IMGFORMAT_TIFF, PictureFormat::Tiff},
};

// Compares without regard to case and reads as many bytes as text has letters, so the caller must
// have checked the length.
bool SameLetters(const BYTE* data, const char* text) {
    for (std::size_t i = 0; text[i]; ++i)
        if (std::toupper(data[i]) != std::toupper(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// A picture as the held bitmap: 32 bits a pixel, what was transparent now black.
HBITMAP HeldCopy(CPixelBuffer picture) {
    picture.SetBitCount(32);
    // The caller owns the new bitmap; once it is stored in m_hBitmap, UnLoad deletes it.
    return new CPixelBuffer(std::move(picture));
}

// Four independent lanes over the pixel words: cheap next to any encoding.
std::uint64_t PixelFingerprint(const CPixelBuffer& picture) {
    std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                              0xD6E8FEB86659FD93ull};
    const BYTE* bits = picture.Bits();
    const std::size_t size = picture.ByteSize();
    std::size_t i = 0;
    // Whole blocks of 32 bytes feed the lanes, 8 bytes to each, and the rest goes byte by byte
    // into the final hash: 36 bytes make one block and 4 single bytes.
    for (; i + 32 <= size; i += 32)
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, bits + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * 0x100000001B3ull;
            // Multiplication carries changes upwards only, so the shift brings the high bits back
            // down to affect later rounds.
            lanes[lane] ^= lanes[lane] >> 29;
        }
    // The dimensions start the hash, so equal bytes arranged as 2 by 8 and 4 by 4 pixels begin
    // from different values.
    std::uint64_t hash = static_cast<std::uint64_t>(picture.Width()) << 32 ^
                         static_cast<std::uint64_t>(picture.Height());
    for (; i < size; ++i)
        hash = (hash ^ bits[i]) * 0x100000001B3ull;
    for (std::uint64_t lane : lanes)
        hash = (hash ^ lane) * 0x9E3779B97F4A7C15ull;
    return hash;
}

}  // namespace

// m_hBitmap must already hold the pixels these bytes stand for, because the fingerprint is taken
// from it here.
void CImageOper::RememberJpeg(std::vector<BYTE> bytes) {
    m_jpeg = std::make_shared<const std::vector<BYTE>>(std::move(bytes));
    m_jpegFingerprint = PixelFingerprint(*m_hBitmap);
}

std::uint64_t CImageOper::Fingerprint() const {
    return m_hBitmap ? PixelFingerprint(*m_hBitmap) : 0;
}

// Edits are noticed by hashing the pixels again, so code that changes the bitmap need not report
// it, but each call with a remembered JPEG reads the whole picture. The pointer belongs to m_jpeg
// and lasts until that is replaced or reset.
const std::vector<BYTE>* CImageOper::CurrentJpeg() const {
    if (!m_jpeg || !m_hBitmap || PixelFingerprint(*m_hBitmap) != m_jpegFingerprint)
        return nullptr;
    return m_jpeg.get();
}

CImageOper::~CImageOper() {
    UnLoad();
}

void CImageOper::UnLoad() {
    // Both are tested because a load that fails midway can leave a bitmap before m_bLoaded is set.
    if (!m_bLoaded && !m_hBitmap)
        return;
    // m_BmpProc works on the same bitmap, so it has to let go before the bitmap is deleted.
    m_BmpProc.Detach();
    DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_bLoaded = 0;
    m_jpeg.reset();
}

// The last step after m_hBitmap is set. Until it has run, m_bLoaded is 0 and the drawing and
// saving methods refuse to work.
BOOL CImageOper::PrepareDraw() {
    if (!m_hBitmap)
        return FALSE;
    m_BmpProc.Attach(m_hBitmap);
    m_bLoaded = 1;
    m_nWidth = m_hBitmap->Width();
    m_nHeight = m_hBitmap->Height();
    return TRUE;
}

// Takes ownership of picture. Callers build their copy before the call, so the source may even be
// the bitmap that UnLoad deletes here.
void CImageOper::Replace(HBITMAP picture) {
    UnLoad();
    m_hBitmap = picture;
    PrepareDraw();
}

// Judges by the leading bytes alone. The minimum of ten bytes covers the furthest fixed
// comparison, four letters from offset 6, which reads up to index 9.
ImageDataType CImageOper::ImageType(const BYTE* data, int len) {
    if (!data || len <= 9)
        return ImageDataUnknown;
    if (data[0] == 'B' && data[1] == 'M')
        return ImageDataBmp;
    if (SameLetters(data, "GIF87a") || SameLetters(data, "GIF89a"))
        return ImageDataGif;
    // PCX has no signature in letters, so four header bytes must fit together to count as a match.
    if (data[0] == 0x0A && data[1] <= 5 && data[2] == 1 && data[3] <= 8)
        return ImageDataPcx;
    // A JPEG start of image is enough; a JFIF or Exif marker is not required.
    if (SameLetters(data + 6, "JFIF") || SameLetters(data + 6, "Exif") ||
        IsJpegData(std::span<const BYTE>(data, static_cast<std::size_t>(len))))
        return ImageDataJpeg;
    if (data[0] == 0x89 && SameLetters(data + 1, "PNG"))
        return ImageDataPng;
    if (data[0] == 0xD7 && data[1] == 0xCD && data[2] == 0xC6 && data[3] == 0x9A)
        return ImageDataWmf;
    return ImageDataUnknown;
}

IMGFORMAT CImageOper::GetImgFileType(const CString& path) {
    const int dot = path.Find('.', true);
    // Covers a name without a dot and one whose dot found is its first character: ".png" gives
    // unknown.
    if (dot <= 0)
        return IMGFORMAT_UNKNOWN;
    const CString ext = path.Mid(static_cast<std::size_t>(dot) + 1);
    if (ext.length() > 4)
        return IMGFORMAT_UNKNOWN;
    for (const Extension& e : kExtensions)
        if (ext.CmpNoCase(e.name) == 0)
            return e.format;
    return IMGFORMAT_UNKNOWN;
}

// The common core of LoadFromFile and LoadFromData, which must call UnLoad first because m_hBitmap
// is simply overwritten. Reading happens inside the try block through the callback, so running out
// of memory there is also reported as a failed load.
BOOL CImageOper::HoldDecoded(const std::function<std::vector<BYTE>()>& read, CPointList* points) {
    // A picture that memory cannot hold is a picture that cannot be read.
    try {
        std::vector<BYTE> bytes = read();
        // A picture already decoded ahead is used if there is one for these bytes; otherwise it is
        // decoded now.
        std::optional<CPixelBuffer> picture = CPicturesDecodedAhead::Take(bytes);
        if (!picture)
            picture = CPictureBudget::Decode(bytes);
        if (!picture)
            return FALSE;
        m_hBitmap = HeldCopy(std::move(*picture));
        if (IsJpegData(bytes))
            RememberJpeg(std::move(bytes));
    } catch (const std::bad_alloc&) {
        // Memory may run out in RememberJpeg after m_hBitmap was set, so that bitmap has to be
        // released as well.
        UnLoad();
        return FALSE;
    }
    if (points)
        LoadPointFromBmp(*m_hBitmap, points);
    return PrepareDraw();
}

BOOL CImageOper::LoadFromFile(const CString& path, BOOL showError, CPointList* points) {
    // Asking for the path already loaded succeeds at once, without reading the file again.
    if (m_bLoaded && path == m_strFilePath)
        return TRUE;
    UnLoad();
    m_strFilePath = path;
    if (!HoldDecoded([&] { return ReadPictureFile(path); }, points)) {
        if (showError)
            Prompts().MessageBox(L"无效的文件类型", L"错误", MB_OK | MB_ICONWARNING);
        m_strFilePath.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageOper::LoadFromData(const BYTE* data, int len, CPointList* points) {
    if (points)
        points->RemoveAll();
    // Tested before UnLoad, so data of an unknown kind leaves the present picture in place, though
    // the points are already cleared. If decoding fails later, nothing is held.
    if (ImageType(data, len) == ImageDataUnknown)
        return FALSE;
    UnLoad();
    // Decoded in memory: no scratch file that another document or program could share.
    m_strFilePath.clear();
    return HoldDecoded([&] { return std::vector<BYTE>(data, data + len); }, points);
}

BOOL CImageOper::LoadFromResource(int id, const CString& type) {
    // Dropped before the resource is looked up, so a failed load leaves no picture.
    UnLoad();
    const auto bytes = FindResource(std::string(type.utf8_str()), std::to_string(id));
    if (!bytes)
        return FALSE;
    std::optional<CPixelBuffer> picture = CPictureBudget::Decode(*bytes);
    if (!picture)
        return FALSE;
    m_hBitmap = HeldCopy(std::move(*picture));
    return PrepareDraw();
}

BOOL CImageOper::Copy(HBITMAP bitmap) {
    if (!bitmap)
        return FALSE;
    Replace(HeldCopy(*bitmap));
    return m_bLoaded;
}

BOOL CImageOper::Copy(const CImageOper* source) {
    if (!source || !source->m_bLoaded)
        return FALSE;
    if (source == this)
        return m_bLoaded;
    // This ends in UnLoad, which resets m_jpeg, so the JPEG and its fingerprint must be taken over
    // afterwards. Both objects can share the bytes because they are const.
    Copy(source->m_hBitmap);
    m_strFilePath = source->m_strFilePath;
    m_jpeg = source->m_jpeg;
    m_jpegFingerprint = source->m_jpegFingerprint;
    return m_bLoaded;
}

BOOL CImageOper::Copy(HBITMAP bitmap, const CRect* part) {
    if (!bitmap || !part || part->right > bitmap->Width() || part->bottom > bitmap->Height() ||
        part->IsRectEmpty())
        return FALSE;
    CPixelBuffer copy(part->Width(), part->Height());
    // Pixels that the stretch below leaves untouched come out white.
    copy.Fill(RGB(255, 255, 255));
    {
        // The inner block ends the context's life before the buffer it draws on is moved away.
        CImageDC dc(copy);
        dc.StretchPicture(CRect(0, 0, part->Width(), part->Height()), *bitmap, *part);
    }
    Replace(HeldCopy(std::move(copy)));
    return m_bLoaded;
}

BOOL CImageOper::CopyFromBoard() {
    CBmpProc board;
    if (!board.LoadFromClipboard())
        return FALSE;
    // The board keeps its own bitmap, so a copy is taken before it goes out of scope.
    Replace(HeldCopy(*board.GetSafeHandle()));
    return TRUE;
}

BOOL CImageOper::SaveImageToFile(const CString& path, CPointList* points) {
    if (!m_bLoaded)
        return FALSE;
    const IMGFORMAT format = GetImgFileType(path);
    PictureFormat encoder = PictureFormat::Bmp;
    for (const Encoder& e : kEncoders)
        if (e.format == format)
            encoder = e.picture;
    // Writing the remembered bytes spares an unedited picture a second round of JPEG loss. Points
    // take no part in a JPEG file.
    if (encoder == PictureFormat::Jpeg)
        if (const std::vector<BYTE>* jpeg = CurrentJpeg())
            return WritePictureFile(path, *jpeg);
    if (!points || encoder != PictureFormat::Bmp)
        return EncodePictureFile(*m_hBitmap, encoder, path);
    // The points overwrite pixels, so they go into a copy; the held picture and its fingerprint
    // stay as they are.
    CPixelBuffer picture = *m_hBitmap;
    WritePointToBmp(picture, points);
    return EncodePictureFile(picture, encoder, path);
}

// On success data is a malloc block that the caller must free. On failure data is null and len is
// -1, or 0 if that last allocation failed.
BOOL CImageOper::SaveImageToBuffer(BYTE*& data, long& len, int format, CPointList* points) {
    data = nullptr;
    len = -1;
    if (format != ImageDataBmp && format != ImageDataJpeg)
        return FALSE;
    if (!m_bLoaded)
        return FALSE;
    const bool jpeg = format == ImageDataJpeg;
    // Remembered bytes carry no points added since, so a request with points is encoded afresh.
    const std::vector<BYTE>* remembered = jpeg && !points ? CurrentJpeg() : nullptr;
    std::vector<BYTE> bytes;
    if (!remembered) {
        std::optional<CPixelBuffer> marked;
        if (points) {
            marked = *m_hBitmap;
            WritePointToBmp(*marked, points);
        }
        // A failed encoding is a failure, never the bytes of an earlier picture.
        if (!EncodePicture(marked ? *marked : *m_hBitmap,
                           jpeg ? PictureFormat::Jpeg : PictureFormat::Bmp, bytes))
            return FALSE;
        // Keeping a fresh encoding lets the next call for the unchanged picture return the same
        // bytes without encoding again. The move empties the local vector, hence the switch to
        // m_jpeg.
        if (jpeg && !points) {
            RememberJpeg(std::move(bytes));
            remembered = m_jpeg.get();
        }
    }
    const std::vector<BYTE>& out = remembered ? *remembered : bytes;
    // The extra byte keeps the request above zero, where malloc could return null without having
    // failed.
    data = static_cast<BYTE*>(std::malloc(out.size() + 1));
    if (!data) {
        len = 0;
        return FALSE;
    }
    std::memcpy(data, out.data(), out.size());
    len = static_cast<long>(out.size());
    return TRUE;
}

BOOL CImageOper::CopyToBoard() {
    if (!m_bLoaded)
        return FALSE;
    CBmpProc board;
    // The board gets a bitmap of its own, so m_hBitmap stays with this object.
    board.Attach(new CPixelBuffer(*m_hBitmap));
    return board.SaveToClipboard();
}

void CImageOper::Draw(CDC* dc, CRect rect, BOOL stretch, int) {
    if (!m_bLoaded || !dc)
        return;
    const CRect natural(0, 0, m_nWidth, m_nHeight);
    // Printed, an unedited picture may travel as the JPEG it came from.
    const JpegBytes jpeg = dc->IsPrinting() && CurrentJpeg() ? m_jpeg : nullptr;
    m_BmpProc.Draw(dc, stretch ? &rect : &natural, nullptr, jpeg);
}

void CImageOper::DrawTrans(CDC* dc, COLORREF low, COLORREF high, const CRect* dst, const CRect*,
                           int, int) {
    if (!m_bLoaded || !dc || !dst)
        return;
    dc->StretchPictureKeyed(*dst, *m_hBitmap, m_hBitmap->Rect(), low, high);
}

void CImageOper::DrawPrintTrans(CDC* dc, COLORREF low, COLORREF high, const CRect* dst,
                                const CRect* src, int a, int b) {
    // Our contexts draw in logical units on every device, so printing needs no unit change.
    DrawTrans(dc, low, high, dst, src, a, b);
}

namespace {

// The bytes of the first three pixels in memory order, by which LoadPointFromBmp recognises a row
// that carries points.
constexpr BYTE kMarkers[3][3] = {{0, 0, 0}, {255, 0, 0}, {255, 255, 0}};
// The count is stored in a single byte.
constexpr int kMaxStripPoints = 255;

}  // namespace

// Row 0 holds three marker pixels, one pixel with the count, then two pixels per point, x before
// y. Each coordinate keeps its low 16 bits, low byte first, so 0 to 65535 survives: 300 is stored
// as 44 and 1, and read back as 1 * 256 + 44.
void CImageOper::WritePointToBmp(CPixelBuffer& bitmap, const CPointList* points) {
    if (!points || bitmap.Width() < 4 || bitmap.Height() < 1)
        return;
    // Bytes per pixel. The division drops row padding: 5 pixels of 3 bytes in a row padded to 16
    // bytes give 16 / 5 = 3.
    const int sample = bitmap.Stride() / bitmap.Width();
    BYTE* row = bitmap.Row(0);
    // Only as many points as the row holds are written, and the count says so.
    const int n = std::min({points->GetSize(), kMaxStripPoints, (bitmap.Width() - 4) / 2});
    for (int k = 0; k < 3; ++k) {
        std::memcpy(row + k * sample, kMarkers[k], 3);
        if (sample > 3)
            row[k * sample + 3] = 0;
    }
    row[3 * sample] = static_cast<BYTE>(n);
    for (int i = 0; i < n; ++i) {
        const CPoint p = points->GetAt(i);
        const LONG values[2] = {p.x, p.y};
        for (int v = 0; v < 2; ++v) {
            BYTE* s = row + (4 + 2 * i + v) * sample;
            s[0] = static_cast<BYTE>(values[v] & 0xFF);
            s[1] = static_cast<BYTE>((values[v] >> 8) & 0xFF);
        }
    }
}

void CImageOper::LoadPointFromBmp(const CPixelBuffer& bitmap, CPointList* points) {
    if (!points)
        return;
    // Cleared before the checks, so a picture without the markers gives an empty list instead of
    // leftover points.
    points->RemoveAll();
    if (bitmap.Width() < 4 || bitmap.Height() < 1)
        return;
    const int sample = bitmap.Stride() / bitmap.Width();
    const BYTE* row = bitmap.Row(0);
    // Three bytes are compared, so a fourth byte in 32-bit pixels has no influence.
    for (int k = 0; k < 3; ++k)
        if (std::memcmp(row + k * sample, kMarkers[k], 3) != 0)
            return;
    const int n = row[3 * sample];
    for (int i = 0; i < n; ++i) {
        const int xs = 4 + 2 * i, ys = xs + 1;
        // The count comes from the picture and may exceed the row: at width 10, a count of 200
        // stops at the fourth point, whose y would be in pixel 11. Points read so far are kept.
        if (ys >= bitmap.Width())
            return;
        const BYTE* px = row + xs * sample;
        const BYTE* py = row + ys * sample;
        points->Add(CPoint(px[1] * 256 + px[0], py[1] * 256 + py[0]));
    }
}
