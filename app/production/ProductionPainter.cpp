/*
 * Draws the production card on the DC it is given, whether a real one or the recording CBoundsDC,
 * so that measured extents and painted pixels come from the same DrawItem. ProductionItems fixes
 * the paint order, and PaintProductionCard follows it, leaving out the items its filter refuses.
 * HitTestBoundObject walks the objects backwards, so the one painted last is found first.
 */
#include "app/production/ProductionPainter.h"

#include "app/workspace/designview/CardMapping.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "objects/CardObjectType.h"
#include "platform/gdi/BoundsDC.h"
#include "platform/gdi/DC.h"

namespace {

constexpr LONG kMarkSize = 4;

void DrawSelectionMark(CDC* dc, CBaseObject* object) {
    const CRect r = object->GetRect();
    // The null brush keeps Rectangle from filling over the object; restoring the DC brings the
    // former brush back.
    const int saved = dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(r);
    dc->RestoreDC(saved);
    // The right and bottom squares start one mark size inside the edge, so they stay within the
    // rectangle: with right at 100 the square spans 96 to 100.
    for (const CPoint corner :
         {CPoint(r.left, r.top), CPoint(r.right - kMarkSize, r.top),
          CPoint(r.right - kMarkSize, r.bottom - kMarkSize), CPoint(r.left, r.bottom - kMarkSize)})
        dc->FillSolidRect(CRect(corner.x, corner.y, corner.x + kMarkSize, corner.y + kMarkSize),
                          RGB(0, 0, 0));
}

bool IsBound(const CBaseObject* object) {
    return object->m_byType == CardObjectDynamicText ||
           object->m_byType == CardObjectDynamicBarCode ||
           object->m_byType == CardObjectDynamicImage;
}

void DrawItem(CDC* dc, CVellinoDoc* doc, IObjectView* view, const ProductionPaintState& state,
              const CardMapping& m, int item) {
    // The canvas, mode and zoom are set on the object itself just before OnDraw and stay set
    // afterwards.
    auto* object = static_cast<CBaseObject*>(doc->GetCurrentSideObjects()->GetAt(item));
    object->m_rcCanvas = doc->m_rcCard;
    // The rulers keep to the window's edges as in design.
    const bool ruler = item > 0 && item < kFixedItemCount;
    if (!ruler)
        object->SetParent(view);
    object->SetDrawMode(ruler ? DrawModeDesign : DrawModeProduction);
    object->SetDrawProperty(m.zoom, ruler ? m.so : m.o);
    object->OnDraw(dc);
    // The background, item 0, gets no mark even when it is selected.
    if (item == state.selected && item > 0)
        DrawSelectionMark(dc, object);
}

}  // namespace

std::vector<int> ProductionItems(const CPtrArray& side, const ProductionPaintState& state) {
    std::vector<int> items;
    if (!side.IsEmpty())
        items.push_back(0);
    for (int i = kFixedItemCount; i < side.GetSize(); ++i)
        items.push_back(i);
    // Rulers come last so that they lie over the objects. If kFixedItemCount were 3, a side of
    // five items would give 0, 3, 4, 1, 2.
    if (state.showRulers)
        for (int i = 1; i < kFixedItemCount && i < side.GetSize(); ++i)
            items.push_back(i);
    return items;
}

void PaintProductionCard(CDC* dc, CVellinoDoc* doc, IObjectView* view,
                         const ProductionPaintState& state,
                         const std::function<bool(int item)>& shown) {
    CPtrArray* side = doc ? doc->GetCurrentSideObjects() : nullptr;
    if (!side)
        return;
    const CardMapping m = GetCardMapping(view, doc);
    const int saved = dc->SaveDC();
    // Grey under the workspace picture too, as the production view always had it.
    PaintWorkspace(dc, m, state.workspacePicture, true);
    // The filter applies to items only; the workspace is painted in any case, limited by the clip
    // the DC carries.
    for (const int item : ProductionItems(*side, state))
        if (!shown || shown(item))
            DrawItem(dc, doc, view, state, m, item);
    dc->RestoreDC(saved);
}

CRect MeasureProductionItem(CBoundsDC& bounds, CVellinoDoc* doc, IObjectView* view,
                            const ProductionPaintState& state, int item) {
    // Forgets the ink of the item measured before, so one recording DC can serve many items.
    bounds.Restart();
    const CardMapping m = GetCardMapping(view, doc);
    MapCard(&bounds, m);
    // The workspace is not drawn here and adds no ink, but a selected item's mark counts as part
    // of its extent.
    DrawItem(&bounds, doc, view, state, m, item);
    return bounds.GetInkBounds();
}

int HitTestBoundObject(const CPtrArray& side, CPoint card) {
    // The background and the rulers lie below kFixedItemCount and are not tested.
    for (int i = side.GetSize() - 1; i >= kFixedItemCount; --i) {
        auto* object = static_cast<CBaseObject*>(side.GetAt(i));
        if (IsBound(object) && object->HitTest(card))
            return i;
    }
    return -1;
}
