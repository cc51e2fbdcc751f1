#pragma once
// What of the production view's kept picture must be painted again: all of it after any
// change but a record step; after a step only where its bound objects left ink before it
// and leave ink after it, every item meeting those areas drawn again in order over the
// background, so the picture is the one a whole paint gives.

#include <map>
#include <optional>
#include <vector>

#include "app/production/ProductionPainter.h"
#include "platform/gdi/BoundsDC.h"

class CImageDC;
class CRecordSources;

class CProductionPicture {
public:
    // Everything is painted again. Changes of the side, size, zoom, scroll, selection,
    // rulers or workspace picture do this of themselves when the picture next hears of them.
    void InvalidateAll();
    bool IsWhole() const { return m_whole; }
    // The client rectangles still to be painted after steps; empty when whole.
    const std::vector<CRect>& GetPendingAreas() const { return m_pending; }

    // Before a record step: where the objects the sources feed leave ink as shown.
    void BeginRecordStep(CVellinoDoc* doc, IObjectView* view, const ProductionPaintState& state,
                         const CRecordSources& sources);
    // After it: the client rectangles the step changed, kept for the next paint. A step
    // that did not begin paints everything again, and gives the whole client area.
    std::vector<CRect> EndRecordStep(CVellinoDoc* doc, IObjectView* view,
                                     const ProductionPaintState& state,
                                     const CRecordSources& sources);

    // Brings the picture of the client area up to date.
    void Paint(CImageDC& picture, CVellinoDoc* doc, IObjectView* view,
               const ProductionPaintState& state);

private:
    using Extents = std::map<int, CRect>;
    // What the picture is painted for.
    struct Layout {
        const CPtrArray* side = nullptr;
        CRect client;
        int zoom = 0;
        CPoint origin;
        int selected = -1;
        BOOL showRulers = TRUE;
        const CImageOper* workspacePicture = nullptr;
        bool operator==(const Layout&) const = default;
    };

    // Invalidates everything when the layout is not the one painted for.
    void Follow(CVellinoDoc* doc, IObjectView* view, const ProductionPaintState& state);

    Extents MeasureFed(CVellinoDoc* doc, IObjectView* view, const ProductionPaintState& state,
                       const CRecordSources& sources);
    CRect Extent(CVellinoDoc* doc, IObjectView* view, const ProductionPaintState& state, int item);
    bool MeetsPending(const CRect& extent) const;

    bool m_whole = true;
    Layout m_layout;
    std::vector<CRect> m_pending;
    // Of the items as the picture shows them (or will, once the pending areas are painted).
    Extents m_extents;
    std::optional<Extents> m_before;
    std::optional<CBoundsDC> m_bounds;
};
