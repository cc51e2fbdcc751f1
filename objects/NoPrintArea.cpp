/*
 * Paints a rectangle white: a plain fill on paper, a bordered rectangle on screen. Outside
 * production mode the border is black and a grid of dots is added. VisibleDots works out for each
 * axis which dots meet the clip, and DrawDots sets those pixels. OnDraw calls it after the fill,
 * which would otherwise cover the dots.
 */
#include "objects/NoPrintArea.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/gdi/DC.h"

namespace {
constexpr int DotSpacing = 10;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// The first and last of the dots from origin to end that fall between clipFrom and
// clipTo; dot n lies at origin + DotSpacing * n - 1.
std::pair<int, int> VisibleDots(LONG origin, LONG end, LONG clipFrom, LONG clipTo) {
    // With origin 0, end 100 and a clip from 25 to 60, count is 10, first is 35 / 10 = 3 and last
    // is 6: the dots at 29, 39, 49 and 59. Where nothing is visible, first exceeds last and the
    // loops in DrawDots do not run.
    const std::int64_t count = std::max<std::int64_t>(std::int64_t(end) - origin, 0) / DotSpacing;
    const std::int64_t first = (std::int64_t(clipFrom) - origin + 1 + DotSpacing - 1) / DotSpacing;
    const std::int64_t last = (std::int64_t(clipTo) - origin) / DotSpacing;
    return {static_cast<int>(std::max<std::int64_t>(first, 1)),
            static_cast<int>(std::min(last, count))};
}

}  // namespace

const CRuntimeClass* CNoPrintArea::GetThisClass() {
    static const CRuntimeClass type{"CNoPrintArea", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CNoPrintArea::CNoPrintArea(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectNoPrintArea;
}

void CNoPrintArea::DrawDots(CDC* dc, CRect rect) {
    // Only the dots inside the clip: the area may be far larger than what is shown.
    CRect clip;
    dc->GetClipBox(&clip);
    const auto [firstColumn, lastColumn] =
        VisibleDots(rect.left, rect.right, clip.left, clip.right);
    const auto [firstRow, lastRow] = VisibleDots(rect.top, rect.bottom, clip.top, clip.bottom);
    for (int i = firstRow; i <= lastRow; ++i)
        for (int j = firstColumn; j <= lastColumn; ++j)
            dc->SetPixel(rect.left + DotSpacing * j - 1, rect.top + DotSpacing * i - 1, Black);
}

void CNoPrintArea::OnDraw(CDC* dc) {
    if (!dc)
        return;
    const bool design = m_nDrawMode != DrawModeProduction;
    CBrush brush(White);
    CPen pen(PS_SOLID, 1, design ? Black : White);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Rectangle(m_rect);
    // The old pen and brush go back before the local ones are destroyed at the end of the
    // function.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    if (design) {
        DrawDots(dc, m_rect);
        CBaseObject::OnDraw(dc);
    }
}

void CNoPrintArea::OnPrint(CDC* dc, CPrintInfo*) {
    if (!dc)
        return;
    // A copy, so turning the area round for printing leaves the design position alone.
    CRect area = m_rect;
    if (m_bRevertPrint)
        RevertRect(&area, m_rcCanvas);
    dc->FillSolidRect(area, White);
}

int CNoPrintArea::SaveToDoc(IStorage* storage, int& counter, int keepModified) {
    return SaveRecordToDoc(storage, counter, keepModified);
}

int CNoPrintArea::LoadFromDoc(IStorage* storage, CString streamName, float) {
    return LoadRecordFromDoc(storage, streamName);
}
