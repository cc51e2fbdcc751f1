#pragma once
// The device context every drawing goes through: GDI's state and primitives over a
// cairo context, with Pango for text. Made by CImageDC (a picture in memory), CPdfDC
// (a PDF file), CWxDC (any wxDC) and CRecordingDC (tests); drawing code never sees
// which. Coordinates are logical units mapped to device pixels as GDI maps them.

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/LogFont.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/Rgn.h"

// The JPEG a picture was decoded from, shared by every copy of the unedited picture.
using JpegBytes = std::shared_ptr<const std::vector<BYTE>>;

class CDC {
public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Set by printer and preview contexts, as the framework's member is.
    BOOL m_bPrinting = FALSE;
    BOOL IsPrinting() const { return m_bPrinting; }
    int GetDeviceCaps(int index) const;

    // Mapping. A zero window or viewport extent is refused (the old one stays).
    int SetMapMode(int mode);
    int GetMapMode() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;

    // Selection returns what was selected before, as a copy the context keeps alive.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectStockObject(int index);
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;

    // Clipping in device units, as GDI regions are; null removes the clip region.
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int GetClipBox(CRect* rect) const;  // logical units
    BOOL RectVisible(const CRect& rect) const;
    int SaveDC();
    BOOL RestoreDC(int saved);

    // Lines exclude their end point; shapes exclude their right and bottom edges.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    virtual BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    virtual BOOL Polyline(const CPoint* points, int count);
    virtual BOOL Polygon(const CPoint* points, int count);
    virtual BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    virtual BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(const CRect& r, CPoint corner) {
        return RoundRect(r.left, r.top, r.right, r.bottom, corner.x, corner.y);
    }
    virtual BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    virtual void FillRect(const CRect& rect, const CBrush* brush);
    void FillSolidRect(const CRect& rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
        FillSolidRect(CRect(x, y, x + cx, y + cy), colour);
    }
    virtual COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF SetPixel(CPoint p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }

    // Text in the selected font; the reference point of TextOut is the top-left corner
    // of the text's cell, turned with the font's escapement.
    virtual BOOL TextOut(int x, int y, const CString& text);
    virtual int DrawText(const CString& text, CRect* rect, UINT format);
    BOOL GetTextExtentPoint32(const CString& text, CSize* size) const;

    // Pictures, stretched by nearest neighbour. The keyed form leaves out every pixel
    // whose red, green and blue each lie within low..high (inclusive); with inverse only
    // those pixels are drawn. A picture drawn whole with the JPEG it was decoded from goes
    // into PDF and PostScript output as those bytes rather than as its pixels.
    virtual BOOL StretchPicture(const CRect& dst, const CPixelBuffer& src, const CRect& srcPart,
                                const JpegBytes& jpeg = nullptr);
    virtual BOOL StretchPictureKeyed(const CRect& dst, const CPixelBuffer& src,
                                     const CRect& srcPart, COLORREF low, COLORREF high,
                                     BOOL inverse = FALSE);
    // The framework's copies from a memory context (SRCCOPY only).
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int widthSrc,
                    int heightSrc, DWORD rop);
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);

    // The picture a memory context draws into; null for other contexts.
    virtual const CPixelBuffer* GetPixels() const { return nullptr; }

    struct Impl;

protected:
    explicit CDC(std::unique_ptr<Impl> impl);
    // For contexts whose target exists only after their own members are made.
    void ResetImpl(std::unique_ptr<Impl> impl);
    Impl& State() const { return *m_impl; }

private:
    BOOL StrokePolyline(const CPoint* points, int count);

    std::unique_ptr<Impl> m_impl;
    // Copies of replaced selections, handed back by SelectObject; one of each different one.
    std::deque<CPen> m_oldPens;
    std::deque<CBrush> m_oldBrushes;
    std::deque<CFont> m_oldFonts;
};
