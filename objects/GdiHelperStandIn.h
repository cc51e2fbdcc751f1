#pragma once
// The two printer-geometry helpers the objects need, until Baselith's drawing helpers
// provide them: the clip rectangle of a printing context in device units, and the
// rounded-rectangle region whose corner is the width divided by a number.

#include "platform/core/Rect.h"

class CDC;
class CRgn;

CRect StandInGetClipingRectForPrinter(CRect rect, CDC* dc);
void StandInCreateRoundRectRgn(const CRect& rect, CRgn& region, int divisor);
