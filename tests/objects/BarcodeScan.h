#pragma once
// Reading barcodes back from our pictures with an independent decoder.

#include <string>

#include "platform/gdi/PixelBuffer.h"

// The text the decoder reads from the picture, or empty when it finds no barcode.
std::string ScanBarcode(const CPixelBuffer& picture);
