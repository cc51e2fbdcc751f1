#pragma once
// Picture files and encoded bytes to and from pixel buffers. BMP goes through our own
// DIB code; every other format through wxImage (libjpeg, libpng, libtiff, GIF), which
// needs no display. Transparent pixels come out composited over black.

#include <optional>
#include <span>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/PixelBuffer.h"

enum class PictureFormat { Bmp, Png, Gif, Jpeg, Tiff };

std::optional<CPixelBuffer> DecodePicture(std::span<const BYTE> bytes);
std::optional<CPixelBuffer> DecodePictureFile(const CString& path);

// FALSE when the picture is empty or the encoder fails; out is then left empty.
BOOL EncodePicture(const CPixelBuffer& picture, PictureFormat format, std::vector<BYTE>& out);
// Writes the whole file or nothing (a failed write removes the partial file).
BOOL EncodePictureFile(const CPixelBuffer& picture, PictureFormat format, const CString& path);
