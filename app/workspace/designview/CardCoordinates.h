#pragma once
// The card's place in a scroll view and the conversions between client pixels and card
// units, for the design and production views and the document's layout commands.

#include "objects/ObjectView.h"
#include "platform/core/Rect.h"

class CVellinoDoc;

// A scroll view that shows a document's card.
class ICardScrollView : public IObjectView {
public:
    // Total size in pixels, with the toolkit's own page and line steps.
    virtual void SetScrollSizes(CSize total) = 0;
    virtual void InvalidateAll() = 0;
};

void UpdateCardScrollSizes(ICardScrollView* view, const CVellinoDoc* doc);
CPoint GetCardOrigin(const IObjectView* view, const CVellinoDoc* doc);
CPoint GetScrolledCardOrigin(const IObjectView* view, const CVellinoDoc* doc);
void ScaleToCard(CPoint* point, const IObjectView* view, const CVellinoDoc* doc);
void ScaleToClient(CPoint* point, const IObjectView* view, const CVellinoDoc* doc);
void ClientToCard(CPoint* point, const IObjectView* view, const CVellinoDoc* doc);
void CardToClient(CPoint* point, const IObjectView* view, const CVellinoDoc* doc);
void CardRectToClient(CRect* rect, const IObjectView* view, const CVellinoDoc* doc);
