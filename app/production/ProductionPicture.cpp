/*
 * Tracks what is stale in the kept picture, either the whole or a list of client areas, and
 * repaints only that. BeginRecordStep measures the ink of the fed objects with the old record,
 * EndRecordStep measures it with the new one, and the union for each object is left for Paint.
 * Each of the three calls Follow first, which drops everything when the layout has changed.
 * Extents are cached by item index, so a change that is neither a step nor a new layout needs
 * InvalidateAll.
 */
#include "app/production/ProductionPicture.h"

#include "app/production/RecordSources.h"
#include "app/workspace/designview/CardMapping.h"
#include "app/workspace/document/VellinoDoc.h"
#include "objects/BaseObject.h"
#include "platform/gdi/ImageDC.h"

namespace {

// Ink measured on a recording and ink on pixels differ by antialiased edges and rounding.
constexpr LONG kInkMargin = 2;
// Past this many areas one rectangle around them all is painted.
constexpr std::size_t kMaxAreas = 16;

// With a margin of 2, a span from 10 to 20 becomes 8 to 22.
CRect Grown(CRect r) {
    r.InflateRect(kInkMargin, kInkMargin);
    return r;
}

}  // namespace

void CProductionPicture::InvalidateAll() {
    m_whole = true;
    m_pending.clear();
    m_extents.clear();
    // Without the earlier extents, an EndRecordStep that follows falls back to the whole client
    // area.
    m_before.reset();
}

void CProductionPicture::Follow(CVellinoDoc* doc, IObjectView* view,
                                const ProductionPaintState& state) {
    Layout now;
    if (doc) {
        const CardMapping m = GetCardMapping(view, doc);
        now = {
            doc->GetCurrentSideObjects(), m.client, m.zoom, m.so, state.selected, state.showRulers,
            state.workspacePicture};
    }
    // The side and the workspace picture are compared by pointer, so a change inside either goes
    // unnoticed here.
    if (now == m_layout)
        return;
    InvalidateAll();
    m_layout = now;
}

CRect CProductionPicture::Extent(CVellinoDoc* doc, IObjectView* view,
                                 const ProductionPaintState& state, int item) {
    const auto known = m_extents.find(item);
    if (known != m_extents.end())
        return known->second;
    const CRect client = view->GetClientRect();
    // The recording DC is kept between calls and made again only when the client size differs.
    if (!m_bounds || m_bounds->GetDeviceCaps(HORZRES) != client.Width() ||
        m_bounds->GetDeviceCaps(VERTRES) != client.Height())
        m_bounds.emplace(client.Width(), client.Height());
    const CRect extent = MeasureProductionItem(*m_bounds, doc, view, state, item);
    m_extents[item] = extent;
    return extent;
}

CProductionPicture::Extents CProductionPicture::MeasureFed(CVellinoDoc* doc, IObjectView* view,
                                                           const ProductionPaintState& state,
                                                           const CRecordSources& sources) {
    Extents fed;
    const CPtrArray& side = *doc->GetCurrentSideObjects();
    for (const int item : ProductionItems(side, state))
        if (sources.HoldsObject(static_cast<CBaseObject*>(side.GetAt(item))))
            fed[item] = Extent(doc, view, state, item);
    return fed;
}

void CProductionPicture::BeginRecordStep(CVellinoDoc* doc, IObjectView* view,
                                         const ProductionPaintState& state,
                                         const CRecordSources& sources) {
    // A step that was begun but never ended is forgotten.
    m_before.reset();
    Follow(doc, view, state);
    // When a whole paint is due anyway, nothing is measured and m_before stays empty.
    if (!m_whole && doc && doc->GetCurrentSideObjects())
        m_before = MeasureFed(doc, view, state, sources);
}

std::vector<CRect> CProductionPicture::EndRecordStep(CVellinoDoc* doc, IObjectView* view,
                                                     const ProductionPaintState& state,
                                                     const CRecordSources& sources) {
    Follow(doc, view, state);
    if (!m_before || m_whole) {
        InvalidateAll();
        return {view->GetClientRect()};
    }
    const Extents before = std::move(*m_before);
    m_before.reset();
    // The cached extents belong to the old record; if they stayed, MeasureFed would return them
    // instead of measuring the new values.
    for (const auto& [item, extent] : before)
        m_extents.erase(item);
    const Extents after = MeasureFed(doc, view, state, sources);
    std::vector<CRect> changed;
    for (const auto& [item, extent] : after) {
        const auto old = before.find(item);
        CRect area = extent;
        // The union covers old and new ink. If a text shrinks from 10 to 40 down to 10 to 25, the
        // area stays 10 to 40 and the old tail is wiped.
        if (old != before.end())
            area.UnionRect(area, old->second);
        // Tested before growing, because the margin would give even an empty area a size.
        if (!area.IsRectEmpty())
            changed.push_back(Grown(area));
    }
    // Appended, since several steps may pass before the next paint.
    m_pending.insert(m_pending.end(), changed.begin(), changed.end());
    if (m_pending.size() > kMaxAreas) {
        CRect all;
        for (const CRect& r : m_pending)
            all.UnionRect(all, r);
        m_pending = {all};
    }
    // Only this step's areas are returned, ungathered even when the pending list was merged into
    // one.
    return changed;
}

bool CProductionPicture::MeetsPending(const CRect& extent) const {
    // The extent is grown like the areas, so an item whose antialiased edge just reaches one is
    // drawn too.
    const CRect grown = Grown(extent);
    for (const CRect& area : m_pending)
        if (CRect().IntersectRect(area, grown))
            return true;
    return false;
}

void CProductionPicture::Paint(CImageDC& picture, CVellinoDoc* doc, IObjectView* view,
                               const ProductionPaintState& state) {
    Follow(doc, view, state);
    if (m_whole) {
        PaintProductionCard(&picture, doc, view, state);
        m_whole = false;
        return;
    }
    if (m_pending.empty() || !doc || !doc->GetCurrentSideObjects())
        return;
    // The items are drawn in full, but the clip holds them to the stale areas. Without it an item
    // reaching outside would be drawn a second time over its own pixels there, and its antialiased
    // edges would thicken.
    picture.SetSystemClip(&m_pending);
    PaintProductionCard(&picture, doc, view, state,
                        [&](int item) { return MeetsPending(Extent(doc, view, state, item)); });
    // The clip is lifted before the list it was given is emptied.
    picture.SetSystemClip(nullptr);
    m_pending.clear();
}
