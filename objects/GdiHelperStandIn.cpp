/*
 * Maps a logical rectangle to device units through the context's window and viewport, and builds a
 * rounded region from a rectangle.
 */
#include "objects/GdiHelperStandIn.h"

#include "platform/gdi/DC.h"

CRect StandInGetClipingRectForPrinter(CRect rect, CDC* dc) {
    if (!dc || !dc->IsPrinting())
        return rect;
    const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    if (window.cx == 0 || window.cy == 0)
        return rect;
    // Multiplying before dividing keeps fractions: 50 with window 100 and viewport 250 gives 125.
    CRect r(rect.left * viewport.cx / window.cx, rect.top * viewport.cy / window.cy,
            rect.right * viewport.cx / window.cx, rect.bottom * viewport.cy / window.cy);
    r.OffsetRect(dc->GetViewportOrg());
    return r;
}

void StandInCreateRoundRectRgn(const CRect& rect, CRgn& region, int divisor) {
    const int corner = divisor != 0 ? rect.Width() / divisor : 0;
    region.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}
