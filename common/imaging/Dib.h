#pragma once
// A device-independent bitmap held in memory: header, colour table and bits, read from
// and written to BMP files, turned into bitmaps and drawn. Palettes do not exist on
// this platform's 32-bit surfaces, so there are none to make or realise.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/Rect.h"
#include "platform/gdi/DC.h"

class CDib {
public:
    CDib() = default;
    // A header of that size and depth with a zeroed colour table and no bits.
    CDib(CSize size, int bitCount);
    virtual ~CDib() = default;

    void Empty();
    // Takes a copy of a header with its colour table and bits (the CF_DIB layout).
    BOOL AttachMemory(const void* dib, std::size_t size);
    BOOL Read(const CString& path);
    BOOL ReadSection(const CString& path, CDC* dc);
    BOOL Write(const CString& path) const;
    BOOL CopyToMapFile(const CString& path);
    BOOL AttachMapFile(const CString& path);

    // A bitmap of header and bits, owned by the caller; null without both.
    HBITMAP CreateBitmap(CDC* dc) const;
    // A black bitmap for a header without bits, owned by the caller.
    HBITMAP CreateSection(CDC* dc) const;
    BOOL Draw(CDC* dc, CPoint origin, CSize size) const;
    // Re-encoding through the device driver: no driver here can do it.
    BOOL Compress(CDC* dc, BOOL compress = TRUE);

    CSize GetDimensions() const;
    std::size_t GetSizeImage() const { return m_nImageSize; }
    std::size_t GetSizeHeader() const { return 40 + 4 * m_nColorTableEntries; }
    bool HasBits() const { return m_bits.size() == m_nImageSize && m_nImageSize > 0; }

private:
    BOOL Take(std::vector<BYTE> dib, const char* failure);
    BOOL ReadFile(const CString& path, const char* failure);
    std::vector<BYTE> Whole() const;

    std::vector<BYTE> m_header;  // BITMAPINFOHEADER with colour table or masks
    std::vector<BYTE> m_bits;
    std::size_t m_nImageSize = 0;
    std::size_t m_nColorTableEntries = 0;
};
