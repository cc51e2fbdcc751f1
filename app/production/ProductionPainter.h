#pragma once
// The picture of the production view: the workspace picture or grey around the card, the
// background and objects of the side shown with the values of their current records, the
// mark of the selected object and the rulers.

#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"

class CDC;
class CImageOper;
class CVellinoDoc;
class IObjectView;

struct ProductionPaintState {
    int selected = -1;  // index into the side shown, -1 none
    BOOL showRulers = TRUE;
    CImageOper* workspacePicture = nullptr;
};

void PaintProductionCard(CDC* dc, CVellinoDoc* doc, IObjectView* view,
                         const ProductionPaintState& state);

// The topmost dynamic text, barcode or image of the side under the card point, passing over
// every other object; -1 when there is none.
int HitTestBoundObject(const CPtrArray& side, CPoint card);
