#pragma once
// Where the card lies in a view and how card units and pixels convert: the one reckoning
// that the views, their commands and the objects' screen clips share. Zoom is a percentage;
// every conversion works in double and truncates toward zero.

#include "objects/ObjectView.h"
#include "platform/core/Rect.h"

inline constexpr int kMinZoom = 50;
inline constexpr int kMaxZoom = 200;
inline constexpr int kZoomStep = 10;
inline constexpr int kNormalZoom = 100;

// A zoom from a stored setting or a command, kept to the range the views draw at.
int ClampZoom(int zoom);

LONG ZoomToCard(LONG pixels, int zoom);
LONG ZoomToClient(LONG units, int zoom);

// The unscrolled pixel at which card point (0, 0) is drawn: the zoomed card centred in
// the client area, or in the scroll area where that is the larger.
CPoint CardOriginIn(const IObjectView& view, const CRect& card, int zoom);

// The scroll area of a card: 100 card units more across, 100 pixels more down, never
// smaller than the client area.
CSize CardScrollSize(const CRect& client, const CRect& card, int zoom);
