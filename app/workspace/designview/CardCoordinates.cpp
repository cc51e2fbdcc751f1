/*
 * Converts between client pixels and card units in a zoomed, scrolled view. Everything rests on
 * the card's corner, computed from the client area, card rectangle and zoom and then moved by the
 * scroll position. The two directions apply the same steps in opposite order, so a change to one
 * needs the matching change in the other.
 */
#include "app/workspace/designview/CardCoordinates.h"

#include "app/workspace/document/VellinoDoc.h"
#include "objects/CardGeometry.h"

// Needed again whenever the client area, the card or the zoom changes, as the total depends on all
// three.
void UpdateCardScrollSizes(ICardScrollView* view, const CVellinoDoc* doc) {
    view->SetScrollSizes(CardScrollSize(view->GetClientRect(), doc->m_rcCard, doc->GetScaleRate()));
    view->InvalidateAll();
}

CPoint GetCardOrigin(const IObjectView* view, const CVellinoDoc* doc) {
    return CardOriginIn(*view, doc->m_rcCard, doc->GetScaleRate());
}

CPoint GetScrolledCardOrigin(const IObjectView* view, const CVellinoDoc* doc) {
    const CPoint origin = GetCardOrigin(view, doc), scroll = view->GetScrollPosition();
    return CPoint(origin.x - scroll.x, origin.y - scroll.y);
}

void ScaleToCard(CPoint* point, const IObjectView*, const CVellinoDoc* doc) {
    point->x = ZoomToCard(point->x, doc->GetScaleRate());
    point->y = ZoomToCard(point->y, doc->GetScaleRate());
}

void ScaleToClient(CPoint* point, const IObjectView*, const CVellinoDoc* doc) {
    point->x = ZoomToClient(point->x, doc->GetScaleRate());
    point->y = ZoomToClient(point->y, doc->GetScaleRate());
}

void ClientToCard(CPoint* point, const IObjectView* view, const CVellinoDoc* doc) {
    const CPoint origin = GetScrolledCardOrigin(view, doc);
    // The corner is in pixels, so it comes off before scaling: with the corner at 40 and 200
    // percent zoom, pixel 140 becomes 100, then 50 units.
    point->Offset(-origin.x, -origin.y);
    ScaleToCard(point, view, doc);
}

void CardToClient(CPoint* point, const IObjectView* view, const CVellinoDoc* doc) {
    ScaleToClient(point, view, doc);
    const CPoint origin = GetScrolledCardOrigin(view, doc);
    point->Offset(origin.x, origin.y);
}

void CardRectToClient(CRect* rect, const IObjectView* view, const CVellinoDoc* doc) {
    CPoint a = rect->TopLeft(), b = rect->BottomRight();
    CardToClient(&a, view, doc);
    CardToClient(&b, view, doc);
    *rect = CRect(a.x, a.y, b.x, b.y);
}
