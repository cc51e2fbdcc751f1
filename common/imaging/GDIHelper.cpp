#include "common/imaging/GDIHelper.h"

#include <algorithm>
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
    void Advance(std::int64_t d) {
        if (m_oneColour)
            return;
        Skip(d);
        CPen pen(PS_SOLID, 1, RGB(m_r, m_g, m_b));
        m_dc.SelectObject(&pen);
    }
    // The colour moves on by d as for a column that is not drawn.
    void Skip(std::int64_t d) {
        const int step = static_cast<int>(d % 255);
        m_r = static_cast<BYTE>((m_r + 8 * step) % 255);
        m_g = static_cast<BYTE>((m_g + 4 * step) % 255);
        m_b = static_cast<BYTE>((m_b + 2 * step) % 255);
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

// One axis of a pattern: a cell every pitch units from the rectangle's edge plus offset,
// reaching before units back and after units on.
struct PatternAxis {
    int pitch, offset, before, after;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// 0 + 1 + ... + (n - 1), modulo 255.
std::int64_t SumBelow(std::int64_t n) {
    return n <= 0 ? 0 : (n % 510) * ((n - 1) % 510) / 2 % 255;
}

// The cells of an anti-forgery pattern. Only those that can touch the clip box are drawn:
// the pattern may be far larger than what shows. The colour still moves on for every
// cell, so what shows is what drawing the whole pattern would show.
class CPatternGrid {
public:
    CPatternGrid(const CDC& dc, const CRect& rect, PatternAxis across, PatternAxis down) {
        CRect clip;
        dc.GetClipBox(&clip);
        m_columns = Count(rect.left, rect.right, across.pitch);
        m_rows = Count(rect.top, rect.bottom, down.pitch);
        Visible(rect.left, across, clip.left, clip.right, m_columns, m_firstColumn, m_lastColumn);
        Visible(rect.top, down, clip.top, clip.bottom, m_rows, m_firstRow, m_lastRow);
    }

    // One step of the pattern: drawCell(row, column) for each visible cell, with the
    // colour moved on by column x step before each cell, as the pattern counts it.
    template <typename DrawCell>
    void Draw(CPatternPens& pens, int step, DrawCell drawCell) const {
        if (m_firstRow > m_lastRow || m_firstColumn > m_lastColumn)
            return;
        const std::int64_t row = SumBelow(m_columns) * step % 255;
        pens.Skip(row * (m_firstRow % 255));
        for (std::int64_t j = m_firstRow; j <= m_lastRow; ++j) {
            pens.Skip(SumBelow(m_firstColumn) * step);
            for (std::int64_t k = m_firstColumn; k <= m_lastColumn; ++k) {
                pens.Advance(k % 255 * step);
                drawCell(j, k);
                pens.Restore();
            }
            pens.Skip((SumBelow(m_columns) - SumBelow(m_lastColumn + 1) + 255) * step);
        }
        pens.Skip(row * ((m_rows - 1 - m_lastRow) % 255));
    }

private:
    static std::int64_t Count(LONG from, LONG to, int pitch) {
        const double cells = std::ceil(double(std::int64_t(to) - from) / pitch) + 1;
        return std::max<std::int64_t>(static_cast<std::int64_t>(cells), 0);
    }
    static void Visible(LONG edge, const PatternAxis& a, LONG clipFrom, LONG clipTo,
                        std::int64_t count, std::int64_t& first, std::int64_t& last) {
        // A pen's width of slack on both sides.
        const std::int64_t origin = std::int64_t(edge) + a.offset;
        first = std::max<std::int64_t>(
            -FloorDiv(origin + a.after - (std::int64_t(clipFrom) - 1), a.pitch), 0);
        last = std::min<std::int64_t>(
            FloorDiv(std::int64_t(clipTo) + 1 + a.before - origin, a.pitch), count - 1);
    }

    std::int64_t m_columns = 0, m_rows = 0;
    std::int64_t m_firstColumn = 0, m_lastColumn = -1, m_firstRow = 0, m_lastRow = -1;
};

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
    // Column k spans 20 units from x; row j lies in the 10 units above its base line.
    const CPatternGrid grid(dc, rect, {20, 0, 0, 20}, {10, 10, 10, 0});
    int px = 0, py = 0;
    for (int s = 0; s < 20; ++s) {
        const int dy = 10 * s / 20, dx = s;
        grid.Draw(pens, s, [&](std::int64_t j, std::int64_t k) {
            const int y = static_cast<int>(rect.top + 10 * (j + 1));
            const int x = static_cast<int>(rect.left + 20 * k);
            // Every other step: the cell's own terms of the count are even.
            if (x + dx <= rect.right && (!alternate || s % 2 != 0)) {
                if (k % 2 != 0)
                    Segment(dc, x + px, y - py, x + dx, y - dy);
                else
                    Segment(dc, x + px, y + py - 10, x + dx, y + dy - 10);
            }
        });
        px = dx;
        py = dy;
    }
}

void CGDIHelper::DrawAntiFakeSin(CDC& dc, CRect rect, COLORREF colour, BOOL alternate,
                                 BOOL oneColour) {
    constexpr double kStep = 6.283185307 / 90;
    CPatternPens pens(dc, colour, oneColour);
    // Column k spans 90 units from x; row j swings 7 units about its middle line.
    const CPatternGrid grid(dc, rect, {90, 0, 0, 90}, {15, 7, 8, 8});
    int px = 0, py = 0;
    for (int s = 0; s < 90; ++s) {
        const int dy = static_cast<int>(15 * std::sin(s * kStep) / 2), dx = s;
        grid.Draw(pens, s, [&](std::int64_t j, std::int64_t k) {
            const int y = static_cast<int>(rect.top + (j + 0.5) * 15);
            const int x = static_cast<int>(rect.left + 90 * k);
            if (x + dx <= rect.right && (!alternate || s % 2 != 0))
                Segment(dc, x + px, y + py, x + dx, y + dy);
        });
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
