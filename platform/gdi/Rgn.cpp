/*
 * Keeps a region as a list of shapes whose union is the region, instead of splitting it into scan
 * lines. The Create methods replace the list, leaving out empty boxes, and CombineRgn copies or
 * joins lists. Hit tests go through the shapes until one contains the pixel, so overlapping shapes
 * do no harm.
 */
#include "platform/gdi/Rgn.h"

#include <algorithm>
#include <cstdlib>

BOOL CRgn::CreateShape(Shape::Form form, CRect box, CSize corner) {
    // Corners given in reverse order are swapped first; otherwise such a box would count as empty
    // and be dropped.
    box.NormalizeRect();
    m_shapes.clear();
    if (!box.IsRectEmpty())
        m_shapes.push_back({form, box, corner});
    // An empty box still makes a region, one with no shapes, which Complexity reports as
    // NULLREGION.
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateShape(Shape::Form::Rect, CRect(left, top, right, bottom), {});
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return CreateShape(Shape::Form::RoundRect, CRect(left, top, right, bottom),
                       CSize(std::abs(width), std::abs(height)));
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
    return CreateShape(Shape::Form::Ellipse, CRect(left, top, right, bottom), {});
}

BOOL CRgn::CreateFromRects(const std::vector<CRect>& rects) {
    m_shapes.clear();
    for (CRect r : rects) {
        r.NormalizeRect();
        if (!r.IsRectEmpty())
            m_shapes.push_back({Shape::Form::Rect, r, {}});
    }
    m_created = true;
    return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    if (!a || (mode != RGN_COPY && !b))
        return ERROR;
    if (mode == RGN_COPY) {
        m_shapes = a->m_shapes;
    } else if (mode == RGN_OR) {
        // Joined in a separate list because this region may itself be a or b, and would otherwise
        // change while being read.
        std::vector<Shape> joined = a->m_shapes;
        joined.insert(joined.end(), b->m_shapes.begin(), b->m_shapes.end());
        m_shapes = std::move(joined);
    } else {
        // Modes other than copy and union are refused, with this region left unchanged.
        return ERROR;
    }
    m_created = true;
    return Complexity();
}

int CRgn::GetRgnBox(CRect* box) const {
    // Starts empty, and UnionRect ignores empty rectangles, so the first shape's box is taken
    // whole.
    CRect all;
    for (const Shape& s : m_shapes)
        all.UnionRect(all, s.box);
    if (box)
        *box = all;
    return Complexity();
}

namespace {

// Whether the pixel centre lies inside an ellipse of the given box.
bool InEllipse(double cx, double cy, const CRect& box) {
    const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
    if (rx <= 0 || ry <= 0)
        return false;
    // Offsets are scaled to the radii, so the edge lies at 1. In a 10 by 10 box at the origin,
    // pixel (0, 0) gives 0.81 + 0.81 and is outside, while (1, 1) gives 0.49 + 0.49 and is inside.
    const double dx = (cx - (box.left + rx)) / rx, dy = (cy - (box.top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool InShape(const CRgn::Shape& s, int x, int y) {
    // The right and bottom edges of the box do not belong to it.
    if (!s.box.PtInRect(CPoint(x, y)))
        return false;
    const double cx = x + 0.5, cy = y + 0.5;
    switch (s.form) {
        case CRgn::Shape::Form::Rect:
            return true;
        case CRgn::Shape::Form::Ellipse:
            return InEllipse(cx, cy, s.box);
        case CRgn::Shape::Form::RoundRect: {
            // The corner ellipse is cut down to the box, so opposite corners cannot overlap.
            const int w = std::min<int>(s.corner.cx, s.box.Width());
            const int h = std::min<int>(s.corner.cy, s.box.Height());
            const int l = s.box.left, t = s.box.top, r = s.box.right, b = s.box.bottom;
            // With a box from 0 to 100 and a corner 20 wide, x below 10 is left and x from 90 on
            // is right. A corner size of 0 makes none of these true, which gives a plain
            // rectangle.
            const bool left = x < l + w / 2, right = x >= r - w / 2;
            const bool top = y < t + h / 2, bottom = y >= b - h / 2;
            if (left && top)
                return InEllipse(cx, cy, CRect(l, t, l + w, t + h));
            if (right && top)
                return InEllipse(cx, cy, CRect(r - w, t, r, t + h));
            if (left && bottom)
                return InEllipse(cx, cy, CRect(l, b - h, l + w, b));
            if (right && bottom)
                return InEllipse(cx, cy, CRect(r - w, b - h, r, b));
            return true;
        }
    }
    return false;
}

}  // namespace

BOOL CRgn::PtInRegion(int x, int y) const {
    for (const Shape& s : m_shapes)
        if (InShape(s, x, y))
            return TRUE;
    return FALSE;
}

int CRgn::Complexity() const {
    if (m_shapes.empty())
        return NULLREGION;
    // Judged by the list alone: two rectangles count as complex even when together they form one.
    if (m_shapes.size() == 1 && m_shapes[0].form == Shape::Form::Rect)
        return SIMPLEREGION;
    return COMPLEXREGION;
}
