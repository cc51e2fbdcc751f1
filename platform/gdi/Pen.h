/*
 * A pen kept as plain values that can be copied and compared, without any system handle behind it.
 */
#pragma once

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A refused style leaves the defaults below: solid, one unit wide, black.
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    Kind GetKind() const override { return Kind::Pen; }

    int Style() const { return m_style; }
    int Width() const { return m_width; }  // logical units
    COLORREF Colour() const { return m_colour; }
    bool operator==(const CPen&) const = default;

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_colour = 0;
};
