#pragma once
// A device context that draws nothing and tells where drawing would leave ink: the
// device rectangle every call since the last Restart touches, clip regions and all.
// Made for a device of a given size and resolution, so objects draw on it as on that one.

#include "platform/gdi/DC.h"

class CBoundsDC : public CDC {
public:
    CBoundsDC(int width, int height, int dpi = 96);

    // Forgets what was drawn and the drawing state; the fonts stay resolved.
    void Restart();
    // The device pixels drawn on since the last Restart, rounded outward; empty when none.
    CRect GetInkBounds() const;
};
