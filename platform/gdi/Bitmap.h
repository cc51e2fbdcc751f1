#pragma once
// The framework's bitmap object: owns one HBITMAP (a pixel buffer).

#include "platform/gdi/PixelBuffer.h"

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

class CBitmap {
public:
    CBitmap() = default;
    virtual ~CBitmap() { DeleteObject(); }
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Takes ownership of the handle; FALSE when one is held already or it is null.
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return m_hObject; }
    operator HBITMAP() const { return m_hObject; }
    // Size and depth as the bitmap reports them (rows of its nominal depth).
    int GetBitmap(BITMAP* info) const;

protected:
    HBITMAP m_hObject = nullptr;
};
