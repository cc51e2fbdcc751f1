#include "common/imaging/GDIHelper.h"

#include <cmath>
#include <cstdint>

#include "common/res/GdiArtwork.h"

CBmpProc CGDIHelper::m_Ruler_HorBitmap;
CBmpProc CGDIHelper::m_Ruler_VerBitmap;
CBmpProc CGDIHelper::m_DynamicImage_Bitmap;

namespace {

// Loaded on first use and kept for the life of the process.
CBmpProc& Loaded(CBmpProc& bitmap, UINT id) {
    if (!bitmap.IsValid())
        bitmap.LoadFromResourceID(id);
    return bitmap;
}

// product / divisor truncated toward zero, in 64 bits; a zero divisor counts as one.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
    if (denominator == 0)
        denominator = 1;
    return static_cast<LONG>(std::int64_t(value) * numerator / denominator);
}

// The pattern's running colour and the pens made from it.
class CPatternPens {
public:
    CPatternPens(CDC& dc, COLORREF colour, BOOL oneColour)
        : m_dc(dc),
          m_r(GetRValue(colour)),
          m_g(GetGValue(colour)),
          m_b(GetBValue(colour)),
          m_oneColour(oneColour),
          m_base(PS_SOLID, 1, colour) {
        m_previous = *m_dc.SelectObject(&m_base);
    }
    ~CPatternPens() { m_dc.SelectObject(&m_previous); }

    // Before a column: the colour moves on by d and a pen of it is selected.
    void Advance(int d) {
        if (m_oneColour)
            return;
        m_r = static_cast<BYTE>((m_r + 8 * d) % 255);
        m_g = static_cast<BYTE>((m_g + 4 * d) % 255);
        m_b = static_cast<BYTE>((m_b + 2 * d) % 255);
        CPen pen(PS_SOLID, 1, RGB(m_r, m_g, m_b));
        m_dc.SelectObject(&pen);
    }
    // After a column: the base pen again.
    void Restore() {
        if (!m_oneColour)
            m_dc.SelectObject(&m_base);
    }

private:
    CDC& m_dc;
    BYTE m_r, m_g, m_b;
    BOOL m_oneColour;
    CPen m_base;
    CPen m_previous;
};

int CeilDiv(int length, double step) {
    return static_cast<int>(std::ceil(length / step));
}

void Segment(CDC& dc, int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

}  // namespace

CRect CGDIHelper::GetClipingRectForPrinter(CRect rect, CDC* dc) {
    if (!dc || !dc->IsPrinting())
        return rect;
    const CSize window = dc->GetWindowExt();
    const CSize viewport = dc->GetViewportExt();
    rect.left = Scale(rect.left, viewport.cx, window.cx);
    rect.right = Scale(rect.right, viewport.cx, window.cx);
    rect.top = Scale(rect.top, viewport.cy, window.cy);
    rect.bottom = Scale(rect.bottom, viewport.cy, window.cy);
    rect.OffsetRect(dc->GetViewportOrg());
    return rect;
}

void CGDIHelper::CreateRoundRectRgn(const CRect& rect, CRgn& region, int n) {
    const int corner = n == 0 ? 0 : rect.Width() / n;
    region.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void CGDIHelper::DrawAntiFakeLine(CDC& dc, CRect rect, COLORREF colour, BOOL alternate,
                                  BOOL oneColour) {
    CPatternPens pens(dc, colour, oneColour);
    const int rows = CeilDiv(rect.Height(), 10.0) + 1;
    const int columns = CeilDiv(rect.Width(), 20.0) + 1;
    int px = 0, py = 0;
    for (int s = 0; s < 20; ++s) {
        const int dy = 10 * s / 20, dx = s;
        for (int j = 0; j < rows; ++j) {
            const int y = rect.top + 10 * (j + 1);
            for (int k = 0; k < columns; ++k) {
                pens.Advance(k * s);
                const int x = rect.left + 20 * k;
                if (x + dx <= rect.right && (!alternate || (s + 20 * (k + columns * j)) % 2 != 0)) {
                    if (k % 2 != 0)
                        Segment(dc, x + px, y - py, x + dx, y - dy);
                    else
                        Segment(dc, x + px, y + py - 10, x + dx, y + dy - 10);
                }
                pens.Restore();
            }
        }
        px = dx;
        py = dy;
    }
}

void CGDIHelper::DrawAntiFakeSin(CDC& dc, CRect rect, COLORREF colour, BOOL alternate,
                                 BOOL oneColour) {
    constexpr double kStep = 6.283185307 / 90;
    CPatternPens pens(dc, colour, oneColour);
    const int rows = CeilDiv(rect.Height(), 15.0) + 1;
    const int columns = CeilDiv(rect.Width(), 90.0) + 1;
    int px = 0, py = 0;
    for (int s = 0; s < 90; ++s) {
        const int dy = static_cast<int>(15 * std::sin(s * kStep) / 2), dx = s;
        for (int j = 0; j < rows; ++j) {
            const int y = static_cast<int>(rect.top + (j + 0.5) * 15);
            for (int k = 0; k < columns; ++k) {
                pens.Advance(k * s);
                const int x = rect.left + 90 * k;
                if (x + dx <= rect.right && (!alternate || (s + 90 * (k + columns * j)) % 2 != 0))
                    Segment(dc, x + px, y + py, x + dx, y + dy);
                pens.Restore();
            }
        }
        px = dx;
        py = dy;
    }
}

void CGDIHelper::DrawDynamicImage(CDC* dc, CRect& rect) {
    if (!dc)
        return;
    const CBmpProc& placeholder = Loaded(m_DynamicImage_Bitmap, IDB_DYNAMIC_IMAGE);
    if (!placeholder.IsValid())
        return;
    dc->SetStretchBltMode(COLORONCOLOR);
    const CRect whole = placeholder.Rect();
    dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), placeholder.GetMemoryDC(), 0,
                   0, whole.Width(), whole.Height(), SRCCOPY);
}

void CGDIHelper::DrawRulerBackground(CDC* dc, CRect* rect, BOOL horizontal) {
    if (!dc || !rect)
        return;
    const CBmpProc& band = horizontal ? Loaded(m_Ruler_HorBitmap, IDB_RULER_HORIZONTAL)
                                      : Loaded(m_Ruler_VerBitmap, IDB_RULER_VERTICAL);
    if (!band.IsValid())
        return;
    CDC* memory = band.GetMemoryDC();
    const int w = band.Width(), h = band.Height();
    if (!horizontal) {
        dc->StretchBlt(rect->left, rect->top, rect->Width(), rect->Height(), memory, 0, 0, w, h,
                       SRCCOPY);
        return;
    }
    // Caps of ten columns at their own width, the middle stretched between them.
    constexpr int kCap = 10;
    const int height = rect->Height();
    dc->StretchBlt(rect->left, rect->top, kCap, height, memory, 0, 0, kCap, h, SRCCOPY);
    dc->StretchBlt(rect->left + kCap, rect->top, rect->Width() - 2 * kCap, height, memory, kCap, 0,
                   w - 2 * kCap, h, SRCCOPY);
    dc->StretchBlt(rect->right - kCap, rect->top, kCap, height, memory, w - kCap, 0, kCap, h,
                   SRCCOPY);
}
