#include "platform/gdi/PixelBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Photos are tens of megabytes: in huge pages they cost far fewer page faults when first
// written.
void AdviseHugePages(BYTE* data, std::size_t size) {
    constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
    if (size < 2 * kHuge)
        return;
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHuge - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

CPixelBuffer::CPixelBuffer(int width, int height) : CPixelBuffer(width, height, Uninitialised{}) {
    std::memset(m_bits.data(), 0, m_bits.size());
}

CPixelBuffer::CPixelBuffer(int width, int height, Uninitialised)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    m_bits.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    AdviseHugePages(m_bits.data(), m_bits.size());
}

COLORREF CPixelBuffer::GetPixel(int x, int y) const {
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
