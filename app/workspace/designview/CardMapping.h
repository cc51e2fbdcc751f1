#pragma once
// The card's mapping on a context whose device pixels are a view's client area, and what
// lies around the card: the grey or the workspace picture. Shared by the design and the
// production painters.

#include "platform/core/Rect.h"

class CDC;
class CImageOper;
class CVellinoDoc;
class IObjectView;

struct CardMapping {
    CRect client;
    CRect e;  // the client area grown by the card's extents
    int zoom = 100;
    CPoint so;  // the card's corner, scrolled
    CPoint o;   // and unscrolled
};

CardMapping GetCardMapping(const IObjectView* view, const CVellinoDoc* doc);
// Card units at the zoom, the card's corner at the scrolled origin.
void MapCard(CDC* dc, const CardMapping& m);
// Grey over the client area where there is no workspace picture (under it too when
// greyUnderPicture), then the picture stretched round the card; dc is left mapped.
void PaintWorkspace(CDC* dc, const CardMapping& m, CImageOper* picture, bool greyUnderPicture);
