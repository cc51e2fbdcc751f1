#pragma once
// The size a picture file claims in its header, read before anything is decoded, so that
// a few bytes claiming a huge picture are refused before its pixels are allocated. Private
// to platform/gdi.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/PixelBuffer.h"

enum class HeaderFormat { Bmp, Png, Gif, Tiff, Pcx, Pnm, Ico, Cur, Tga };

struct CPictureHeader {
    HeaderFormat format;
    // What decoding allocates: for an animated GIF every frame is decoded.
    std::uint64_t pixels;
};

// Nothing for a format whose header is not read here, or a header that is cut short or
// claims no pixels.
std::optional<CPictureHeader> ReadPictureHeader(std::span<const BYTE> bytes);
