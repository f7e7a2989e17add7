/*
 * Computes a closed rectangle over a V-shaped bottom in closed form. Areas up to aTri follow the
 * triangle, where area grows with the square of the depth; beyond that the walls are vertical.
 * Above AlphaMax the section factor runs linearly from sMax to sFull, so GetSofA and GetdSdA must
 * switch at the same share.
 */
#include "xsect/ShapeRectTriang.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

// triPerimFactor reads triSlope, so triSlope must stay declared before it. bottomHeight must not
// be zero, since it is a divisor. Depth 3, width 2 and bottom height 1 give aTri = 1, triSlope = 1
// and aFull = 5.
ShapeRectTriang::ShapeRectTriang(double depth, double width, double bottomHeight)
    : yTri(bottomHeight), aTri(bottomHeight * width / 2.0), triSlope(width / bottomHeight / 2.0),
      triPerimFactor(std::sqrt(1.0 + triSlope * triSlope)) {
    yFull = depth;
    wMax = width;
    aFull = width * (depth - bottomHeight / 2.0);
    rFull = aFull / (2.0 * bottomHeight * triPerimFactor + 2.0 * (depth - bottomHeight) + width);
    SetFullSectionFactor();
    aMax = AlphaMax * aFull;
    sMax = aMax * std::pow(GetRofA(aMax), kTwoThirds);
}

double ShapeRectTriang::GetWofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return y <= yTri ? 2.0 * triSlope * y : wMax;
}

double ShapeRectTriang::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return y <= yTri ? y * y * triSlope : (y - yTri) * wMax + aTri;
}

double ShapeRectTriang::GetYofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return a <= aTri ? std::sqrt(a / triSlope) : (a - aTri) / wMax + yTri;
}

double ShapeRectTriang::GetRofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    if (y <= yTri)
        return triSlope * y / (2.0 * triPerimFactor);
    // Here the lid joins the perimeter in one step at yFull, whereas GetRofA phases it in from
    // AlphaMax on. Both reach rFull at the full section.
    double p = 2.0 * yTri * triPerimFactor + 2.0 * (y - yTri);
    if (y >= yFull)
        p += wMax;
    return ((y - yTri) * wMax + aTri) / p;
}

double ShapeRectTriang::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    a = std::min(a, aFull); // the lid's share of the perimeter ends at the full lid
    const double y = GetYofA(a);
    if (y <= yTri)
        return a / (2.0 * y * triPerimFactor);
    const double p = 2.0 * yTri * triPerimFactor + 2.0 * (y - yTri) + CrownWallShare(a, AlphaMax);
    return a / p;
}

double ShapeRectTriang::GetSofA(double a) const {
    if (a / aFull > AlphaMax)
        return CrownBlendSofA(a, AlphaMax);
    return a * std::pow(GetRofA(a), kTwoThirds);
}

double ShapeRectTriang::GetdSdA(double a) const {
    if (a / aFull > AlphaMax)
        return CrownBlendSlope(AlphaMax);
    // In the triangle P = 2 y triPerimFactor with y = sqrt(a / triSlope), which gives this
    // derivative. At zero area it is infinite, but ClosedFormSlope then takes the central
    // difference and ignores it.
    const double dPdA = a <= aTri ? triPerimFactor / std::sqrt(a * triSlope) : 2.0 / wMax;
    return ClosedFormSlope(a, dPdA);
}

} // namespace Orvo::Fluvio::Simulation
