// The pixel operations of CImageOper. Those that keep the picture's size edit the held
// bitmap in place (a 12-megapixel photo is not copied for a brightness step); the others
// build a new bitmap and hold it instead.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "common/imaging/ImageOper.h"

namespace {

using Lut = std::array<BYTE, 256>;

// Calls fn once for each of the 256 byte values, so a costly formula is worked out per value and
// not per pixel. The result is cut to a byte, so fn has to keep it within 0 to 255 itself.
template <typename Fn>
Lut MakeLut(Fn fn) {
    Lut lut;
    for (int v = 0; v < 256; ++v)
        lut[v] = static_cast<BYTE>(fn(static_cast<BYTE>(v)));
    return lut;
}

// Tables over pairs of bytes: a pixel is two pairs, (blue, green) and (red, fourth), so a
// lookup changes two bytes at once.
using PairLut = std::vector<std::uint16_t>;

// The low half of an index is the byte at the lower address, as on a little-endian machine. The
// pair 0x80FF therefore becomes low[0xFF] in the low byte and high[0x80] in the high byte.
PairLut MakePairLut(const Lut& low, const Lut& high) {
    PairLut pairs(65536);
    for (int v = 0; v < 65536; ++v)
        pairs[v] = std::uint16_t(low[v & 0xFF] | (high[v >> 8] << 8));
    return pairs;
}

void MapPairs(CPixelBuffer& p, const PairLut& first, const PairLut& second) {
    auto* pairs = reinterpret_cast<std::uint16_t*>(p.Bits());
    const std::size_t n = p.ByteSize() / 2;
    // Each step handles one four-byte pixel: first maps blue and green, second maps red and the
    // fourth byte.
    for (std::size_t i = 0; i < n; i += 2) {
        pairs[i] = first[pairs[i]];
        pairs[i + 1] = second[pairs[i + 1]];
    }
}

// Every byte of every row, the fourth byte included.
void MapBytes(CPixelBuffer& p, const Lut& lut) {
    const PairLut pairs = MakePairLut(lut, lut);
    MapPairs(p, pairs, pairs);
}

BYTE Clamp(int v) {
    return static_cast<BYTE>(std::clamp(v, 0, 255));
}

// Turns a picture a quarter clockwise (or anticlockwise), block by block so that
// reads and writes both stay in cache.
CPixelBuffer Turned(const CPixelBuffer& src, bool clockwise) {
    const int w = src.Width(), h = src.Height();
    // The buffer can start uninitialised because the loops write every target pixel exactly once.
    // Width and height change places.
    CPixelBuffer out(h, w, CPixelBuffer::Uninitialised{});
    out.SetBitCount(src.BitCount());
    constexpr int kBlock = 64;
    auto* dst = reinterpret_cast<std::uint32_t*>(out.Bits());
    const auto* in = reinterpret_cast<const std::uint32_t*>(src.Bits());
    for (int by = 0; by < h; by += kBlock)
        for (int bx = 0; bx < w; bx += kBlock)
            for (int y = by; y < std::min(by + kBlock, h); ++y)
                for (int x = bx; x < std::min(bx + kBlock, w); ++x) {
                    // Clockwise, source (x, y) lands at (h - 1 - y, x).
                    const int nx = clockwise ? h - 1 - y : y;
                    const int ny = clockwise ? x : w - 1 - x;
                    // A target row is h pixels long, hence the factor h. With w = 3 and h = 2,
                    // source (0, 0) turned clockwise goes to (1, 0), index 1; anticlockwise it
                    // goes to (0, 2), index 4. Both indexes assume rows that follow each other
                    // without padding.
                    dst[std::size_t(ny) * h + nx] = in[std::size_t(y) * w + x];
                }
    return out;
}

}  // namespace

// The step is limited to 127 either way before it is added, so d = 200 turns 100 into 227, and a
// single call cannot turn black fully white.
int CImageOper::ImageLightnessAdjust(BYTE v, int d) {
    d = std::clamp(d, -127, 127);
    return std::clamp(v + d, 0, 255);
}

// Stretches the distance from the middle value 127 by a factor between 0 and 2. At d = 127 the
// value 100 becomes 73 and 200 becomes 273, clamped to 255; at d = -127 every value becomes 127,
// and at d = 0 nothing changes.
BYTE CImageOper::ImageContrastAdjust(BYTE v, int d) {
    d = std::clamp(d, -127, 127);
    const float k = static_cast<float>(d) / 127.0f;
    const long double value =
        (static_cast<long double>(v) - 127) * (static_cast<long double>(k) + 1) + 127;
    return Clamp(static_cast<int>(value));
}

void CImageOper::AdustLightness(int d) {
    if (!m_bLoaded)
        return;
    MapBytes(*m_hBitmap, MakeLut([d](BYTE v) { return ImageLightnessAdjust(v, d); }));
}

