/*
 * Computes a closed rectangle whose lid becomes wetted gradually over the last 3 % of the area.
 * Below that, section factor and slope follow from the radius; above it, both come from the linear
 * crown blend.
 */
#include "xsect/ShapeRectangleClosed.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

ShapeRectangleClosed::ShapeRectangleClosed(double depth, double width) {
    yFull = depth;
    wMax = width;
    aFull = depth * width;
    rFull = aFull / (2.0 * (depth + width));
    SetFullSectionFactor();
    aMax = AlphaMax * aFull;
    // The peak lies below the full section: depth 2 and width 3 give sMax of about 5.21 at area
    // 5.82, but sFull of about 4.27 at area 6.
    sMax = aMax * std::pow(GetRofA(aMax), kTwoThirds);
}

double ShapeRectangleClosed::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : y * wMax;
}

double ShapeRectangleClosed::GetYofA(double a) const {
    return a <= 0.0 ? 0.0 : a / wMax;
}

double ShapeRectangleClosed::GetWofY(double) const {
    return wMax;
}

double ShapeRectangleClosed::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    a = std::min(a, aFull); // the lid's share of the perimeter ends at the full lid
    // Walls, floor and lid share; at 98.5 % of the area half the lid counts.
    const double p = 2.0 * a / wMax + wMax + CrownWallShare(a, AlphaMax);
    return a / p;
}

double ShapeRectangleClosed::GetSofA(double a) const {
    if (a / aFull > AlphaMax)
        return CrownBlendSofA(a, AlphaMax);
    return a * std::pow(GetRofA(a), kTwoThirds);
}

double ShapeRectangleClosed::GetdSdA(double a) const {
    if (a / aFull > AlphaMax)
        return CrownBlendSlope(AlphaMax);
    return ClosedFormSlope(a, 2.0 / wMax);
}

double ShapeRectangleClosed::CalcYcrit(double, double q2g) {
    return std::cbrt(q2g / (wMax * wMax));
}

} // namespace Orvo::Fluvio::Simulation
