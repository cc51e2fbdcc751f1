/*
 * Manages the memory of a 32-bit picture: allocation, copying, moving, comparison and pixel
 * access. The sized and copy constructors go through the uninitialised one, so that the bytes are
 * written just once, by memset or memcpy, after the huge page advice is given.
 */
#include "platform/gdi/PixelBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Photos are tens of megabytes: in huge pages they cost far fewer page faults when first
// written.
void AdviseHugePages(BYTE* data, std::size_t size) {
    constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
    if (size < 2 * kHuge)
        return;
    // The start rounds up and the end down, so that the advice stays within the buffer: 6 MB
    // starting at address 5 MB gives the range 6 MB to 10 MB.
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHuge - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

CPixelBuffer::CPixelBuffer(int width, int height) : CPixelBuffer(width, height, Uninitialised{}) {
    std::memset(Bits(), 0, ByteSize());
}

// ByteSize reads the width and height, so these must stay declared before m_bits.
CPixelBuffer::CPixelBuffer(int width, int height, Uninitialised)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_bits(new BYTE[ByteSize()]) {
    AdviseHugePages(Bits(), ByteSize());
}

CPixelBuffer::CPixelBuffer(const CPixelBuffer& other)
    : CPixelBuffer(other.m_width, other.m_height, Uninitialised{}) {
    m_bitCount = other.m_bitCount;
    if (ByteSize())
        std::memcpy(Bits(), other.Bits(), ByteSize());
}

CPixelBuffer& CPixelBuffer::operator=(const CPixelBuffer& other) {
    // The copy is complete before it is moved in, so a failed allocation leaves this picture as it
    // was.
    if (this != &other)
        *this = CPixelBuffer(other);
    return *this;
}

// The source's sizes go to 0 along with its bits, so it stays a valid empty picture.
CPixelBuffer::CPixelBuffer(CPixelBuffer&& other) noexcept
    : m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_bitCount(other.m_bitCount),
      m_bits(std::move(other.m_bits)) {}

CPixelBuffer& CPixelBuffer::operator=(CPixelBuffer&& other) noexcept {
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_bitCount = other.m_bitCount;
    m_bits = std::move(other.m_bits);
    return *this;
}

bool CPixelBuffer::operator==(const CPixelBuffer& other) const {
    // The size check keeps null bits, as in a default picture, away from memcmp.
    return m_width == other.m_width && m_height == other.m_height &&
           m_bitCount == other.m_bitCount &&
           (ByteSize() == 0 || std::memcmp(Bits(), other.Bits(), ByteSize()) == 0);
}

COLORREF CPixelBuffer::GetPixel(int x, int y) const {
    // Nothing checks the range here: x and y must lie inside the picture.
    const BYTE* p = Row(y) + x * 4;
    return RGB(p[2], p[1], p[0]);
}

void CPixelBuffer::SetPixel(int x, int y, COLORREF colour) {
    BYTE* p = Row(y) + x * 4;
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
}

void CPixelBuffer::Fill(COLORREF colour) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, colour);
}

BOOL DeleteObject(HBITMAP bitmap) {
    if (!bitmap)
        return FALSE;
    delete bitmap;
    return TRUE;
}
