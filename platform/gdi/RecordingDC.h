#pragma once
// A device context for tests: keeps every drawing call with its logical coordinates and
// the pen, brush, font and colours in force. It measures text as a 96-dpi screen does
// and its drawing leaves no picture.

#include <vector>

#include "platform/gdi/ImageDC.h"

struct CDrawCall {
    CString name;  // the member called: "Polyline" (LineTo too), "Polygon", "Rectangle", ...
    std::vector<CPoint> points;
    CRect rect;
    CString text;
    UINT format = 0;
    CPen pen;
    CBrush brush;
    LOGFONTA font{};
    COLORREF colour = 0;  // text colour, or the pixel's colour for SetPixel
    COLORREF low = 0, high = 0;
};

class CRecordingDC : public CImageDC {
public:
    explicit CRecordingDC(int dpi = 96) : CImageDC(1, 1, dpi) {}
    // A device of the given size, for drawing that keeps to what the device shows.
    CRecordingDC(int width, int height, int dpi = 96) : CImageDC(width, height, dpi) {}

    const std::vector<CDrawCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    BOOL LineTo(int x, int y) override;
    BOOL Polyline(const CPoint* points, int count) override;
    BOOL Polygon(const CPoint* points, int count) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    void FillRect(const CRect& rect, const CBrush* brush) override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    BOOL TextOut(int x, int y, const CString& text) override;
    int DrawText(const CString& text, CRect* rect, UINT format) override;
    BOOL StretchPicture(const CRect& dst, const CPixelBuffer& src, const CRect& srcPart,
                        const JpegBytes& jpeg = nullptr) override;
    BOOL StretchPictureKeyed(const CRect& dst, const CPixelBuffer& src, const CRect& srcPart,
                             COLORREF low, COLORREF high, BOOL inverse) override;

private:
    CDrawCall& Record(const char* name);

    std::vector<CDrawCall> m_calls;
};