void CImageOper::AdustContrast(int d) {
    if (!m_bLoaded)
        return;
    MapBytes(*m_hBitmap, MakeLut([d](BYTE v) { return ImageContrastAdjust(v, d); }));
}

// Unlike the lightness step, the shifts are not limited to 127, so b = -255 removes all blue. The
// identity table is there because pixels are mapped in pairs: red shares its pair with the fourth
// byte, which must stay as it is.
void CImageOper::AdustRGB(int r, int g, int b) {
    if (!m_bLoaded)
        return;
    const Lut lb = MakeLut([b](BYTE v) { return Clamp(v + b); });
    const Lut lg = MakeLut([g](BYTE v) { return Clamp(v + g); });
    const Lut lr = MakeLut([r](BYTE v) { return Clamp(v + r); });
    const Lut same = MakeLut([](BYTE v) { return v; });
    MapPairs(*m_hBitmap, MakePairLut(lb, lg), MakePairLut(lr, same));
}

void CImageOper::ConvertTobit() {
    if (!m_bLoaded)
        return;
    BYTE* p = m_hBitmap->Bits();
    for (std::size_t i = 0; i < m_hBitmap->ByteSize(); i += 4) {
        // The weighted sum is truncated before the test, and exactly 128 still counts as black.
        // Pure green gives 150 and turns white; pure red gives 76 and turns black. The fourth byte
        // is left alone.
        const int gray = static_cast<int>(0.11 * p[i] + 0.59 * p[i + 1] + 0.3 * p[i + 2]);
        const BYTE v = gray > 128 ? 255 : 0;
        p[i] = p[i + 1] = p[i + 2] = v;
    }
}

void CImageOper::updown() {
    if (!m_bLoaded)
        return;
    CPixelBuffer& p = *m_hBitmap;
    // Going only to half the height keeps rows from being swapped back. With an odd height the
    // middle row stays where it is.
    for (int y = 0; y < p.Height() / 2; ++y)
        std::swap_ranges(p.Row(y), p.Row(y) + p.Stride(), p.Row(p.Height() - 1 - y));
}

void CImageOper::leftright() {
    if (!m_bLoaded)
        return;
    for (int y = 0; y < m_hBitmap->Height(); ++y) {
        // Reversing whole 32-bit units moves pixels without disturbing the order of the bytes
        // inside them.
        auto* row = reinterpret_cast<std::uint32_t*>(m_hBitmap->Row(y));
        std::reverse(row, row + m_hBitmap->Width());
    }
}

void CImageOper::Rotate90() {
    if (!m_bLoaded)
        return;
    // The turned copy is finished before Replace is called, since Turned reads the bitmap that is
    // about to be replaced.
    Replace(new CPixelBuffer(Turned(*m_hBitmap, true)));
}

void CImageOper::Rotate180() {
    if (!m_bLoaded)
        return;
    // A half turn is the pixel sequence read backwards: the rows A B and C D become D C and B A.
    // This treats the bitmap as one unbroken run of pixels.
    auto* px = reinterpret_cast<std::uint32_t*>(m_hBitmap->Bits());
    std::reverse(px, px + std::size_t(m_hBitmap->Width()) * m_hBitmap->Height());
}

void CImageOper::Rotate270() {
    if (!m_bLoaded)
        return;
    Replace(new CPixelBuffer(Turned(*m_hBitmap, false)));
}

void CImageOper::ClipImage(CRect rect) {
    if (!m_bLoaded)
        return;
    // Only the part of the rectangle that lies in the picture is read.
    rect.NormalizeRect();
    CRect part;
    // A rectangle wholly outside leaves the picture unchanged. In a 100 by 80 picture, corners
    // (90, 70) and (120, 60) are first put in order and then cut to columns 90 to 99 and rows 60
    // to 69.
    if (!part.IntersectRect(rect, m_hBitmap->Rect()))
        return;
    auto copy = new CPixelBuffer(part.Width(), part.Height());
    copy->SetBitCount(m_hBitmap->BitCount());
    for (int i = 0; i < part.Height(); ++i)
        std::memcpy(copy->Row(i), m_hBitmap->Row(part.top + i) + part.left * 4, copy->Stride());
    Replace(copy);
}

// Fills the region around (x, y) with the given colour, comparing against a copy of the pixels
// while painting the held ones. TRUE only means that a picture was held; a seed outside it also
// returns TRUE with nothing painted.
BOOL CImageOper::GetPhotoHead(int x, int y, int r, int g, int b, int tolerance) {
    if (!m_bLoaded)
        return FALSE;
    CPixelBuffer& p = *m_hBitmap;
    const std::vector<BYTE> source(p.Bits(), p.Bits() + p.ByteSize());
    std::vector<BYTE> marks(std::size_t(p.Width()) * p.Height(), 0);
    RegionGrow(source.data(), p.Bits(), marks.data(), p.Width(), p.Height(), x, y, tolerance, r, g,
               b);
    return TRUE;
}

