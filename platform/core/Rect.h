/*
 * Provides integer points, sizes and rectangles as plain values. The overloads for points, sizes
 * and margins all reduce to a few edge operations, and the operators are built on those members.
 * Rectangles are not normalized on construction, so width and height can be negative; such a
 * rectangle counts as empty, contains no point and is dropped by unions and intersections until
 * NormalizeRect is called.
 */
#pragma once
// CPoint, CSize and CRect with the Windows semantics the card geometry relies on:
// right and bottom lie outside the rectangle, and an empty rectangle has no area.

#include <algorithm>

#include "platform/core/WinTypes.h"

// A coordinate reckoned in floating point, truncated as a cast would, and kept within a
// LONG's range: settings from records are unchecked.
inline LONG ClampedCoordinate(double value) {
    // The clamp must precede the cast, because converting a double outside LONG's range is
    // undefined. -3.7 becomes -3, and 3e9 becomes 2147483647.
    return static_cast<LONG>(std::clamp(value, -2147483648.0, 2147483647.0));
}

struct CSize {
    LONG cx = 0;
    LONG cy = 0;

    constexpr CSize() = default;
    constexpr CSize(LONG x, LONG y) : cx(x), cy(y) {}
    constexpr bool operator==(const CSize&) const = default;
};

struct CPoint {
    LONG x = 0;
    LONG y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(LONG px, LONG py) : x(px), y(py) {}

    void Offset(LONG dx, LONG dy) {
        x += dx;
        y += dy;
    }
    void Offset(CPoint p) { Offset(p.x, p.y); }
    void Offset(CSize s) { Offset(s.cx, s.cy); }

    constexpr bool operator==(const CPoint&) const = default;
    CPoint& operator+=(CSize s) {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(CSize s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    // The distance between two points is a size, so adding it to p gives this point again.
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
};

struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    // Right and bottom are derived from the size: point (10,20) with size (5,5) gives
    // (10,20,15,25).
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x),
          top(topLeft.y),
          right(topLeft.x + size.cx),
          bottom(topLeft.y + size.cy) {}
    // Takes two corners as they are; bottomRight itself lies outside the rectangle.
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}

    // Negative when the edges are reversed, which IsRectEmpty relies on.
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division truncates toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty: no area (width or height not positive). Null: all four members zero.
    constexpr BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Stricter than empty: (5,5,5,5) is empty but not null.
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // (0,0,10,10) contains (9,9) but not (10,10), so rectangles that share an edge never both
    // claim a point.
    constexpr BOOL PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr BOOL EqualRect(const CRect& r) const { return *this == r; }

    void SetRect(LONG l, LONG t, LONG r, LONG b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void CopyRect(const CRect& r) { *this = r; }

    // Moves both opposite sides, so the width grows by twice dx: (10,10,20,20) inflated by 2 is
    // (8,8,22,22).
    void InflateRect(LONG dx, LONG dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(CSize s) { InflateRect(s.cx, s.cy); }
    void InflateRect(LONG l, LONG t, LONG r, LONG b);
    // Here r is not an area but four margins, one for each side.
    void InflateRect(const CRect& r) { InflateRect(r.left, r.top, r.right, r.bottom); }
    // Deflating by more than half the width reverses the edges; nothing here stops at zero.
    void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
    void DeflateRect(CSize s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(LONG l, LONG t, LONG r, LONG b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const CRect& r) { DeflateRect(r.left, r.top, r.right, r.bottom); }

    void OffsetRect(LONG dx, LONG dy);
    void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    // The right edge must be set first, while Width() still sees the old left. Edges 10 and 30
    // moved to 5 become 5 and 25.
    void MoveToX(LONG x) {
        right = Width() + x;
        left = x;
    }
    void MoveToY(LONG y) {
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(LONG x, LONG y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(CPoint p) { MoveToXY(p.x, p.y); }

    // Swaps left/right and top/bottom where they are reversed.
    void NormalizeRect();

    // Windows' IntersectRect and UnionRect: an empty result becomes (0,0,0,0) and
    // FALSE; UnionRect ignores empty operands.
    BOOL IntersectRect(const CRect& a, const CRect& b);
    // The result is the smallest rectangle around both operands, including any gap between them.
    BOOL UnionRect(const CRect& a, const CRect& b);

    constexpr bool operator==(const CRect&) const = default;
    CRect& operator+=(CPoint p) {
        OffsetRect(p);
        return *this;
    }
    CRect& operator+=(CSize s) {
        OffsetRect(s);
        return *this;
    }
    // Negates the offset, so subtracting a point undoes adding it.
    CRect& operator-=(CPoint p) {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
    CRect& operator-=(CSize s) {
        OffsetRect(-s.cx, -s.cy);
        return *this;
    }
    // The target is also an operand; IntersectRect allows this. Without an overlap the rectangle
    // becomes (0,0,0,0).
    CRect& operator&=(const CRect& r) {
        IntersectRect(*this, r);
        return *this;
    }
    CRect& operator|=(const CRect& r) {
        UnionRect(*this, r);
        return *this;
    }
    CRect operator+(CPoint p) const {
        CRect r(*this);
        r += p;
        return r;
    }
    CRect operator-(CPoint p) const {
        CRect r(*this);
        r -= p;
        return r;
    }
    // The BOOL result is dropped here, so callers detect a missing overlap with IsRectEmpty().
    CRect operator&(const CRect& o) const {
        CRect r;
        r.IntersectRect(*this, o);
        return r;
    }
    // With one empty operand the result is the other one unchanged; with two it is (0,0,0,0).
    CRect operator|(const CRect& o) const {
        CRect r;
        r.UnionRect(*this, o);
        return r;
    }
};
