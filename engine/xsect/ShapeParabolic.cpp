/*
 * Describes an open parabolic channel in closed form, with every result following from widthCoeff.
 * It is set first because the constructor already calls GetRofY for the full radius. GetYofA
 * inverts GetAofY, and GetRofA uses it to reach the perimeter.
 */
#include "xsect/ShapeParabolic.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kCriticalFactor = 0.84375; // 27/32
constexpr double kCriticalExponent = 0.25;
constexpr double kAreaFactor = 4.0 / 3.0;
constexpr double kDepthFactor = 0.75;
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

ShapeParabolic::ShapeParabolic(double depth, double width) : widthCoeff(width / 2.0 / std::sqrt(depth)) {
    yFull = depth;
    wMax = width;
    aFull = kTwoThirds * depth * width;
    rFull = GetRofY(depth);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = aFull;
    isOpen = true;
}

double ShapeParabolic::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : kAreaFactor * widthCoeff * y * std::sqrt(y);
}

double ShapeParabolic::GetYofA(double a) const {
    return a <= 0.0 ? 0.0 : std::pow(kDepthFactor * a / widthCoeff, kTwoThirds);
}

double ShapeParabolic::GetWofY(double y) const {
    return y <= 0.0 ? 0.0 : 2.0 * widthCoeff * std::sqrt(y);
}

// Arc length of both walls of the parabola up to depth y.
double ShapeParabolic::WettedPerimeter(double y) const {
    // x is the wall's slope at the water line, and log(x + t) is asinh(x). With c = 2 and y = 1, x
    // = 1 and the perimeter is 2 * (1.414 + 0.881) = 4.59.
    const double x = 2.0 * std::sqrt(y) / widthCoeff;
    const double t = std::sqrt(1.0 + x * x);
    return 0.5 * widthCoeff * widthCoeff * (x * t + std::log(x + t));
}

double ShapeParabolic::GetRofY(double y) const {
    // At zero depth area and perimeter are both 0, so the division is skipped.
    if (y <= 0.0)
        return 0.0;
    return GetAofY(y) / WettedPerimeter(y);
}

double ShapeParabolic::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return a / WettedPerimeter(GetYofA(a));
}

double ShapeParabolic::CalcYcrit(double, double q2g) {
    // Solves q2g = A^3 / W: with A = 4/3 c y^1.5 and W = 2 c y^0.5 the right side is 32/27 c^2
    // y^4.
    return std::pow(kCriticalFactor * q2g / (widthCoeff * widthCoeff), kCriticalExponent);
}

} // namespace Orvo::Fluvio::Simulation
