#include "objects/SealGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The angle arithmetic of the seal reckons with this value of pi where it divides.
constexpr double SealPi = 3.1415926535;

}  // namespace

SealLayout LayOutSeal(const SealSettings& s, bool halfTurn) {
    SealLayout layout;
    const CRect& seal = s.seal;
    layout.centre = CPoint((seal.left + seal.right) / 2, (seal.top + seal.bottom) / 2);
    const LONG cx = layout.centre.x;
    const LONG cy = layout.centre.y;
    const int r = static_cast<int>(std::min(seal.Width(), seal.Height()) / 2);
    layout.radius = r;
    layout.ring = CRect(cx - r, cy - r, cx + r, cy + r);

    // A ring of no size has no arc to set a title on.
    if (r > 0) {
        const double c = (s.charSize * 1800 / r) / SealPi;
        const int n = s.titleEntries;
        const double sweep = n * c + (n - 1) * s.charSpacing;
        const double start = sweep / 2 + (halfTurn ? -900 : 900);
        const int ri = r - s.borderWidth - 2;
        const double step = s.charSpacing + c;
        for (int i = 0; i < n; ++i) {
            const double radians = (start - (i - 0.5) * step) / 1800 * std::numbers::pi;
            const CPoint at(cx + static_cast<LONG>(ri * std::cos(radians)),
                            cy - static_cast<LONG>(ri * std::sin(radians)));
            const int escapement = static_cast<int>(start - i * step - 900 + s.charRotation);
            layout.title.push_back({at, escapement});
        }
    }

    const int f = s.figureSize;
    const CPoint figureCentre =
        halfTurn ? layout.centre : CPoint(cx + s.figureOffset.x, cy + s.figureOffset.y);
    layout.figure =
        CRect(figureCentre.x - f, figureCentre.y - f, figureCentre.x + f, figureCentre.y + f);
    const int firstAngle = halfTurn ? 54 : 90;
    for (int k = 0; k < 6; ++k) {
        const double radians = (144 * k + firstAngle) * SealPi / 180;
        layout.star[k] = CPoint(static_cast<LONG>(figureCentre.x + f * std::cos(radians)),
                                static_cast<LONG>(figureCentre.y - f * std::sin(radians)));
    }

    const LONG left = cx + s.subTitleOffset.x - s.subTitleWidth / 2;
    const LONG top = cy + s.subTitleOffset.y + f;
    layout.subTitle =
        CRect(left, top, cx + s.subTitleOffset.x + s.subTitleWidth / 2, top + s.subTitleHeight);
    return layout;
}
