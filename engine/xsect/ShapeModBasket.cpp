/*
 * Models a flat-floored rectangle under a half circle as wide as the floor. Up to yRect the
 * rectangle's formulas apply; above it the empty cap is measured down from the crown with the
 * circle tables and taken off the full section. Methods that forward to Xsect bypass the
 * ShapeCircular versions.
 */
#include "xsect/ShapeModBasket.h"

#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kQuarterPi = std::numbers::pi / 4.0;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kPeakShareOfCircle =
    0.46; // the peak lies at 46 % of the crown circle's area above the walls
} // namespace

ShapeModBasket::ShapeModBasket(double depth, double width)
    : ShapeCircular(depth), yRect(depth - width / 2.0) {
    yFull = depth;
    wMax = width;
    // Depth 5 and width 6 give yRect = 2 and aFull = 12 + 14.14 = 26.14.
    aFull = yRect * width + kQuarterPi * width * width / 2.0;
    rFull = aFull / (width + 2.0 * yRect + kPi * width / 2.0);
    SetFullSectionFactor();
    aMax = yRect * width + kPeakShareOfCircle * kQuarterPi * width * width;
    // GetRofA reads yRect, wMax, yFull and aFull, so this must come after them.
    sMax = aMax * std::pow(GetRofA(aMax), kTwoThirds);
}

// The floor is flat: an empty section already has the full width.
double ShapeModBasket::GetWofY(double y) const {
    if (y <= yRect)
        return wMax;
    return wMax * Lookup((yFull - y) / wMax, wTable);
}

double ShapeModBasket::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    if (y <= yRect)
        return y * wMax;
    // Reads the depth table backwards for the cap's area share; GetYofA reads it forwards.
    return aFull - kQuarterPi * wMax * wMax * InvLookup((yFull - y) / wMax, yTable);
}

double ShapeModBasket::GetYofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    if (a <= yRect * wMax)
        return a / wMax;
    const double alpha = (aFull - a) / (kQuarterPi * wMax * wMax);
    return yFull - wMax * (alpha >= SmallArea ? Lookup(alpha, yTable) : circleDepthOfArea(alpha));
}

double ShapeModBasket::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    if (a <= yRect * wMax)
        return a / (2.0 * a / wMax + wMax);
    // Height above the walls over the crown radius is the sine of the arc's angle; the clamp below
    // keeps rounding from pushing asin out of range.
    const double u = 2.0 * (GetYofA(a) - yRect) / wMax;
    const double halfAngle = u >= 1.0 ? kPi / 2.0 : std::asin(u);
    return a / (2.0 * yRect + wMax + wMax * halfAngle);
}

double ShapeModBasket::GetSofA(double a) const {
    return Xsect::GetSofA(a);
}

double ShapeModBasket::GetRofY(double y) const {
    return Xsect::GetRofY(y);
}

double ShapeModBasket::GetdSdA(double a) const {
    // In the rectangle the perimeter is wMax + 2 a / wMax, so it grows by 2 / wMax per unit of
    // area.
    if (a <= yRect * wMax)
        return ClosedFormSlope(a, 2.0 / wMax);
    return Xsect::GetdSdA(a);
}

double ShapeModBasket::GetAofS(double s) const {
    return Xsect::GetAofS(s);
}

} // namespace Orvo::Fluvio::Simulation
