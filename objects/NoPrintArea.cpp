#include "objects/NoPrintArea.h"

#include "platform/gdi/DC.h"

namespace {
constexpr int DotSpacing = 10;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
}  // namespace

const CRuntimeClass* CNoPrintArea::GetThisClass() {
    static const CRuntimeClass type{"CNoPrintArea", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

CNoPrintArea::CNoPrintArea(IObjectView* parent) : CBaseObject(parent) {
    m_byType = CardObjectNoPrintArea;
}

void CNoPrintArea::DrawDots(CDC* dc, CRect rect) {
    const int rows = rect.Height() / DotSpacing, columns = rect.Width() / DotSpacing;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j)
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
