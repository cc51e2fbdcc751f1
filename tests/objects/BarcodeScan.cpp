/*
 * Hands the picture's pixels to ZXing in place, with the slower, more thorough search switched on;
 * an invalid result becomes an empty string.
 */
#include "tests/objects/BarcodeScan.h"

// Has to precede the ZXing header, which reads it.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

std::string ScanBarcode(const CPixelBuffer& picture) {
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(true);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(picture.Bits(), picture.Width(), picture.Height(),
                                            ZXing::ImageFormat::BGRX),
                           hints);
    return result.isValid() ? result.text() : std::string();
}
