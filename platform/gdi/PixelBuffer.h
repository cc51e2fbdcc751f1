#pragma once
// The picture in memory that stands in for HBITMAP and DIB sections: 32 bits a pixel,
// bytes blue, green, red and an unused fourth byte, rows top-down without padding.

#include <cstddef>
#include <memory>

#include "platform/core/Rect.h"
#include "platform/core/WinTypes.h"

class CPixelBuffer {
public:
    struct Uninitialised {};

    CPixelBuffer() = default;
    // A black picture; sizes below 0 count as 0.
    CPixelBuffer(int width, int height);
    // A picture whose bytes the caller writes, every one of them, before reading any.
    CPixelBuffer(int width, int height, Uninitialised);
    // Pictures are copied and freed whole, never byte by byte.
    CPixelBuffer(const CPixelBuffer& other);
    CPixelBuffer& operator=(const CPixelBuffer& other);
    CPixelBuffer(CPixelBuffer&& other) noexcept;
    CPixelBuffer& operator=(CPixelBuffer&& other) noexcept;
    ~CPixelBuffer() = default;

    // The depth the picture was made with (1 to 32); storage is always 32 bits. It is
    // what a bitmap reports of itself and the depth it is saved in by default.
    int BitCount() const { return m_bitCount; }
    void SetBitCount(int bitCount) { m_bitCount = bitCount; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_width * 4; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    CRect Rect() const { return CRect(0, 0, m_width, m_height); }

    BYTE* Row(int y) { return m_bits.get() + static_cast<std::size_t>(y) * Stride(); }
    const BYTE* Row(int y) const { return m_bits.get() + static_cast<std::size_t>(y) * Stride(); }
    BYTE* Bits() { return m_bits.get(); }
    const BYTE* Bits() const { return m_bits.get(); }
    std::size_t ByteSize() const { return static_cast<std::size_t>(m_width) * m_height * 4; }

    // Pixels as COLORREF (0x00BBGGRR); the fourth byte is neither read nor written.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);
    void Fill(COLORREF colour);

    bool operator==(const CPixelBuffer& other) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 32;
    std::unique_ptr<BYTE[]> m_bits;
};

// The handle the picture code passes around: owned by whoever the Parts say, freed with
// DeleteObject.
using HBITMAP = CPixelBuffer*;
BOOL DeleteObject(HBITMAP bitmap);
