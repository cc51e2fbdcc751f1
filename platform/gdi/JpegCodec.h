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
// Whether a PDF or PostScript file may carry the bytes as they are: a readable JPEG in grey
// or colour. CMYK is left out: writers disagree on whether its inks are stored inverted.
bool IsJpegForDocuments(std::span<const BYTE> bytes);
// Quality 75, as the system's encoder gives by default; FALSE when encoding fails.
bool EncodeJpeg(const CPixelBuffer& picture, std::vector<BYTE>& out);
