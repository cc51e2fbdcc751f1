/*
 * Charges decoded pixels to the budget constructed last. Decode gives the decoder a callback that
 * takes pixels from that budget; a decode without a result returns its grant, a successful one
 * keeps it spent. Destruction reinstates the previous budget, so budgets must end in reverse order
 * of creation.
 */
#include "common/imaging/PictureBudget.h"

#include "platform/gdi/ImageCodec.h"

namespace {

CPictureBudget* g_current = nullptr;

}  // namespace

CPictureBudget::CPictureBudget(std::uint64_t totalPixels)
    : m_total(totalPixels), m_left(totalPixels), m_previous(g_current) {
    g_current = this;
}

CPictureBudget::~CPictureBudget() {
    g_current = m_previous;
}

bool CPictureBudget::Take(std::uint64_t pixels) {
    // A failed exchange reloads left and the test repeats: with 100 left and two workers asking
    // for 60, the second sees 40 and is refused.
    std::uint64_t left = m_left;
    do
        if (pixels > left)
            return false;
    while (!m_left.compare_exchange_weak(left, left - pixels));
    return true;
}

std::optional<CPixelBuffer> CPictureBudget::Decode(std::span<const BYTE> bytes) {
    CPictureBudget* budget = g_current;
    std::uint64_t granted = 0;
    bool denied = false;
    const auto allowance = [&](std::uint64_t pixels) {
        const bool fits = pixels <= kPicturePixels && (!budget || budget->Take(pixels));
        if (fits)
            granted = pixels;
        else
            denied = true;
        return fits;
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
    // A denial followed by a picture is no refusal, as the decoder may have settled for a smaller
    // size.
    if (!picture) {
        budget->Release(granted);
        if (denied)
            budget->m_refused = true;
    }
    return picture;
}
