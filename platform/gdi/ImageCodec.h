#pragma once
// Picture files and encoded bytes to and from pixel buffers. BMP goes through our own
// DIB code, JPEG straight through libjpeg-turbo, PNG, GIF, TIFF, PCX, PNM, ICO, CUR and
// TGA through wxImage (libpng, libtiff, its own), which needs no display. Transparent
// pixels come out composited over black.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/PixelBuffer.h"

enum class PictureFormat { Bmp, Png, Gif, Jpeg, Tiff };

// wxImage's format handlers, installed once (the clipboard needs them too).
void EnsureImageHandlers();

// No picture is decoded with more pixels: a photo from any camera still opens at full size.
inline constexpr std::uint64_t kMaxPicturePixels = 100'000'000;

// No picture file decodable within a picture's pixel allowance is larger.
inline constexpr std::uint64_t kMaxPictureFileBytes = 512ull * 1024 * 1024;

// The whole file; empty when it is no regular file, is empty or larger than
// kMaxPictureFileBytes, or cannot be read.
std::vector<BYTE> ReadPictureFile(const CString& path);

// Starts with a JPEG start-of-image marker; no JFIF or Exif marker is required.
bool IsJpegData(std::span<const BYTE> bytes);

// Whether a picture may be decoded with so many pixels: a JPEG asks again at each smaller
// scale until one is granted; any other picture asks once, with the size its header
// claims, before anything is decoded.
using PixelAllowance = std::function<bool(std::uint64_t pixels)>;

// Without an allowance a picture is decoded at its full size. Nothing for a format of
// another kind or a header that cannot be read.
std::optional<CPixelBuffer> DecodePicture(std::span<const BYTE> bytes,
                                          const PixelAllowance& allowance = {});
std::optional<CPixelBuffer> DecodePictureFile(const CString& path);

// FALSE when the picture is empty or the encoder fails; out is then left empty.
BOOL EncodePicture(const CPixelBuffer& picture, PictureFormat format, std::vector<BYTE>& out);
// Both write the whole file or nothing (a failed write removes the partial file).
BOOL WritePictureFile(const CString& path, std::span<const BYTE> bytes);
BOOL EncodePictureFile(const CPixelBuffer& picture, PictureFormat format, const CString& path);
