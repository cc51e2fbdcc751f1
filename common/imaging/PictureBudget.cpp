#include "common/imaging/PictureBudget.h"

#include <algorithm>

#include "platform/gdi/ImageCodec.h"

namespace {

CPictureBudget* g_current = nullptr;

std::uint64_t Pixels(const CPixelBuffer& picture) {
    return static_cast<std::uint64_t>(picture.Width()) * picture.Height();
}

}  // namespace

CPictureBudget::CPictureBudget(std::uint64_t totalPixels)
    : m_total(totalPixels), m_left(totalPixels), m_previous(g_current) {
    g_current = this;
}

CPictureBudget::~CPictureBudget() {
    g_current = m_previous;
}

std::uint64_t CPictureBudget::Reserve(std::uint64_t wanted) {
    std::uint64_t left = m_left;
    std::uint64_t granted = 0;
    do
        granted = std::min(wanted, left);
    while (!m_left.compare_exchange_weak(left, left - granted));
    return granted;
}

std::optional<CPixelBuffer> CPictureBudget::Decode(std::span<const BYTE> bytes) {
    CPictureBudget* budget = g_current;
    std::uint64_t full = 0, granted = 0;
    const auto allowance = [&](std::uint64_t pixels) {
        full = pixels;
        const std::uint64_t wanted = std::min(pixels, kPicturePixels);
        granted = budget ? budget->Reserve(wanted) : wanted;
        return granted;
    };
    if (!budget)
        return DecodePicture(bytes, allowance);
    std::optional<CPixelBuffer> picture;
    try {
        picture = DecodePicture(bytes, allowance);
    } catch (...) {
        budget->Release(granted);
        throw;
    }
    budget->Release(granted - (picture ? Pixels(*picture) : 0));
    if (!picture && granted < full)
        budget->m_refused = true;
    return picture;
}
