/*
 * Draws a millimetre scale on a strip that follows the scroll offset. OnDraw takes the zoom out of
 * the canvas offset, paints the background band and selects one pen and font, then runs DrawTicks
 * twice: from zero onwards and from zero back to the visible edge. DrawTicks passes each
 * centimetre to DrawNumber, which measures and writes with the font selected by OnDraw.
 */
#include "objects/Ruler.h"

#include <cstring>

#include "common/imaging/GDIHelper.h"
#include "platform/gdi/DC.h"

namespace {

LONG Trunc(double v) {
    return static_cast<LONG>(v);
}

}  // namespace

CRuler::CRuler(IObjectView* parent, CRect*) : CBaseObject(parent) {
    m_byType = CardObjectRuler;
}

void CRuler::Create(BYTE orientation, CRect rect, float unitsPerMm) {
    m_byOrientation = orientation;
    m_rect = rect;
    m_fUnitsPerMm = unitsPerMm;
}

int CRuler::SetRect(CRect rect, int) {
    // Only the position across the scale follows rect; the position along it and the size stay as
    // they were.
    if (Horizontal())
        m_rect.OffsetRect(0, rect.top - m_rect.top);
    else
        m_rect.OffsetRect(rect.left - m_rect.left, 0);
    return 1;
}

// Millimetre ticks and centimetre lines of one strip: from zero onwards, or (before zero)
// from zero back to the window edge.
void CRuler::DrawTicks(CDC* dc, const CRect& s, bool beforeZero) const {
    const bool h = Horizontal();
    const float u = m_fUnitsPerMm;
    const LONG nearEnd = h ? s.left : s.top, farEnd = h ? s.right : s.bottom;
    const LONG thickness = h ? s.Height() : s.Width();
    const LONG outer = h ? s.bottom : s.right;
    const LONG length = farEnd - nearEnd;
    const int n = Trunc(length / u);
    auto line = [&](LONG c, LONG depth) {
        if (h) {
            dc->MoveTo(c, outer);
            dc->LineTo(c, outer - depth);
        } else {
            dc->MoveTo(outer, c);
            dc->LineTo(outer - depth, c);
        }
    };
    for (int i = 0; i <= n; ++i) {
        const LONG c = beforeZero ? Trunc(0 - i * u) : Trunc(nearEnd + i * u);
        if (beforeZero ? c < nearEnd : c > farEnd)
            continue;
        // On a strip 20 thick the ticks are 6 deep, every fifth one 10, and the centimetre lines
        // drawn afterwards take the full 20.
        line(c, i % 5 == 0 ? thickness / 2 : thickness / 3);
    }
    // Zero belongs to the forward pass, so the backward one starts at 1 and is labelled -1, -2 and
    // so on.
    for (int k = beforeZero ? 1 : 0; k <= n / 10; ++k) {
        const LONG c = beforeZero ? Trunc(0 - 10 * k * u) : Trunc(nearEnd + 10 * k * u);
        line(c, thickness);
        DrawNumber(dc, s, c, beforeZero ? -k : k);
    }
}

void CRuler::DrawNumber(CDC* dc, const CRect& s, LONG at, int number) const {
    const CString text = CString::Format("%d", number);
    if (Horizontal()) {
        dc->TextOut(at + 2, s.top - 1, text);
        return;
    }
    // A vertical ruler stacks its characters: -12 takes three cells, each two thirds of a digit's
    // height below the last.
    CRect cell(0, 0, 0, 0);
    dc->DrawText("0", &cell, DT_CALCRECT);
    CRect r(s.left + 2, at, s.left + 2 + cell.Width(), at + cell.Height());
    for (size_t i = 0; i < text.length(); ++i) {
        dc->DrawText(text.substr(i, 1), &r, DT_CENTER | DT_WORDBREAK);
        r.OffsetRect(0, 2 * cell.Height() / 3);
    }
}

void CRuler::OnDraw(CDC* dc) {
    if (!dc || dc->IsPrinting() || m_nZoom == 0)
        return;
    // An offset of 151 at zoom 200 gives 75.5, which the added half turns into 76.
    const CPoint p(Trunc(m_ptCanvasOffset.x * 100.0 / m_nZoom + 0.5),
                   Trunc(m_ptCanvasOffset.y * 100.0 / m_nZoom + 0.5));
    const CRect& R = m_rect;
    const bool h = Horizontal();
    const CRect band = h ? CRect(-p.x, -p.y, R.right, -p.y + R.Height())
                         : CRect(-p.x, -p.y, -p.x + R.Width(), R.bottom);
    CRect background = band;
    CGDIHelper::DrawRulerBackground(dc, &background, h);
    CRect s = band;
    if (h) {
        s.left = R.left;
        s.DeflateRect(0, 2);
    } else {
        s.top = R.top;
        s.DeflateRect(2, 0);
    }
    const CRect before =
        h ? CRect(band.left, s.top, 0, s.bottom) : CRect(s.left, band.top, s.right, 0);

    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "Arial");
    // A negative height asks GDI for a character height; a strip 20 thick gives -15.
    lf.lfHeight = -(3 * (h ? s.Height() : s.Width()) / 4);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    DrawTicks(dc, s, false);
    DrawTicks(dc, before, true);
    // The old objects go back before the font and pen are destroyed, as GDI objects must not be
    // deleted while selected.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
}
