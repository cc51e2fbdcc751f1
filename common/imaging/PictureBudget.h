#pragma once
// How many decoded pixels pictures may take: each at most kPicturePixels, and while a
// budget is in force (an open of a document) all of them together at most its total.
// A JPEG beyond what is left is decoded at a reduced scale; any other picture is
// refused. The decode-ahead workers charge the budget too. One at a time is in force.

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi/ImageCodec.h"
#include "platform/gdi/PixelBuffer.h"

class CPictureBudget {
public:
    static constexpr std::uint64_t kPicturePixels = kMaxPicturePixels;
    // 1.5 GB of decoded 32-bit pixels for one document.
    static constexpr std::uint64_t kDocumentPixels = 1536ull * 1024 * 1024 / 4;

    explicit CPictureBudget(std::uint64_t totalPixels = kDocumentPixels);
    ~CPictureBudget();
    CPictureBudget(const CPictureBudget&) = delete;
    CPictureBudget& operator=(const CPictureBudget&) = delete;

    // Pixels decoded so far under this budget.
    std::uint64_t Spent() const { return m_total - m_left; }
    // Whether a picture was refused because the budget could not hold it.
    bool Refused() const { return m_refused; }

    // Decodes bytes within the budget in force (only the per-picture limit without one).
    static std::optional<CPixelBuffer> Decode(std::span<const BYTE> bytes);

private:
    // Takes exactly pixels when that many are left; workers take theirs at the same time.
    bool Take(std::uint64_t pixels);
    void Release(std::uint64_t pixels) { m_left += pixels; }

    const std::uint64_t m_total;
    std::atomic<std::uint64_t> m_left;
    std::atomic<bool> m_refused = false;
    CPictureBudget* m_previous;
};
