/*
 * Converts pictures to and from Windows bitmaps, either bare (header, colour table or masks, rows)
 * or as a BMP file with a file header in front. Encoding writes the header and table first, then
 * appends rows that index the same palette. Decoding passes through ReadDibInfo, which checks
 * sizes and finds the offsets, before DecodeRows touches a pixel. DecodeRows does no bounds checks
 * on the rows itself, so that order must hold. Failures come back as an empty vector when
 * encoding, and as nullopt with an error text when decoding.
 */
#include "platform/gdi/DibCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/gdi/ImageCodec.h"

namespace {

constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

// Masks are listed red, green, blue, the order in which they are written after the header and in
// which Pack and MasksOf use them. Pixels in memory run blue, green, red.
constexpr DWORD kMasks16[3] = {0xF800, 0x07E0, 0x001F};
constexpr DWORD kMasks32[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr DWORD kMasks16Rgb[3] = {0x7C00, 0x03E0, 0x001F};  // 16 bits without masks: 5-5-5

// The sixteen colours of the standard 4-bit palette.
constexpr RGBQUAD kPalette16[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

// 8 bits: a 6 x 6 x 6 colour cube, then 40 greys.
std::vector<RGBQUAD> Palette256() {
    // Red varies slowest, so a cube entry sits at r * 36 + g * 6 + b. NearestIndex computes that
    // position instead of searching, so the order of these loops and the 216 entries before the
    // greys must not change.
    std::vector<RGBQUAD> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back({BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0});
    for (int i = 0; i < 40; ++i) {
        // The greys run from 6 to 248; black and white are left out because the cube already has
        // them.
        const BYTE v = BYTE((i + 1) * 255 / 41);
        p.push_back({v, v, v, 0});
    }
    return p;
}

std::vector<RGBQUAD> PaletteFor(int bitCount) {
    if (bitCount == 1)
        return {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if (bitCount == 4)
        return {std::begin(kPalette16), std::end(kPalette16)};
    return Palette256();
}

// The squared distance is enough for comparing, and its largest value, 3 * 255 * 255 = 195075,
// fits an int easily.
int Distance(const RGBQUAD& q, const BYTE* bgr) {
    const int db = q.rgbBlue - bgr[0], dg = q.rgbGreen - bgr[1], dr = q.rgbRed - bgr[2];
    return db * db + dg * dg + dr * dr;
}

int NearestIndex(const std::vector<RGBQUAD>& palette, const BYTE* bgr) {
    if (palette.size() == 256) {
        // The cube entry by arithmetic, then the closest grey.
        auto level = [](BYTE v) { return (v + 25) / 51; };
        // Each channel goes to the nearest multiple of 51: 25 gives level 0, 26 gives level 1. A
        // pixel of 100, 100, 100 gets level 2 throughout, entry 86, whose colour is 102 in each
        // channel.
        int best = level(bgr[2]) * 36 + level(bgr[1]) * 6 + level(bgr[0]);
        const int grey = (bgr[0] + bgr[1] + bgr[2]) / 3;
        // Inverts the grey formula of Palette256. Integer division can land one step off, so both
        // neighbours are tried too. For grey 100 this gives 15, whose value 99 is closer than the
        // cube's 102, so entry 231 wins. A tie keeps the cube entry.
        const int g = std::clamp(grey * 41 / 255 - 1, 0, 39);
        for (int k = std::max(g - 1, 0); k <= std::min(g + 1, 39); ++k)
            if (Distance(palette[216 + k], bgr) < Distance(palette[best], bgr))
                best = 216 + k;
        return best;
    }
    int best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i)
        if (Distance(palette[i], bgr) < Distance(palette[best], bgr))
            best = static_cast<int>(i);
    return best;
}

// The target may lie at any address, so the value is copied rather than stored through a DWORD
// pointer.
void Put32(BYTE* p, DWORD v) {
    std::memcpy(p, &v, 4);
}

template <typename T>
void Append(std::vector<BYTE>& out, const T& value) {
    // The bytes go out just as the structure lies in memory, so the header structures must have no
    // padding and must match the size constants used for offsets.
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

DWORD Pack(const BYTE* bgr, const DWORD masks[3]) {
    DWORD v = 0;
    const BYTE channel[3] = {bgr[2], bgr[1], bgr[0]};
    for (int c = 0; c < 3; ++c) {
        // A mask must not be zero here: the shift would then be 32, which is undefined for a
        // DWORD.
        const int shift = std::countr_zero(masks[c]);
        const DWORD max = masks[c] >> shift;
        // Adding 127 rounds to the nearest step. Grey 128 in 5-6-5 becomes 16, 32, 16, packed as
        // 0x8410. With an 8-bit mask the value comes through unchanged.
        v |= ((channel[c] * max + 127) / 255) << shift;
    }
    return v;
}

void EncodeRow(const BYTE* src, int width, int bitCount, const std::vector<RGBQUAD>& palette,
               BYTE* out) {
    for (int x = 0; x < width; ++x, src += 4) {
        switch (bitCount) {
            case 1:
                // The leftmost pixel takes the highest bit: x = 10 goes to bit 5 of byte 1. Bits
                // are only ORed in, here and for 4 bits, so the row must arrive zeroed.
                out[x / 8] |= BYTE(NearestIndex(palette, src) << (7 - x % 8));
                break;
            case 4:
                out[x / 2] |= BYTE(NearestIndex(palette, src) << (x % 2 ? 0 : 4));
                break;
            case 8:
                out[x] = BYTE(NearestIndex(palette, src));
                break;
            case 16: {
                const DWORD v = Pack(src, kMasks16);
                out[x * 2] = BYTE(v);
                out[x * 2 + 1] = BYTE(v >> 8);
                break;
            }
            case 24:
                std::memcpy(out + x * 3, src, 3);
                break;
            case 32:
                Put32(out + x * 4, Pack(src, kMasks32));
                break;
        }
    }
}

}  // namespace

bool IsValidDibDepth(int bitCount) {
    return std::find(std::begin(kDepths), std::end(kDepths), bitCount) != std::end(kDepths);
}

int DibRowBytes(int width, int bitCount) {
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    return ((width * bitCount + 31) / 32) * 4;
}

std::size_t DibColourTableBytes(const BITMAPINFOHEADER& h) {
    if (h.biBitCount <= 8) {
        // A count of zero stands for the full table, 256 entries at 8 bits. Above 8 bits the 12
        // bytes are the three masks.
        const DWORD entries = h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount);
        return std::size_t(entries) * 4;
    }
    return h.biCompression == BI_BITFIELDS ? 12 : 0;
}

BITMAPINFOHEADER MakeDibHeader(int width, int height, int bitCount, LONG pelsPerMeter) {
    BITMAPINFOHEADER h{};
    h.biSize = kBmpInfoHeaderSize;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bitCount);
    // 16 and 32 bits are written with explicit masks, because 16 bits without masks would be read
    // as 5-5-5 while EncodeRow packs 5-6-5.
    h.biCompression = (bitCount == 16 || bitCount == 32) ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = DWORD(DibRowBytes(width, bitCount)) * DWORD(height);
    h.biXPelsPerMeter = h.biYPelsPerMeter = pelsPerMeter;
    return h;
}

std::vector<BYTE> DibHeaderBytes(int width, int height, int bitCount) {
    if (!IsValidDibDepth(bitCount))
        return {};
    const BITMAPINFOHEADER header = MakeDibHeader(width, height, bitCount);
    std::vector<BYTE> out;
    Append(out, header);
    if (bitCount <= 8) {
        for (const RGBQUAD& q : PaletteFor(bitCount))
            Append(out, q);
    } else if (header.biCompression == BI_BITFIELDS) {
        for (DWORD m : (bitCount == 16 ? kMasks16 : kMasks32))
            Append(out, m);
    }
    return out;
}

std::vector<BYTE> EncodeDib(const CPixelBuffer& picture, int bitCount) {
    std::vector<BYTE> out = DibHeaderBytes(picture.Width(), picture.Height(), bitCount);
    if (out.empty())
        return out;
    const std::vector<RGBQUAD> palette =
        bitCount <= 8 ? PaletteFor(bitCount) : std::vector<RGBQUAD>();
    const int rowBytes = DibRowBytes(picture.Width(), bitCount);
    const std::size_t bitsAt = out.size();
    // The zero fill gives clean padding bytes and the blank rows that EncodeRow ORs its bits into.
    out.resize(bitsAt + std::size_t(rowBytes) * picture.Height(), 0);
    // Bottom-up: the last picture row comes first.
    for (int y = 0; y < picture.Height(); ++y)
        EncodeRow(picture.Row(picture.Height() - 1 - y), picture.Width(), bitCount, palette,
                  out.data() + bitsAt + std::size_t(y) * rowBytes);
    return out;
}

std::vector<BYTE> EncodeBmpFile(const CPixelBuffer& picture, int bitCount) {
    std::vector<BYTE> dib = EncodeDib(picture, bitCount);
    if (dib.empty())
        return {};
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    BITMAPFILEHEADER file{};
    file.bfType = kBmpFileType;
    file.bfSize = DWORD(kBmpFileHeaderSize + dib.size());
    // At 8 bits this is 14 + 40 + 1024 = 1078, at 24 bits 14 + 40 = 54.
    file.bfOffBits = DWORD(kBmpFileHeaderSize + kBmpInfoHeaderSize + DibColourTableBytes(header));
    std::vector<BYTE> out;
    out.reserve(kBmpFileHeaderSize + dib.size());
    Append(out, file);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

std::optional<CDibInfo> ReadDibInfo(std::span<const BYTE> dib, std::string& error) {
    CDibInfo info;
    BITMAPINFOHEADER& h = info.header;
    if (dib.size() < sizeof h) {
        error = "the bitmap header is cut short";
        return std::nullopt;
    }
    std::memcpy(&h, dib.data(), sizeof h);
    if (h.biSize < kBmpInfoHeaderSize || h.biSize > dib.size()) {
        error = "the bitmap header size is wrong";
        return std::nullopt;
    }
    // A negative height marks a top-down picture and is accepted. INT32_MIN is not, as it has no
    // positive counterpart and std::abs would overflow.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1 ||
        !IsValidDibDepth(h.biBitCount)) {
        error = "the bitmap size or depth is not valid";
        return std::nullopt;
    }
    if (h.biCompression != BI_RGB &&
        !(h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32))) {
        error = "the bitmap compression is not supported";
        return std::nullopt;
    }
    // Larger pictures are refused before anything is allocated.
    const std::uint64_t pixels =
        std::uint64_t(h.biWidth) * std::uint64_t(std::abs((long long)h.biHeight));
    if (pixels > kMaxPicturePixels) {
        error = "the bitmap is too large";
        return std::nullopt;
    }
    if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) {
        error = "the colour table is too long";
        return std::nullopt;
    }
    // Masks inside a longer header (version 4 and 5) are part of the header itself.
    info.tableBytes =
        (h.biSize > kBmpInfoHeaderSize && h.biBitCount > 8) ? 0 : DibColourTableBytes(h);
    info.bitsOffset = h.biSize + info.tableBytes;
    const std::size_t bits =
        std::size_t(DibRowBytes(h.biWidth, h.biBitCount)) * std::size_t(std::abs(h.biHeight));
    // The offset is compared first, since the unsigned subtraction would wrap round if it lay past
    // the end.
    if (info.bitsOffset > dib.size() || dib.size() - info.bitsOffset < bits) {
        error = "the bitmap data is cut short";
        return std::nullopt;
    }
    return info;
}

