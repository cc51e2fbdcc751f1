#pragma once
// JPEG through libjpeg-turbo directly, straight to and from our BGRX rows: the photo
// path is the one that has to be fast. Private to platform/gdi.

#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/PixelBuffer.h"

// At the largest scale of M/8 that the allowance grants; CMYK and YCCK come out as RGB.
std::optional<CPixelBuffer> DecodeJpeg(std::span<const BYTE> bytes,
                                       const PixelAllowance& allowance);
// Quality 75, as the system's encoder gives by default; FALSE when encoding fails.
bool EncodeJpeg(const CPixelBuffer& picture, std::vector<BYTE>& out);
