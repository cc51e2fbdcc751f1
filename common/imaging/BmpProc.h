#pragma once
// One bitmap with a copy of its device-independent header, kept in a memory device
// context ready for drawing, and converted to and from BMP files, resources and the
// clipboard.

#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageDC.h"

class CBmpProc : public CBitmap {
public:
    // Where the held bitmap came from.
    enum SourceKind {
        SourceNone = 0,
        SourceFile,
        SourceResource,
        SourceBitmap,
        SourceClipboard,
        SourceCreated
    };

    CBmpProc() = default;
    ~CBmpProc() override;

    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    void Clear();
    CBmpProc& operator=(const CBmpProc& other);
    CBmpProc& operator=(HBITMAP bitmap);

    BOOL IsValid() const { return m_bValid; }
    int GetImageType() const { return m_nImageType; }
    DWORD GetInAddInfo() const { return m_dwAddInfo; }
    CString GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& name);
    static int GetVersion() { return 0x0240; }

    int Width() const;
    int Height() const;
    CSize Size() const { return CSize(Width(), Height()); }
    CRect Rect() const { return CRect(0, 0, Width(), Height()); }
    int BitsPerPixel() const;
    int ScanWidth() const;
    int GetObjectA(BITMAP* info) const { return GetBitmap(info); }
    // Header, colour table and bits in one block (the clipboard's CF_DIB layout); empty
    // when nothing is held.
    std::vector<BYTE> GetHDib() const;

    bool operator==(const CBmpProc& other) const;
    bool operator!=(const CBmpProc& other) const { return !(*this == other); }

    BOOL LoadFromFile(const CString& path);
    BOOL LoadFromResourceName(const CString& name);
    BOOL LoadFromResourceID(UINT id);
    BOOL LoadFromClipboard();
    BOOL LoadFromObject(const CBmpProc& other, const CRect* part = nullptr);
    BOOL LoadFromHbmp(HBITMAP bitmap, const CRect* part = nullptr);
    // A new bitmap of a valid depth, its rows (bottom-up, padded) taken from bits when
    // given, the colour table being the depth's standard palette.
    BOOL Create(int width, int height, int bitCount, const void* bits = nullptr);
    BOOL Create(CSize size, int bitCount, const void* bits = nullptr) {
        return Create(size.cx, size.cy, bitCount, bits);
    }
    BOOL CreateCompatible(int width, int height, CDC* dc, const void* bits = nullptr);

    BOOL Save(const CString& path = CString(), int bitCount = 0);
    BOOL SaveToClipboard() const;

    // jpeg: the bytes the bitmap was decoded from, while it is unedited.
    BOOL Draw(CDC* dc, const CRect* dst = nullptr, const CRect* src = nullptr,
              const JpegBytes& jpeg = nullptr) const;
    BOOL DrawCenter(CDC* dc, const CRect* rect) const;
    BOOL DrawTile(CDC* dc, const CRect* rect) const;
    BOOL DrawTransparentInRect(CDC* dc, COLORREF colour, const CRect* dst = nullptr,
                               const CRect* src = nullptr, BOOL inverse = FALSE) const;
    BOOL DrawTransparentInPoint(CDC* dc, COLORREF colour, int x, int y, const CRect* src = nullptr,
                                BOOL inverse = FALSE) const;
    BOOL DrawTranCenter(CDC* dc, const CRect* rect, COLORREF colour, BOOL inverse = FALSE) const;
    BOOL DrawTranTile(CDC* dc, const CRect* rect, COLORREF colour, BOOL inverse = FALSE) const;

    BOOL Fill(COLORREF colour, const CRect* rect = nullptr);
    BOOL ReSetColor(COLORREF from, COLORREF to, const CRect* rect = nullptr);
    BOOL CopyFromObject(const CBmpProc& other, const CRect* dst = nullptr,
                        const CRect* src = nullptr);
    BOOL CopyFromHbmp(HBITMAP bitmap, const CRect* dst = nullptr, const CRect* src = nullptr);
    BOOL CopyTran(const CBmpProc& other, COLORREF colour, const CRect* dst = nullptr,
                  const CRect* src = nullptr, BOOL inverse = FALSE);
    BOOL CopyTran(const CBmpProc& other, COLORREF colour, int x, int y, const CRect* src = nullptr,
                  BOOL inverse = FALSE);
    BOOL CopyTranCenter(const CBmpProc& other, const CRect* rect, COLORREF colour,
                        BOOL inverse = FALSE);
    BOOL CopyTranTile(const CBmpProc& other, const CRect* rect, COLORREF colour,
                      BOOL inverse = FALSE);

    // The pixels whose colour differs from colour, as runs one pixel high; null when
    // nothing is held.
    std::unique_ptr<CRgn> ExportRegion(COLORREF colour) const;

    // The memory device context the held bitmap is drawn from; null when nothing is held.
    CDC* GetMemoryDC() const { return m_memDC.get(); }

private:
    BOOL Hold(HBITMAP bitmap, int kind);
    template <typename PlaceFn>
    BOOL Placed(CDC* dc, const CRect* rect, PlaceFn place) const;

    BOOL m_bValid = FALSE;
    int m_nImageType = SourceNone;
    DWORD m_dwAddInfo = 0;
    CString m_strFileName;
    std::vector<BYTE> m_header;  // BITMAPINFOHEADER and colour table or masks
    std::unique_ptr<CImageDC> m_memDC;
};
