/*
 * A brush as a plain value of style and colour, which a device context copies when it is selected.
 */
#pragma once

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }

    BOOL CreateSolidBrush(COLORREF colour);
    // The stock brushes: WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH.
    BOOL CreateStockObject(int index);
    Kind GetKind() const override { return Kind::Brush; }

    BOOL IsNull() const { return m_style == BS_NULL; }
    COLORREF Colour() const { return m_colour; }
    // Memberwise equality, base class included; CDC uses it to share copies of replaced brushes.
    bool operator==(const CBrush&) const = default;

private:
    UINT m_style = BS_SOLID;
    COLORREF m_colour = RGB(255, 255, 255);
};
