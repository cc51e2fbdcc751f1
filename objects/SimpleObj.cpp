/*
 * Draws the basic shapes and their arrowheads and keeps their settings in a record. OnDraw and
 * OnPrint both take a Description of the members and pass it to DrawSimpleObj, so a print turned
 * by half can alter the copy and leave the object alone. The geometry and arrow settings come from
 * that description, but the pen and fill still come from the members. EndsOf is the one source of
 * line ends and arrow directions, for the line as well as its heads.
 */
#include "objects/SimpleObj.h"

#include <cmath>

#include "platform/gdi/DC.h"

namespace {

const double Sqrt3 = std::sqrt(3.0);

struct ArrowGeometry {
    // Base direction (half the base per unit size) and tip direction (per unit size).
    double ax, ay, tx, ty;
};

// An arrow's size comes from the record unchecked.
CPoint At(CPoint end, double dx, double dy) {
    return CPoint(ClampedCoordinate(end.x + dx), ClampedCoordinate(end.y + dy));
}

// Builds an equilateral triangle with side 2 * size, its base centred on the line's end and its
// tip beyond it. For size 5 at the right end of a horizontal line, the base reaches 5 above and
// below and the tip lies about 8.7 further right. The first point is repeated to close the
// outline.
CSimpleObj::ArrowPolygon Arrow(CPoint end, int size, const ArrowGeometry& g) {
    const CPoint a = At(end, g.ax * size, g.ay * size);
    const CPoint b = At(end, -g.ax * size, -g.ay * size);
    const CPoint tip = At(end, g.tx * Sqrt3 * size, g.ty * Sqrt3 * size);
    return {a, b, tip, a};
}

// A range test: it relies on the line type codes lying together, with no other shape's code
// between them.
bool IsLine(BYTE type) {
    return type >= CardObjectVerticalLine && type <= CardObjectRisingLine;
}

struct LineEnds {
    CPoint start, end;
    ArrowGeometry startShape, endShape;
};

// Gives the two ends of a line inside its rectangle, each with the directions its arrowhead is
// built from. Vertical and horizontal lines run through the middle of the rectangle, the other two
// along a diagonal.
LineEnds EndsOf(const CSimpleObj::OBJDRAW& d) {
    const CRect& r = d.rect;
    // Summed in 64 bits, since two large coordinates could overflow a LONG.
    const LONG c = static_cast<LONG>((static_cast<long long>(r.left) + r.right) / 2);
    const LONG m = static_cast<LONG>((static_cast<long long>(r.top) + r.bottom) / 2);
    switch (d.byType) {
        case CardObjectVerticalLine:
            return {{c, r.top}, {c, r.bottom}, {1, 0, 0, -1}, {1, 0, 0, 1}};
        case CardObjectHorizontalLine:
            return {{r.left, m}, {r.right, m}, {0, 1, -1, 0}, {0, 1, 1, 0}};
        default: {
            const double w = r.Width(), h = r.Height();
            const double length = std::sqrt(w * w + h * h);
            // An empty rectangle has no direction; a cosine of 1 avoids the division by zero. For
            // 30 by 40 the length is 50, the cosine 0.6 and the sine 0.8.
            const double cos = length > 0 ? w / length : 1.0;
            const double sin = std::sqrt(1 - cos * cos);
            // The tip direction follows the line outwards and the base direction is perpendicular
            // to it: at 30 by 40 the end's tip points along (0.6, 0.8) and its base along (0.8,
            // -0.6).
            if (d.byType == CardObjectFallingLine)
                return {{r.left, r.top},
                        {r.right, r.bottom},
                        {-sin, cos, -cos, -sin},
                        {sin, -cos, cos, sin}};
            // A rising line starts at the top right and ends at the bottom left, so its start
            // arrow is the upper one.
            return {{r.right, r.top},
                    {r.left, r.bottom},
                    {-sin, -cos, cos, -sin},
                    {sin, cos, -cos, sin}};
        }
    }
}

void DrawArrow(CDC* dc, const CSimpleObj::ArrowPolygon& polygon, COLORREF colour) {
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(polygon.data(), static_cast<int>(polygon.size()));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

}  // namespace

// The static record gives the class a single address, which IsDerivedFrom needs because it
// compares pointers.
const CRuntimeClass* CSimpleObj::GetThisClass() {
    static const CRuntimeClass type{"CSimpleObj", ObjectSchema, CBaseObject::GetThisClass()};
    return &type;
}

// Leaves polygon untouched when it returns FALSE, so callers must test the result before using it.
BOOL CSimpleObj::StartArrow(const OBJDRAW& d, ArrowPolygon& polygon) {
    if (!IsLine(d.byType) || !d.bStartArrow)
        return FALSE;
    const LineEnds ends = EndsOf(d);
    polygon = Arrow(ends.start, d.nStartSize, ends.startShape);
    return TRUE;
}

BOOL CSimpleObj::EndArrow(const OBJDRAW& d, ArrowPolygon& polygon) {
    if (!IsLine(d.byType) || !d.bEndArrow)
        return FALSE;
    const LineEnds ends = EndsOf(d);
    polygon = Arrow(ends.end, d.nEndSize, ends.endShape);
    return TRUE;
}

void CSimpleObj::DrawSimpleObj(CDC* dc, OBJDRAW* d) {
    if (!dc || !d)
        return;
    CPen pen(PS_SOLID, m_nPenWidth, m_crColor);
    CBrush brush(m_crFill);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const CRect& r = d->rect;
    const LONG c = (r.left + r.right) / 2;
    switch (d->byType) {
        case CardObjectEllipse:
            dc->Ellipse(r);
            break;
        case CardObjectRectangle:
            dc->Rectangle(r);
            break;
        case CardObjectTriangle: {
            const CPoint points[] = {
                {c, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {c, r.top}};
            dc->Polygon(points, 4);
            break;
        }
        // A type that is neither a shape above nor a line draws nothing.
        default:
            if (IsLine(d->byType)) {
                const LineEnds ends = EndsOf(*d);
                dc->MoveTo(ends.start);
                dc->LineTo(ends.end);
            }
            break;
    }
    // The shape's pen and brush are put back first, since DrawArrow selects its own. The heads
    // come last and so lie over the line, in their own colours and with a pen of width 1 whatever
    // the line's width.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    ArrowPolygon polygon;
    if (StartArrow(*d, polygon))
        DrawArrow(dc, polygon, d->crStart);
    if (EndArrow(*d, polygon))
        DrawArrow(dc, polygon, d->crEnd);
}

CSimpleObj::OBJDRAW CSimpleObj::Description() const {
    return {m_byType,          m_rect,          m_bStartArrow,  m_bEndArrow,
            m_nStartArrowSize, m_nEndArrowSize, m_crStartArrow, m_crEndArrow};
}

void CSimpleObj::OnDraw(CDC* dc) {
    OBJDRAW d = Description();
    DrawSimpleObj(dc, &d);
    CBaseObject::OnDraw(dc);
}

// Prints as drawn on screen, or turned by half within the canvas. The turned path draws the shape
// alone and does not go through the base class's OnDraw.
void CSimpleObj::OnPrint(CDC* dc, CPrintInfo*) {
    if (!m_bRevertPrint) {
        OnDraw(dc);
        return;
    }
    OBJDRAW d = Description();
    RevertRect(&d.rect, m_rcCanvas);
    // The triangle's apex is drawn at rect.top, so exchanging top and bottom makes it point down.
    // An ellipse or rectangle looks the same either way up.
    if (d.byType == CardObjectTriangle)
        std::swap(d.rect.top, d.rect.bottom);
    if (IsLine(d.byType)) {
        // A half turn lays a line along the same slope with its ends exchanged, so each arrow's
        // flag, size and colour must change ends together.
        std::swap(d.bStartArrow, d.bEndArrow);
        std::swap(d.nStartSize, d.nEndSize);
        std::swap(d.crStart, d.crEnd);
    }
    DrawSimpleObj(dc, &d);
}

CSize CSimpleObj::GetDefaultSize() {
    // A left edge of zero or more counts as already placed, and the present size is kept;
    // otherwise the size depends on the type.
    if (m_rect.left >= 0)
        return m_rect.Size();
    if (m_byType == CardObjectVerticalLine)
        return CSize(10, 100);
    if (m_byType == CardObjectHorizontalLine)
        return CSize(100, 10);
    return CSize(60, 60);
}

int CSimpleObj::Copy(CBaseObject* source) {
    if (!CBaseObject::Copy(source))
        return 0;
    // A source of another class passes on only its base part, and the copy still counts as done.
    if (const auto* shape = dynamic_cast<const CSimpleObj*>(source)) {
        m_bStartArrow = shape->m_bStartArrow;
        m_bEndArrow = shape->m_bEndArrow;
        m_nStartArrowSize = shape->m_nStartArrowSize;
        m_nEndArrowSize = shape->m_nEndArrowSize;
        m_crStartArrow = shape->m_crStartArrow;
        m_crEndArrow = shape->m_crEndArrow;
        m_crFill = shape->m_crFill;
        m_nPenWidth = shape->m_nPenWidth;
    }
    return 1;
}

int CSimpleObj::SaveToDoc(IStorage* storage, int& counter, int keepModified) {
    return SaveRecordToDoc(storage, counter, keepModified);
}

int CSimpleObj::LoadFromDoc(IStorage* storage, CString streamName, float) {
    return LoadRecordFromDoc(storage, streamName);
}

// The order and widths here are the stored format: the shape's own fields first, the base record
// last. ReadRecord must read them in the same sequence, so a change to one needs the same change
// in the other.
void CSimpleObj::WriteRecord(CRecordWriter& out) const {
    out.Write(m_crFill);
    out.Write(static_cast<std::int32_t>(m_nPenWidth));
    out.Write(static_cast<std::int32_t>(m_bStartArrow));
    out.Write(static_cast<std::int32_t>(m_bEndArrow));
    out.Write(static_cast<std::int32_t>(m_nStartArrowSize));
    out.Write(static_cast<std::int32_t>(m_nEndArrowSize));
    out.Write(m_crStartArrow);
    out.Write(m_crEndArrow);
    WriteBaseRecord(out);
}

BOOL CSimpleObj::ReadRecord(CRecordReader& in) {
    // Values are gathered in locals and assigned only after every read succeeds, so a short record
    // leaves this class's members unchanged. The base record is read last, once the shape's fields
    // are known to be whole.
    std::int32_t width = 0, start = 0, end = 0, startSize = 0, endSize = 0;
    COLORREF fill = 0, startColour = 0, endColour = 0;
    if (!in.Read(fill) || !in.Read(width) || !in.Read(start) || !in.Read(end) ||
        !in.Read(startSize) || !in.Read(endSize) || !in.Read(startColour) || !in.Read(endColour) ||
        !ReadBaseRecord(in))
        return FALSE;
    m_crFill = fill;
    m_nPenWidth = width;
    m_bStartArrow = start;
    m_bEndArrow = end;
    m_nStartArrowSize = startSize;
    m_nEndArrowSize = endSize;
    m_crStartArrow = startColour;
    m_crEndArrow = endColour;
    return TRUE;
}
