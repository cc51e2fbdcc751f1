/*
 * Holds the rectangle operations that change several edges or combine two rectangles.
 */
#include "platform/core/Rect.h"

#include <algorithm>
#include <utility>

void CRect::InflateRect(LONG l, LONG t, LONG r, LONG b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::OffsetRect(LONG dx, LONG dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Needed before emptiness or hit tests on a rectangle with reversed edges, as those treat it as
// having no area.
void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(const CRect& a, const CRect& b) {
    // Built in a local because a or b may be this very object, as in operator&=. For (0,0,10,10)
    // and (10,0,20,10) it is (10,0,10,10): touching edges leave width 0, hence no overlap.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(const CRect& a, const CRect& b) {
    // Both tests are taken before *this is written, since it may be one of the operands.
    const bool aEmpty = a.IsRectEmpty();
    const bool bEmpty = b.IsRectEmpty();
    if (aEmpty && bEmpty) {
        SetRectEmpty();
        return FALSE;
    }
    if (aEmpty) {
        *this = b;
    } else if (bEmpty) {
        *this = a;
    } else {
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
    }
    return TRUE;
}
