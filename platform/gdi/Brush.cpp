/*
 * Sets a brush's style and colour, directly or from a stock index.
 */
#include "platform/gdi/Brush.h"

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    m_style = BS_SOLID;
    m_colour = colour;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateStockObject(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return CreateSolidBrush(RGB(255, 255, 255));
        case BLACK_BRUSH:
            return CreateSolidBrush(RGB(0, 0, 0));
        case NULL_BRUSH:
            // The colour stays as it was, and it still counts when two brushes are compared.
            m_style = BS_NULL;
            m_created = true;
            return TRUE;
        default:
            return FALSE;
    }
}
