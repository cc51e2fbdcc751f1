#include "app/workspace/designview/DesignPainter.h"

#include "app/workspace/designview/CardCoordinates.h"
#include "app/workspace/document/VellinoDoc.h"
#include "common/imaging/ImageOper.h"
#include "objects/CardGeometry.h"
#include "platform/gdi/DC.h"

namespace {

// Around the card where the look has no workspace picture, as the production view has it.
constexpr COLORREF kWorkspaceGrey = RGB(128, 128, 128);
constexpr COLORREF kGuideColour = RGB(0, 128, 0);
constexpr LONG kRulerMarkLength = 10;

void Line(CDC* dc, CPen& pen, CPoint from, CPoint to) {
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(from);
    dc->LineTo(to);
    dc->SelectObject(old);
}

void DrawGuidePair(CDC* dc, CPen& pen, CPoint g, CPoint o, CRect e) {
    if (g.x != 0)
        Line(dc, pen, CPoint(g.x, -o.y), CPoint(g.x, e.bottom));
    if (g.y != 0)
        Line(dc, pen, CPoint(-o.x, g.y), CPoint(e.right, g.y));
}

}  // namespace

void PaintDesignCard(CDC* dc, CVellinoDoc* doc, IObjectView* view, const DesignPaintState& state) {
    if (!doc)
        return;
    const CRect client = view->GetClientRect();
    CRect e = client;
    e.right += doc->m_rcCard.Width();
    e.bottom += doc->m_rcCard.Height();
    const int zoom = doc->GetScaleRate();
    const CPoint so = GetScrolledCardOrigin(view, doc);
    const CPoint o = GetCardOrigin(view, doc);

    const int saved = dc->SaveDC();
    if (!state.workspacePicture)
        dc->FillSolidRect(client, kWorkspaceGrey);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(zoom, zoom);
    dc->SetViewportOrg(so);
    if (state.workspacePicture)
        state.workspacePicture->Draw(dc, CRect(-2 * o.x, -2 * o.y, e.right, e.bottom), TRUE, 0);
    doc->m_objects.DrawObjects(dc, view, doc->m_rcCard, zoom, o, FALSE);
    if (state.showRulers)
        doc->m_objects.DrawObjects(dc, view, doc->m_rcCard, zoom, so, TRUE);
    DrawGuideLines(dc, state, so, o, e, zoom);
    dc->RestoreDC(saved);
}

void DrawGuideLines(CDC* dc, const DesignPaintState& state, CPoint so, CPoint o, CRect e,
                    int zoom) {
    const CPoint s(ZoomToCard(so.x, zoom), ZoomToCard(so.y, zoom));
    CPen guide(PS_DASHDOT, 1, kGuideColour);
    DrawGuidePair(dc, guide, state.guide1, o, e);
    const CPoint mark = state.rulerMark;
    if (mark.x != 0 && mark.y != 0 && state.showRulers) {
        CPen pen(PS_DASHDOTDOT, 1, RGB(0, 0, 0));
        Line(dc, pen, CPoint(mark.x, -s.y), CPoint(mark.x, kRulerMarkLength - s.y));
        Line(dc, pen, CPoint(-s.x, mark.y), CPoint(kRulerMarkLength - s.x, mark.y));
    }
    DrawGuidePair(dc, guide, state.guide2, o, e);
}

void DrawFeedbackFrames(CDC* dc, const std::vector<CRect>& clientFrames) {
    if (clientFrames.empty())
        return;
    const int saved = dc->SaveDC();
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    for (const CRect& frame : clientFrames)
        dc->Rectangle(frame);
    dc->RestoreDC(saved);
}
