/*
 * Paints the card in layers that cover one another in order: workspace, objects, rulers, then
 * guide lines and ruler marks. One mapping, computed at the start of each paint, gives the layers
 * their zoom and origins, so they stay aligned. Drag frames are a separate pass in client pixels,
 * meant to follow the card.
 */
#include "app/workspace/designview/DesignPainter.h"

#include "app/workspace/designview/CardMapping.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/CardGeometry.h"
#include "platform/gdi/DC.h"

namespace {

constexpr COLORREF kGuideColour = RGB(0, 128, 0);
constexpr LONG kRulerMarkLength = 10;

void Line(CDC* dc, CPen& pen, CPoint from, CPoint to) {
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(from);
    dc->LineTo(to);
    // The old pen goes back because the caller's pen must not be destroyed while still selected.
    dc->SelectObject(old);
}

void DrawGuidePair(CDC* dc, CPen& pen, CPoint g, CPoint o, CRect e) {
    // Zero means no guide on that axis, so a guide at exactly 0 is not drawn.
    if (g.x != 0)
        Line(dc, pen, CPoint(g.x, -o.y), CPoint(g.x, e.bottom));
    if (g.y != 0)
        Line(dc, pen, CPoint(-o.x, g.y), CPoint(e.right, g.y));
}

}  // namespace

void PaintDesignCard(CDC* dc, CVellinoDoc* doc, IObjectView* view, const DesignPaintState& state) {
    if (!doc)
        return;
    const CardMapping m = GetCardMapping(view, doc);
    const int saved = dc->SaveDC();
    PaintWorkspace(dc, m, state.workspacePicture, false);
    doc->m_objects.DrawObjects(dc, view, doc->m_rcCard, m.zoom, m.o, FALSE);
    if (state.showRulers)
        doc->m_objects.DrawObjects(dc, view, doc->m_rcCard, m.zoom, m.so, TRUE);
    DrawGuideLines(dc, state, m.so, m.o, m.e, m.zoom);
    dc->RestoreDC(saved);
}

void DrawGuideLines(CDC* dc, const DesignPaintState& state, CPoint so, CPoint o, CRect e,
                    int zoom) {
    const CPoint s(ZoomToCard(so.x, zoom), ZoomToCard(so.y, zoom));
    CPen guide(PS_DASHDOT, 1, kGuideColour);
    DrawGuidePair(dc, guide, state.guide1, o, e);
    const CPoint mark = state.rulerMark;
    // Unlike the guides, the marks need both coordinates to be nonzero.
    if (mark.x != 0 && mark.y != 0 && state.showRulers) {
        CPen pen(PS_DASHDOTDOT, 1, RGB(0, 0, 0));
        // With s.y = 30 this mark runs from y = -30 to y = -20.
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
    // Runs before pen is destroyed at the end of the scope, so the pen is no longer selected then.
    dc->RestoreDC(saved);
}
