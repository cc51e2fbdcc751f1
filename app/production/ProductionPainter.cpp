#include "app/production/ProductionPainter.h"

#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/imaging/ImageOper.h"
#include "objects/BaseObject.h"
#include "objects/CardObjectType.h"
#include "platform/gdi/DC.h"

namespace {

constexpr COLORREF kWorkspaceGrey = RGB(128, 128, 128);
constexpr LONG kMarkSize = 4;

void DrawSelectionMark(CDC* dc, CBaseObject* object) {
    const CRect r = object->GetRect();
    const int saved = dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(r);
    dc->RestoreDC(saved);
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

}  // namespace

void PaintProductionCard(CDC* dc, CVellinoDoc* doc, IObjectView* view,
                         const ProductionPaintState& state) {
    CPtrArray* side = doc ? doc->GetCurrentSideObjects() : nullptr;
    if (!side)
        return;
    const CRect client = view->GetClientRect();
    CRect e = client;
    e.right += doc->m_rcCard.Width();
    e.bottom += doc->m_rcCard.Height();
    const int zoom = doc->GetScaleRate();
    const CPoint so = GetScrolledCardOrigin(view, doc);
    const CPoint o = GetCardOrigin(view, doc);

    const int saved = dc->SaveDC();
    dc->FillSolidRect(client, kWorkspaceGrey);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(zoom, zoom);
    dc->SetViewportOrg(so);
    if (state.workspacePicture)
        state.workspacePicture->Draw(dc, CRect(-2 * o.x, -2 * o.y, e.right, e.bottom), TRUE, 0);
    auto draw = [&](int index) {
        auto* object = static_cast<CBaseObject*>(side->GetAt(index));
        object->m_rcCanvas = doc->m_rcCard;
        object->SetParent(view);
        object->SetDrawMode(DrawModeProduction);
        object->SetDrawProperty(zoom, o);
        object->OnDraw(dc);
        if (index == state.selected && index > 0)
            DrawSelectionMark(dc, object);
    };
    if (!side->IsEmpty())
        draw(0);
    for (int i = kFixedItemCount; i < side->GetSize(); ++i)
        draw(i);
    if (state.showRulers)
        doc->m_objects.DrawObjects(dc, view, doc->m_rcCard, zoom, so, TRUE);
    dc->RestoreDC(saved);
}

int HitTestBoundObject(const CPtrArray& side, CPoint card) {
    for (int i = side.GetSize() - 1; i >= kFixedItemCount; --i) {
        auto* object = static_cast<CBaseObject*>(side.GetAt(i));
        if (IsBound(object) && object->HitTest(card))
            return i;
    }
    return -1;
}
