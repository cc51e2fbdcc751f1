#pragma once
// The picture of the production view: the workspace picture or grey around the card, the
// background and objects of the side shown with the values of their current records, the
// mark of the selected object and the rulers.

#include <functional>
#include <vector>

#include "platform/core/Arrays.h"
#include "platform/core/Rect.h"

class CBoundsDC;
class CDC;
class CImageOper;
class CVellinoDoc;
class IObjectView;

struct ProductionPaintState {
    int selected = -1;  // index into the side shown, -1 none
    BOOL showRulers = TRUE;
    CImageOper* workspacePicture = nullptr;
};

// The items painted over the grey and the workspace picture, by their index on the side:
// the background, the objects, then the rulers.
std::vector<int> ProductionItems(const CPtrArray& side, const ProductionPaintState& state);

// Paints the items for which shown holds, every item without it.
void PaintProductionCard(CDC* dc, CVellinoDoc* doc, IObjectView* view,
                         const ProductionPaintState& state,
                         const std::function<bool(int item)>& shown = {});

// Where the item leaves ink, in client pixels, drawn on bounds (of the client's size).
CRect MeasureProductionItem(CBoundsDC& bounds, CVellinoDoc* doc, IObjectView* view,
                            const ProductionPaintState& state, int item);

// The topmost dynamic text, barcode or image of the side under the card point, passing over
// every other object; -1 when there is none.
int HitTestBoundObject(const CPtrArray& side, CPoint card);
