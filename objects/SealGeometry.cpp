/*
 * Computes a seal's layout from its settings alone, without drawing. The centre and radius come
 * first and the title arc, figure, star and subtitle are all placed from them. Angles run
 * anticlockwise from the right while y grows downwards, which is why each sine is subtracted.
 */
#include "objects/SealGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

// The angle arithmetic of the seal reckons with this value of pi where it divides.
constexpr double SealPi = 3.1415926535;

// Settings come from records unchecked: the layout reckons in 64 bits and keeps what it
// gives within a coordinate's range.
CRect Box(double left, double top, double right, double bottom) {
    return CRect(ClampedCoordinate(left), ClampedCoordinate(top), ClampedCoordinate(right),
                 ClampedCoordinate(bottom));
}

}  // namespace

SealLayout LayOutSeal(const SealSettings& s, bool halfTurn) {
    SealLayout layout;
    const CRect& seal = s.seal;
    const long long cx = (static_cast<long long>(seal.left) + seal.right) / 2;
    const long long cy = (static_cast<long long>(seal.top) + seal.bottom) / 2;
    layout.centre = CPoint(static_cast<LONG>(cx), static_cast<LONG>(cy));
    const long long width = static_cast<long long>(seal.right) - seal.left;
    const long long height = static_cast<long long>(seal.bottom) - seal.top;
    // An inverted rectangle gives a negative radius, which leaves the title empty like a zero one.
    const long long r = std::clamp<long long>(std::min(width, height) / 2, INT_MIN, INT_MAX);
    layout.radius = static_cast<int>(r);
    layout.ring = Box(cx - r, cy - r, cx + r, cy + r);

    // A ring of no size has no arc to set a title on.
    if (r > 0) {
        // The angle one character takes on the ring, in tenths of a degree: size 16 at radius 200
        // gives 144 / pi, about 45.8.
        const double c =
            static_cast<double>(static_cast<long long>(s.charSize) * 1800 / r) / SealPi;
        const int n = s.titleEntries;
        const double sweep = n * c + (n - 1.0) * s.charSpacing;
        // The sweep is centred on the top of the ring (900), or on the bottom (-900) for a half
        // turn.
        const double start = sweep / 2 + (halfTurn ? -900 : 900);
        const double ri = static_cast<double>(r) - s.borderWidth - 2;
        const double step = s.charSpacing + c;
        for (int i = 0; i < n; ++i) {
            // Falling angles run clockwise. With n = 3, c = 50 and spacing 50, start is 1025 and
            // the entries stand at 1075, 975 and 875.
            const double radians = (start - (i - 0.5) * step) / 1800 * std::numbers::pi;
            const CPoint at(ClampedCoordinate(cx + std::trunc(ri * std::cos(radians))),
                            ClampedCoordinate(cy - std::trunc(ri * std::sin(radians))));
            // The turn is taken half a step past the reference point, at the middle of the
            // character's step: in that example entry 1 stands at 975 and turns by 25.
            const int escapement = ClampedCoordinate(start - i * step - 900 + s.charRotation);
            layout.title.push_back({at, escapement});
        }
    }

    const double f = s.figureSize;
    // A half turn keeps the figure on the centre, without its offset.
    const double figureX = halfTurn ? cx : static_cast<double>(cx) + s.figureOffset.x;
    const double figureY = halfTurn ? cy : static_cast<double>(cy) + s.figureOffset.y;
    layout.figure = Box(figureX - f, figureY - f, figureX + f, figureY + f);
    // Steps of 144 degrees visit every second point, and the sixth lands on the first. Starting at
    // 54 puts the fifth point at 270, straight down.
    const int firstAngle = halfTurn ? 54 : 90;
    for (int k = 0; k < 6; ++k) {
        const double radians = (144 * k + firstAngle) * SealPi / 180;
        layout.star[k] = CPoint(ClampedCoordinate(std::trunc(figureX + f * std::cos(radians))),
                                ClampedCoordinate(std::trunc(figureY - f * std::sin(radians))));
    }

    const double middle = static_cast<double>(cx) + s.subTitleOffset.x;
    // Halving in integers makes an odd width one less: 121 gives a box 120 wide.
    const long long halfWidth = s.subTitleWidth / 2;
    const double top = static_cast<double>(cy) + s.subTitleOffset.y + f;
    layout.subTitle = Box(middle - halfWidth, top, middle + halfWidth, top + s.subTitleHeight);
    return layout;
}
