#include "xsect/ShapePowerFunc.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kMarchStep = 0.02; // step of the wall march, share of the full depth
} // namespace

ShapePowerFunc::ShapePowerFunc(double depth, double width, double exponentN)
    : shapeCoeff(width / (exponentN + 1.0) / std::pow(depth, exponentN)), exponent(exponentN) {
    yFull = depth;
    wMax = width;
    aFull = depth * width / (exponentN + 1.0);
    rFull = GetRofY(depth);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = aFull;
}

double ShapePowerFunc::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : shapeCoeff * std::pow(y, exponent + 1.0);
}

double ShapePowerFunc::GetYofA(double a) const {
    return a <= 0.0 ? 0.0 : std::pow(a / shapeCoeff, 1.0 / (exponent + 1.0));
}

double ShapePowerFunc::GetWofY(double y) const {
    return (exponent + 1.0) * shapeCoeff * std::pow(std::max(y, 0.0), exponent);
}

// Both walls as chords of the wall curve, marched up from the invert in steps of 2 % of the full depth
// (above the crown in steps of 2 % of the depth, so that the march stays short).
double ShapePowerFunc::WettedPerimeter(double y) const {
    const double step = kMarchStep * std::max(yFull, y);
    if (!(step > 0.0))
        return 0.0;
    const double halfWidthFactor = (exponent + 1.0) * shapeCoeff / 2.0;
    double sum = 0.0;
    double z0 = 0.0;
    double h0 = halfWidthFactor * std::pow(z0, exponent);
    for (int i = 1; z0 < y; ++i) {
        const double z1 = std::min(i * step, y);
        const double h1 = halfWidthFactor * std::pow(z1, exponent);
        sum += std::hypot(h1 - h0, z1 - z0);
        z0 = z1;
        h0 = h1;
    }
    return 2.0 * sum;
}

double ShapePowerFunc::GetRofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return GetAofY(y) / WettedPerimeter(y);
}

double ShapePowerFunc::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return a / WettedPerimeter(GetYofA(a));
}

double ShapePowerFunc::CalcYcrit(double, double q2g) {
    return std::pow((exponent + 1.0) * q2g / (shapeCoeff * shapeCoeff), 1.0 / (2.0 * exponent + 3.0));
}

} // namespace Orvo::Fluvio::Simulation
