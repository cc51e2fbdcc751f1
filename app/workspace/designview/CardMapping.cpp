/*
 * Captures the card's position and zoom in a view, then maps a device context with them and paints
 * what surrounds the card. The values are a snapshot: take a new one after scrolling, zooming or
 * resizing.
 */
#include "app/workspace/designview/CardMapping.h"

#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/imaging/ImageOper.h"
#include "platform/gdi/DC.h"

namespace {

constexpr COLORREF kWorkspaceGrey = RGB(128, 128, 128);

}  // namespace

CardMapping GetCardMapping(const IObjectView* view, const CVellinoDoc* doc) {
    CardMapping m;
    m.client = view->GetClientRect();
    m.e = m.client;
    m.e.right += doc->m_rcCard.Width();
    m.e.bottom += doc->m_rcCard.Height();
    m.zoom = doc->GetScaleRate();
    m.so = GetScrolledCardOrigin(view, doc);
    m.o = GetCardOrigin(view, doc);
    return m;
}

void MapCard(CDC* dc, const CardMapping& m) {
    dc->SetMapMode(MM_ANISOTROPIC);
    // A hundred card units span zoom pixels: at 150, a length of 200 units covers 300 pixels.
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(m.zoom, m.zoom);
    dc->SetViewportOrg(m.so);
}

void PaintWorkspace(CDC* dc, const CardMapping& m, CImageOper* picture, bool greyUnderPicture) {
    // The client rectangle is in pixels, so the fill comes before MapCard changes the units.
    if (!picture || greyUnderPicture)
        dc->FillSolidRect(m.client, kWorkspaceGrey);
    MapCard(dc, m);
    if (picture)
        picture->Draw(dc, CRect(-2 * m.o.x, -2 * m.o.y, m.e.right, m.e.bottom), TRUE, 0);
}
