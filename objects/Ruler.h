#pragma once
// One of the design view's millimetre rulers: a band along the top or left edge of the
// visible area, zero at the card's edge. It is never hit, dragged, printed or saved.

#include "objects/BaseObject.h"

class CRuler : public CBaseObject {
public:
    CRuler(IObjectView* parent = nullptr, CRect* card = nullptr);

    void Create(BYTE orientation, CRect rect, float unitsPerMm);

    BYTE GetDragMode(CPoint) override { return DragModeNone; }
    BYTE GetDragOper(CRect, CRect*, BYTE) override { return DragResultRefuse; }
    int HitTest(CPoint) override { return 0; }
    using CBaseObject::HitTest;
    int SetRect(CRect rect, int force) override;
    void OnDraw(CDC* dc) override;

    BYTE m_byOrientation = 1;
    float m_fUnitsPerMm = 10.0f;

private:
    bool Horizontal() const { return m_byOrientation == 1; }
    void DrawTicks(CDC* dc, const CRect& strip, bool beforeZero) const;
    void DrawNumber(CDC* dc, const CRect& strip, LONG at, int number) const;
};
