/*
 * Checks and stores a pen's attributes; a style out of range changes nothing.
 */
#include "platform/gdi/Pen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_NULL)
        return FALSE;
    m_style = style;
    m_width = width < 0 ? 0 : width;
    m_colour = colour;
    m_created = true;
    return TRUE;
}
