/*
 * Notes drawing calls in a list and then passes them on to the image context, whose result is
 * returned. Record takes a snapshot of the selected pen, brush, font and text colour, and the
 * override adds the arguments of its own call. The entry is filled in before the base class runs,
 * so it holds what the caller asked for.
 */
#include "platform/gdi/RecordingDC.h"

#include "platform/gdi/DCImpl.h"

CDrawCall& CRecordingDC::Record(const char* name) {
    const Impl::State& s = State().state;
    CDrawCall call;
    call.name = name;
    call.pen = s.pen;
    call.brush = s.brush;
    call.font = s.font.LogFont();
    call.colour = s.textColour;
    m_calls.push_back(call);
    // The reference points into m_calls, so it holds only until the next Record or ClearCalls.
    return m_calls.back();
}

BOOL CRecordingDC::LineTo(int x, int y) {
    // The start of the line is the current position, which has to be read before the base class
    // draws and moves it.
    Record("Polyline").points = {GetCurrentPosition(), CPoint(x, y)};
    return CImageDC::LineTo(x, y);
}

BOOL CRecordingDC::Polyline(const CPoint* points, int count) {
    // A call without points leaves no entry, but still reaches the base class for its return
    // value.
    if (points && count > 0)
        Record("Polyline").points.assign(points, points + count);
    return CImageDC::Polyline(points, count);
}

BOOL CRecordingDC::Polygon(const CPoint* points, int count) {
    if (points && count > 0)
        Record("Polygon").points.assign(points, points + count);
    return CImageDC::Polygon(points, count);
}

BOOL CRecordingDC::Rectangle(int left, int top, int right, int bottom) {
    Record("Rectangle").rect = CRect(left, top, right, bottom);
    return CImageDC::Rectangle(left, top, right, bottom);
}

BOOL CRecordingDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
    CDrawCall& call = Record("RoundRect");
    call.rect = CRect(left, top, right, bottom);
    // The single point holds the width and height of the corner ellipse, not a position.
    call.points = {CPoint(width, height)};
    return CImageDC::RoundRect(left, top, right, bottom, width, height);
}

BOOL CRecordingDC::Ellipse(int left, int top, int right, int bottom) {
    Record("Ellipse").rect = CRect(left, top, right, bottom);
    return CImageDC::Ellipse(left, top, right, bottom);
}

void CRecordingDC::FillRect(const CRect& rect, const CBrush* brush) {
    CDrawCall& call = Record("FillRect");
    call.rect = rect;
    // The brush passed in replaces the selected one in the entry; with null the selected one
    // stays.
    if (brush)
        call.brush = *brush;
    CImageDC::FillRect(rect, brush);
}

COLORREF CRecordingDC::SetPixel(int x, int y, COLORREF colour) {
    CDrawCall& call = Record("SetPixel");
    call.points = {CPoint(x, y)};
    // Overwrites the text colour that Record put there.
    call.colour = colour;
    return CImageDC::SetPixel(x, y, colour);
}

BOOL CRecordingDC::TextOut(int x, int y, const CString& text) {
    CDrawCall& call = Record("TextOut");
    call.points = {CPoint(x, y)};
    call.text = text;
    return CImageDC::TextOut(x, y, text);
}

int CRecordingDC::DrawText(const CString& text, CRect* rect, UINT format) {
    CDrawCall& call = Record("DrawText");
    // Copied before the base call, which gets the pointer and may change the rectangle.
    if (rect)
        call.rect = *rect;
    call.text = text;
    call.format = format;
    return CImageDC::DrawText(text, rect, format);
}

BOOL CRecordingDC::StretchPicture(const CRect& dst, const CPixelBuffer& src, const CRect& srcPart,
                                  const JpegBytes& jpeg) {
    CDrawCall& call = Record("StretchPicture");
    call.rect = dst;
    // The two points are the corners of the source part, top left first; the pixels themselves are
    // not kept.
    call.points = {srcPart.TopLeft(), srcPart.BottomRight()};
    return CImageDC::StretchPicture(dst, src, srcPart, jpeg);
}

BOOL CRecordingDC::StretchPictureKeyed(const CRect& dst, const CPixelBuffer& src,
                                       const CRect& srcPart, COLORREF low, COLORREF high,
                                       BOOL inverse) {
    CDrawCall& call = Record("StretchPictureKeyed");
    call.rect = dst;
    call.points = {srcPart.TopLeft(), srcPart.BottomRight()};
    // Both ends of the key colour range are kept as passed.
    call.low = low;
    call.high = high;
    return CImageDC::StretchPictureKeyed(dst, src, srcPart, low, high, inverse);
}
