#pragma once
// The picture of the design view: the workspace picture or a plain grey around the card,
// the background and objects of the side shown, the rulers, the guide lines and the ruler
// marks, and the drag frames laid over it. Drawn on any context whose device pixels are
// the view's client area, so a window, a memory picture and a test draw alike.

#include <vector>

#include "platform/core/Rect.h"

class CDC;
class CImageOper;
class CVellinoDoc;
class IObjectView;

struct DesignPaintState {
    BOOL showRulers = TRUE;
    CPoint guide1;
    CPoint guide2;
    CPoint rulerMark;
    CImageOper* workspacePicture = nullptr;
};

void PaintDesignCard(CDC* dc, CVellinoDoc* doc, IObjectView* view, const DesignPaintState& state);

// Guide lines and ruler marks in card units: so the scrolled origin, o the unscrolled one,
// e the client area grown by the card's extents.
void DrawGuideLines(CDC* dc, const DesignPaintState& state, CPoint so, CPoint o, CRect e, int zoom);

// The drag frames, in client pixels, over a painted card.
void DrawFeedbackFrames(CDC* dc, const std::vector<CRect>& clientFrames);
