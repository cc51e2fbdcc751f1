#pragma once
// The library's bitmap resources, drawn by code: the ruler bands (6000 lying, 6001
// standing) and the portrait placeholder (6002). Registered as "BITMAP" resources
// (device-independent bitmaps) when the library loads.

#include "platform/gdi/PixelBuffer.h"

inline constexpr int IDB_RULER_HORIZONTAL = 6000;
inline constexpr int IDB_RULER_VERTICAL = 6001;
inline constexpr int IDB_DYNAMIC_IMAGE = 6002;

CPixelBuffer DrawRulerBand(bool horizontal);
CPixelBuffer DrawPortraitPlaceholder();
