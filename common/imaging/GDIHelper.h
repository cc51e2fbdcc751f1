#pragma once
// Drawing helpers the card objects share: clip rectangles in printer device units,
// rounded regions, the two anti-forgery patterns, the portrait placeholder and the
// ruler bands.

#include "common/imaging/BmpProc.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"

class CGDIHelper {
public:
    CGDIHelper() = default;
    CGDIHelper(const CGDIHelper&) = default;
    CGDIHelper& operator=(const CGDIHelper&) = default;
    virtual ~CGDIHelper() = default;

    static CRect GetClipingRectForPrinter(CRect rect, CDC* dc);
    static void CreateRoundRectRgn(const CRect& rect, CRgn& region, int n);
    static void DrawAntiFakeLine(CDC& dc, CRect rect, COLORREF colour, BOOL alternate,
                                 BOOL oneColour);
    static void DrawAntiFakeSin(CDC& dc, CRect rect, COLORREF colour, BOOL alternate,
                                BOOL oneColour);
    static void DrawDynamicImage(CDC* dc, CRect& rect);
    static void DrawRulerBackground(CDC* dc, CRect* rect, BOOL horizontal);

    static CBmpProc m_Ruler_HorBitmap;
    static CBmpProc m_Ruler_VerBitmap;
    static CBmpProc m_DynamicImage_Bitmap;
};
