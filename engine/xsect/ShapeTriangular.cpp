/*
 * Computes an open V channel in closed form from its side slope. Area grows with the square of the
 * depth and the radius in proportion to it, so both convert directly; the inherited GetSofA relies
 * on the GetRofA override here.
 */
#include "xsect/ShapeTriangular.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kCriticalExponent = 0.2;
} // namespace

// perimFactor is declared before sideSlope and so initialized first, which is why it repeats the
// ratio instead of reading sideSlope.
ShapeTriangular::ShapeTriangular(double depth, double width)
    : perimFactor(std::sqrt(1.0 + (width / depth / 2.0) * (width / depth / 2.0))),
      sideSlope(width / depth / 2.0) {
    yFull = depth;
    wMax = width;
    aFull = depth * depth * sideSlope;
    rFull = aFull / (2.0 * depth * perimFactor);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = aFull;
    isOpen = true;
}

double ShapeTriangular::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : sideSlope * y * y;
}

double ShapeTriangular::GetYofA(double a) const {
    return a <= 0.0 ? 0.0 : std::sqrt(a / sideSlope);
}

double ShapeTriangular::GetWofY(double y) const {
    return y <= 0.0 ? 0.0 : 2.0 * sideSlope * y;
}

double ShapeTriangular::GetRofY(double y) const {
    return y <= 0.0 ? 0.0 : sideSlope * y / (2.0 * perimFactor);
}

double ShapeTriangular::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return a / (2.0 * GetYofA(a) * perimFactor);
}

double ShapeTriangular::GetdSdA(double a) const {
    return ClosedFormSlope(a, perimFactor / std::sqrt(a * sideSlope));
}

double ShapeTriangular::Slope() const {
    return sideSlope;
}

double ShapeTriangular::CalcYcrit(double, double q2g) {
    // Critical flow needs A^3 / W = q2g, which here becomes sideSlope^2 y^5 / 2. With sideSlope 1
    // and q2g 16 the depth is 32^0.2 = 2.
    return std::pow(2.0 * q2g / (sideSlope * sideSlope), kCriticalExponent);
}

} // namespace Orvo::Fluvio::Simulation
