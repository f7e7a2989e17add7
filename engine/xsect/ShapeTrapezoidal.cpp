/*
 * Computes an open trapezoid from its bottom width, mean side slope and wetted side length per
 * unit of depth. GetSofA is inherited and calls GetRofA; the base GetRofA calls GetSofA in turn,
 * so the override here is what keeps the two from recursing endlessly.
 */
#include "xsect/ShapeTrapezoidal.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

ShapeTrapezoidal::ShapeTrapezoidal(double depth, double bottom, double leftSlope, double rightSlope)
    : bottomWidth(bottom),
      perimFactor(std::sqrt(1.0 + leftSlope * leftSlope) + std::sqrt(1.0 + rightSlope * rightSlope)),
      avgSlope((leftSlope + rightSlope) / 2.0) {
    yFull = depth;
    wMax = bottom + depth * (leftSlope + rightSlope);
    aFull = (bottom + avgSlope * depth) * depth;
    rFull = aFull / (bottom + depth * perimFactor);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = aFull;
    isOpen = true;
}

double ShapeTrapezoidal::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : (bottomWidth + avgSlope * y) * y;
}

double ShapeTrapezoidal::GetYofA(double a) const {
    // Without side slope the quadratic solution below would divide by zero.
    if (avgSlope == 0.0)
        return a / bottomWidth;
    if (a <= 0.0)
        return 0.0;
    // Positive root of avgSlope y^2 + bottomWidth y = a. Bottom 3, mean slope 1.5 and area 12 give
    // (9 - 3) / 3 = 2.
    return (std::sqrt(bottomWidth * bottomWidth + 4.0 * avgSlope * a) - bottomWidth) / (2.0 * avgSlope);
}

double ShapeTrapezoidal::GetWofY(double y) const {
    return y <= 0.0 ? bottomWidth : bottomWidth + 2.0 * avgSlope * y;
}

double ShapeTrapezoidal::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return a / (bottomWidth + GetYofA(a) * perimFactor);
}

double ShapeTrapezoidal::GetRofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return GetAofY(y) / (bottomWidth + y * perimFactor);
}

double ShapeTrapezoidal::GetdSdA(double a) const {
    // The root equals the surface width at this area, so this is perimeter per depth over area per
    // depth.
    return ClosedFormSlope(a, perimFactor / std::sqrt(bottomWidth * bottomWidth + 4.0 * avgSlope * a));
}

double ShapeTrapezoidal::Slope() const {
    return avgSlope;
}

} // namespace Orvo::Fluvio::Simulation