namespace {

struct Channel {
    int shift = 0;
    DWORD max = 0;
};

Channel ChannelOf(DWORD mask) {
    if (!mask)
        return {};
    const int shift = std::countr_zero(mask);
    return {shift, mask >> shift};
}

BYTE Unpack(DWORD v, DWORD mask, Channel c) {
    // A channel without a mask has a maximum of zero; it reads as 0 and avoids a division by zero.
    if (!c.max)
        return 0;
    // Stretches the channel to 0..255, rounding down: 31 of 31 gives 255, 16 of 31 gives 131. A
    // wide mask times 255 can exceed 32 bits, hence the 64-bit product.
    return BYTE((std::uint64_t((v & mask) >> c.shift) * 255) / c.max);
}

DWORD Get32(const BYTE* p) {
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

// Red, green and blue masks of a 16- or 32-bit DIB.
std::array<DWORD, 3> MasksOf(std::span<const BYTE> dib, const CDibInfo& info) {
    const BITMAPINFOHEADER& h = info.header;
    if (h.biCompression == BI_BITFIELDS) {
        // After a 40-byte header, or inside a longer one at the same place.
        if (dib.size() >= kBmpInfoHeaderSize + 12)
            return {Get32(&dib[40]), Get32(&dib[44]), Get32(&dib[48])};
        return {0, 0, 0};
    }
    const DWORD* m = h.biBitCount == 16 ? kMasks16Rgb : kMasks32;
    return {m[0], m[1], m[2]};
}

CPixelBuffer DecodeRows(std::span<const BYTE> dib, const CDibInfo& info) {
    const BITMAPINFOHEADER& h = info.header;
    const int width = h.biWidth, height = std::abs(h.biHeight);
    const bool bottomUp = h.biHeight > 0;
    const int rowBytes = DibRowBytes(width, h.biBitCount);
    const BYTE* table = dib.data() + h.biSize;
    const std::size_t entries = info.tableBytes / 4;
    const std::array<DWORD, 3> masks = MasksOf(dib, info);
    const Channel ch[3] = {ChannelOf(masks[0]), ChannelOf(masks[1]), ChannelOf(masks[2])};
    CPixelBuffer picture(width, height);
    picture.SetBitCount(h.biBitCount);
    for (int y = 0; y < height; ++y) {
        // Picture rows run top-down, so a bottom-up DIB of height 10 supplies row 0 from its
        // stored row 9.
        const BYTE* in =
            dib.data() + info.bitsOffset + std::size_t(bottomUp ? height - 1 - y : y) * rowBytes;
        BYTE* out = picture.Row(y);
        for (int x = 0; x < width; ++x, out += 4) {
            std::size_t index = 0;
            DWORD v = 0;
            switch (h.biBitCount) {
                case 1:
                    index = (in[x / 8] >> (7 - x % 8)) & 1;
                    break;
                case 4:
                    index = (in[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
                    break;
                case 8:
                    index = in[x];
                    break;
                case 16:
                    v = DWORD(in[x * 2]) | (DWORD(in[x * 2 + 1]) << 8);
                    break;
                case 24:
                    // The DIB has the same blue, green, red order as the picture, so no masks are
                    // needed. The loop still moves out on by four, leaving the fourth byte
                    // untouched.
                    std::memcpy(out, in + x * 3, 3);
                    continue;
                case 32:
                    v = Get32(in + x * 4);
                    break;
            }
            if (h.biBitCount <= 8) {
                // An index past a short colour table reads as black.
                if (index < entries)
                    std::memcpy(out, table + index * 4, 3);
                continue;
            }
            out[2] = Unpack(v, masks[0], ch[0]);
            out[1] = Unpack(v, masks[1], ch[1]);
            out[0] = Unpack(v, masks[2], ch[2]);
        }
    }
    return picture;
}

}  // namespace

std::optional<CPixelBuffer> DecodeDib(std::span<const BYTE> dib, std::string& error) {
    const std::optional<CDibInfo> info = ReadDibInfo(dib, error);
    if (!info)
        return std::nullopt;
    return DecodeRows(dib, *info);
}

std::optional<CPixelBuffer> DecodeBmpFile(std::span<const BYTE> file, std::string& error) {
    if (file.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize) {
        error = "the file is too short for a bitmap";
        return std::nullopt;
    }
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, file.data(), sizeof fh);
    if (fh.bfType != kBmpFileType) {
        error = "the file is not a bitmap";
        return std::nullopt;
    }
    const std::span<const BYTE> dib = file.subspan(kBmpFileHeaderSize);
    // This also requires the rows to fit directly after the table, before the offset from the file
    // header is looked at.
    std::optional<CDibInfo> info = ReadDibInfo(dib, error);
    if (!info)
        return std::nullopt;
    // The bits are where the file header says, provided they are all there.
    const std::size_t rows =
        std::size_t(DibRowBytes(info->header.biWidth, info->header.biBitCount)) *
        std::size_t(std::abs(info->header.biHeight));
    const std::size_t offset = fh.bfOffBits;
    if (offset < kBmpFileHeaderSize + info->header.biSize ||
        offset - kBmpFileHeaderSize > dib.size() ||
        dib.size() - (offset - kBmpFileHeaderSize) < rows) {
        error = "the offset of the bitmap bits is wrong";
        return std::nullopt;
    }
    // Only the rows move; DecodeRows still reads the colour table straight after the header, so a
    // gap between table and rows does no harm.
    info->bitsOffset = offset - kBmpFileHeaderSize;
    return DecodeRows(dib, *info);
}
