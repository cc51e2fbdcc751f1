/*
 * Converts between card units and pixels, and places the zoomed card in its view.
 */
#include "objects/CardGeometry.h"

#include <algorithm>

namespace {

constexpr int kScrollMargin = 100;

double Factor(int zoom) {
    return zoom / 100.0;
}

}  // namespace

int ClampZoom(int zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// Zoom must not be 0. At 150, 101 pixels give 67 units, which convert back to 100 pixels.
LONG ZoomToCard(LONG pixels, int zoom) {
    return ClampedCoordinate(pixels / Factor(zoom));
}

LONG ZoomToClient(LONG units, int zoom) {
    return ClampedCoordinate(units * Factor(zoom));
}

// An 800 by 600 area and a 400 by 200 card at 150 give centres (400,300) and (300,150), so the
// origin is (100,150).
CPoint CardOriginIn(const IObjectView& view, const CRect& card, int zoom) {
    CRect area = view.GetClientRect();
    const CSize total = view.GetTotalSize();
    area.right = std::max(area.right, total.cx);
    area.bottom = std::max(area.bottom, total.cy);
    CRect zoomed = card;
    const double grow = Factor(zoom) - 1.0;
    zoomed.right += ClampedCoordinate(card.Width() * grow);
    zoomed.bottom += ClampedCoordinate(card.Height() * grow);
    const CPoint a = area.CenterPoint(), c = zoomed.CenterPoint();
    return CPoint(a.x - c.x, a.y - c.y);
}

CSize CardScrollSize(const CRect& client, const CRect& card, int zoom) {
    // The margin is zoomed across but not down: that card needs 750 by 400.
    const LONG width = ClampedCoordinate((card.Width() + kScrollMargin) * zoom / 100.0);
    const LONG height = ClampedCoordinate(card.Height() * zoom / 100.0 + kScrollMargin);
    return CSize(std::max(width, client.Width()), std::max(height, client.Height()));
}
