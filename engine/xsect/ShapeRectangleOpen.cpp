/*
 * Computes an open rectangular channel, whose perimeter is the floor and two walls without a top.
 * The section factor grows up to the brim, so the full values are also the maxima.
 */
#include "xsect/ShapeRectangleOpen.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

ShapeRectangleOpen::ShapeRectangleOpen(double depth, double width) {
    yFull = depth;
    wMax = width;
    aFull = depth * width;
    rFull = aFull / (2.0 * depth + width);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = aFull;
    isOpen = true;
}

double ShapeRectangleOpen::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : y * wMax;
}

double ShapeRectangleOpen::GetYofA(double a) const {
    return a <= 0.0 ? 0.0 : a / wMax;
}

double ShapeRectangleOpen::GetWofY(double) const {
    return wMax;
}

double ShapeRectangleOpen::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    // The area is not capped at aFull: above the brim the walls count as if they went on.
    return a / (2.0 * a / wMax + wMax);
}

double ShapeRectangleOpen::GetSofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return a * std::pow(a / (2.0 * a / wMax + wMax), kTwoThirds);
}

double ShapeRectangleOpen::GetdSdA(double a) const {
    return ClosedFormSlope(a, 2.0 / wMax);
}

double ShapeRectangleOpen::CalcYcrit(double, double q2g) {
    // Solves w^2 y^3 = q2g, where q2g is q^2 / g. For q2g = 72 and width 3 the depth is 2.
    return std::cbrt(q2g / (wMax * wMax));
}

} // namespace Orvo::Fluvio::Simulation
