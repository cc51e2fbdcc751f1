#include "platform/gdi/PictureHeader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/DibCodec.h"

namespace {

using Bytes = std::span<const BYTE>;
using Size = std::optional<std::uint64_t>;

bool StartsWith(Bytes bytes, std::initializer_list<BYTE> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::uint32_t Le16(Bytes b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t Le32(Bytes b, std::size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

std::uint32_t Be32(Bytes b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

Size Area(std::uint64_t width, std::uint64_t height) {
    if (!width || !height)
        return std::nullopt;
    return width * height;
}

Size BmpSize(Bytes b) {
    if (b.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize)
        return std::nullopt;
    BITMAPINFOHEADER h;
    std::memcpy(&h, b.data() + kBmpFileHeaderSize, sizeof h);
    if (h.biWidth <= 0 || h.biHeight == INT32_MIN)
        return std::nullopt;
    return Area(std::uint64_t(h.biWidth), std::uint64_t(std::abs(std::int64_t(h.biHeight))));
}

// The signature, then the IHDR chunk, which must come first.
Size PngSize(Bytes b) {
    if (b.size() < 8 + 8 + 13 || Be32(b, 8) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0)
        return std::nullopt;
    return Area(Be32(b, 16), Be32(b, 20));
}

// Sub-blocks, each led by its length, up to an empty one; the end of the bytes when cut
// short.
std::size_t SkipSubBlocks(Bytes b, std::size_t at) {
    while (at < b.size()) {
        const std::size_t length = b[at];
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return b.size();
}

// The logical screen, or every frame together when they take more.
Size GifSize(Bytes b) {
    if (b.size() < 13)
        return std::nullopt;
    const std::uint64_t screen = std::uint64_t(Le16(b, 6)) * Le16(b, 8);
    std::size_t at = 13;
    if (b[10] & 0x80)
        at += 3u << ((b[10] & 7) + 1);
    std::uint64_t frames = 0;
    bool anyFrame = false;
    while (at < b.size() && b[at] != 0x3B) {
        if (b[at] == 0x21) {
            at = SkipSubBlocks(b, at + 2);
        } else if (b[at] == 0x2C && at + 10 <= b.size()) {
            const Size frame = Area(Le16(b, at + 5), Le16(b, at + 7));
            if (!frame)
                return std::nullopt;
            frames += *frame;
            anyFrame = true;
            const BYTE packed = b[at + 9];
            at += 10;
            if (packed & 0x80)
                at += 3u << ((packed & 7) + 1);
            at = SkipSubBlocks(b, at + 1);  // past the LZW code size
        } else {
            break;
        }
    }
    if (!anyFrame)
        return std::nullopt;
    return std::max(screen, frames);
}

// The image width and length tags of the first directory, which is the one decoded.
Size TiffSize(Bytes b) {
    if (b.size() < 8)
        return std::nullopt;
    const bool little = b[0] == 'I';
    auto u16 = [&](std::size_t at) { return little ? Le16(b, at) : (b[at] << 8) | b[at + 1]; };
    auto u32 = [&](std::size_t at) { return little ? Le32(b, at) : Be32(b, at); };
    if (u16(2) != 42)
        return std::nullopt;
    const std::size_t directory = u32(4);
    if (directory > b.size() - 2)
        return std::nullopt;
    const std::size_t count = u16(directory);
    std::uint64_t width = 0, length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        if (entry > b.size() - 12)
            return std::nullopt;
        const unsigned tag = u16(entry), type = u16(entry + 2);
        const std::uint64_t value = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
        if (tag == 256)
            width = value;
        else if (tag == 257)
            length = value;
    }
    return Area(width, length);
}

// Inclusive corners of the window.
Size PcxSize(Bytes b) {
    if (b.size() < 128 || Le16(b, 8) < Le16(b, 4) || Le16(b, 10) < Le16(b, 6))
        return std::nullopt;
    return Area(Le16(b, 8) - Le16(b, 4) + 1, Le16(b, 10) - Le16(b, 6) + 1);
}

// "P1" to "P6", then the width and height in decimal among blanks and # comments.
Size PnmSize(Bytes b) {
    std::size_t at = 2;
    auto number = [&]() -> std::uint64_t {
        while (at < b.size() && (std::isspace(b[at]) || b[at] == '#')) {
            if (b[at] == '#')
                while (at < b.size() && b[at] != '\n')
                    ++at;
            else
                ++at;
        }
        std::uint64_t value = 0;
        for (int digits = 0; at < b.size() && std::isdigit(b[at]); ++at, ++digits) {
            if (digits == 9)
                return 0;
            value = value * 10 + (b[at] - '0');
        }
        return value;
    };
    const std::uint64_t width = number();
    return Area(width, number());
}

// 18 bytes of header with no signature: the colour map and image types tell it.
bool IsTga(Bytes b) {
    constexpr BYTE kImageTypes[] = {1, 2, 3, 9, 10, 11};
    return b.size() >= 18 && b[1] <= 1 &&
           std::ranges::find(kImageTypes, b[2]) != std::end(kImageTypes);
}

Size TgaSize(Bytes b) {
    return Area(Le16(b, 12), Le16(b, 14));
}

// A PNG, or a DIB whose height counts the mask rows too, so twice what is decoded.
Size IconPictureSize(Bytes b) {
    if (StartsWith(b, {0x89, 'P', 'N', 'G'}))
        return PngSize(b);
    if (b.size() < 12)
        return std::nullopt;
    return Area(Le32(b, 4), Le32(b, 8) / 2);
}

// The largest picture of the directory: only one is decoded.
Size IconSize(Bytes b) {
    if (b.size() < 6)
        return std::nullopt;
    const std::size_t count = Le16(b, 4);
    std::uint64_t largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 16;
        if (entry + 16 > b.size())
            return std::nullopt;
        const std::size_t at = Le32(b, entry + 12);
        const Size size = at < b.size() ? IconPictureSize(b.subspan(at)) : std::nullopt;
        if (!size)
            return std::nullopt;
        largest = std::max(largest, *size);
    }
    return Area(largest, 1);
}

bool IsBmp(Bytes b) {
    return StartsWith(b, {'B', 'M'});
}
bool IsPng(Bytes b) {
    return StartsWith(b, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}
bool IsGif(Bytes b) {
    return StartsWith(b, {'G', 'I', 'F', '8'});
}
bool IsTiff(Bytes b) {
    return StartsWith(b, {'I', 'I'}) || StartsWith(b, {'M', 'M'});
}
bool IsPcx(Bytes b) {
    return StartsWith(b, {0x0A});
}
bool IsPnm(Bytes b) {
    return b.size() >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6';
}
// A directory of no pictures is none: a TGA of an unmapped picture starts the same.
bool IsIco(Bytes b) {
    return StartsWith(b, {0, 0, 1, 0}) && b.size() >= 6 && Le16(b, 4);
}
bool IsCur(Bytes b) {
    return StartsWith(b, {0, 0, 2, 0}) && b.size() >= 6 && Le16(b, 4);
}

struct HeaderReader {
    HeaderFormat format;
    bool (*recognise)(Bytes);
    Size (*size)(Bytes);
};

// TGA has no signature, so it comes last.
constexpr HeaderReader kReaders[] = {
    {HeaderFormat::Bmp, IsBmp, BmpSize},  {HeaderFormat::Png, IsPng, PngSize},
    {HeaderFormat::Gif, IsGif, GifSize},  {HeaderFormat::Tiff, IsTiff, TiffSize},
    {HeaderFormat::Pcx, IsPcx, PcxSize},  {HeaderFormat::Pnm, IsPnm, PnmSize},
    {HeaderFormat::Ico, IsIco, IconSize}, {HeaderFormat::Cur, IsCur, IconSize},
    {HeaderFormat::Tga, IsTga, TgaSize},
};

}  // namespace

std::optional<CPictureHeader> ReadPictureHeader(std::span<const BYTE> bytes) {
    for (const HeaderReader& reader : kReaders) {
        if (!reader.recognise(bytes))
            continue;
        const Size pixels = reader.size(bytes);
        if (!pixels)
            return std::nullopt;
        return CPictureHeader{reader.format, *pixels};
    }
    return std::nullopt;
}