// Breadth-first fill over the eight neighbours of each pixel. Colours are compared with the seed
// and not with the neighbour just reached, so the region cannot creep along a gradient: with a
// seed red of 100 and tolerance 10, only reds from 90 to 110 join. The caller supplies marks
// zeroed, one byte per pixel, and four bytes per pixel in source and target.
void CImageOper::RegionGrow(const BYTE* source, BYTE* target, BYTE* marks, int width, int height,
                            int x, int y, int tolerance, int r, int g, int b) {
    // A seed outside the picture changes nothing.
    if (!source || !target || !marks || x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::size_t count = std::size_t(width) * height;
    std::vector<int> qx(count), qy(count);
    std::size_t head = 0, tail = 0;
    qx[0] = x;
    qy[0] = y;
    marks[std::size_t(y) * width + x] = 1;
    const BYTE* seed = source + (std::size_t(y) * width + x) * 4;
    const int sr = seed[2], sg = seed[1], sb = seed[0];
    auto paint = [&](int px, int py) {
        BYTE* t = target + (std::size_t(py) * width + px) * 4;
        t[2] = static_cast<BYTE>(r);
        t[1] = static_cast<BYTE>(g);
        t[0] = static_cast<BYTE>(b);
    };
    // tail is the index of the last entry and not one past it, so one pixel is still waiting when
    // head equals tail.
    while (head <= tail) {
        const int cx = qx[head], cy = qy[head];
        paint(x, y);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0)
                    continue;
                const int nx = cx + dx, ny = cy + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const std::size_t at = std::size_t(ny) * width + nx;
                if (marks[at])
                    continue;
                const BYTE* s = source + at * 4;
                if (std::abs(s[2] - sr) <= tolerance && std::abs(s[1] - sg) <= tolerance &&
                    std::abs(s[0] - sb) <= tolerance) {
                    ++tail;
                    qx[tail] = nx;
                    qy[tail] = ny;
                    // Marking on entry, not on removal, lets each pixel into the queue once, which
                    // is why arrays of width times height entries are enough.
                    marks[at] = 1;
                    paint(nx, ny);
                }
            }
        ++head;
    }
}

HBITMAP CImageOper::Get24Bitmap() const {
    if (!m_bLoaded)
        return nullptr;
    // The rows go top-down into a bottom-up bitmap, so the copy shows the picture upside
    // down; the grid views flip the picture first.
    auto copy = new CPixelBuffer(m_hBitmap->Width(), m_hBitmap->Height());
    copy->SetBitCount(24);
    for (int y = 0; y < copy->Height(); ++y)
        std::memcpy(copy->Row(copy->Height() - 1 - y), m_hBitmap->Row(y), copy->Stride());
    return copy;
}

namespace {

// Both transparent copies come to one keyed stretch: the source part, with every pixel of
// the transparent colour left out, into the target rectangle.
bool KeyedCopy(CDC* target, int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
               int widthSrc, int heightSrc, UINT transparent) {
    if (!target || !source || !source->GetPixels())
        return false;
    CRect part(xSrc, ySrc, xSrc + widthSrc, ySrc + heightSrc);
    // The source pixels are read directly, so the rectangle has to be in device units first.
    source->LPtoDP(&part);
    target->StretchPictureKeyed(CRect(x, y, x + width, y + height), *source->GetPixels(), part,
                                transparent, transparent);
    // These colours stay set on the target after the copy, so later drawing there starts with
    // black on white.
    target->SetBkColor(RGB(255, 255, 255));
    target->SetTextColor(RGB(0, 0, 0));
    return true;
}

}  // namespace

// Drops the result, so a caller cannot tell whether a missing context or missing source pixels
// kept anything from being drawn.
void CImageOper::MyTransparentBlt(CDC* target, int x, int y, int width, int height, CDC* source,
                                  int xSrc, int ySrc, int widthSrc, int heightSrc,
                                  UINT transparent) {
    KeyedCopy(target, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, transparent);
}

bool CImageOper::TransparentBltU(CDC* target, int x, int y, int width, int height, CDC* source,
                                 int xSrc, int ySrc, int widthSrc, int heightSrc,
                                 UINT transparent) {
    // Empty and negative (mirroring) sizes are turned down here, whereas MyTransparentBlt passes
    // them on.
    if (width <= 0 || height <= 0 || widthSrc <= 0 || heightSrc <= 0)
        return false;
    return KeyedCopy(target, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc,
                     transparent);
}
