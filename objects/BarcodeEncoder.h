#pragma once
// The barcode encoder of the barcode objects, over libzint: the symbol's modules come
// from the library, the bars and the human-readable text are drawn here, so that narrow
// and wide bars have exactly the widths asked for and nothing is smoothed. A text that
// cannot be encoded gives no picture.

#include <optional>
#include <string>

#include "platform/core/CString.h"
#include "platform/gdi/PixelBuffer.h"

// Text flags of one-dimensional codes.
inline constexpr int BarcodeTextNone = 0;
inline constexpr int BarcodeTextLeft = 1;
inline constexpr int BarcodeTextRight = 2;
inline constexpr int BarcodeTextCentre = 3;
inline constexpr int BarcodeTextAbove = 8;

inline constexpr int BarcodeSymbologyPdf417 = 14;

// A one-dimensional code (symbology codes 1 to 13) height pixels high, turned
// counter-clockwise by angle (0, 90, 180 or 270).
std::optional<CPixelBuffer> EncodeLinearBarcode(int symbology, const CString& text, int narrow,
                                                int wide, int height, int angle, int textFlags);

// A PDF417 symbol of the text's bytes; the factors multiply the module's width and height.
std::optional<CPixelBuffer> EncodePdf417(const std::string& bytes, int rows, int columns,
                                         int eccLevel, int angle, int xFactor, int yFactor);
