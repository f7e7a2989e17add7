/*
 * Computes the friction of a full circular force main under one of two laws, chosen by
 * forceMainLaw in each method. GetRoughFactor yields the part that does not depend on the flow;
 * roughFactor must hold it, for the same law, before FullFrictionTerm adds velocity and radius,
 * since its initial 0 would mean no friction. GetEquivN expresses the same roughness as a Manning
 * n. The Darcy-Weisbach branches of both share frictionFactor.
 */
#include "xsect/ShapeForceMain.h"

#include "network/Const.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kHazenWilliamsRadiusExponent = 0.63;
constexpr double kSmaxFactor = 1.06949;
constexpr double kHazenWilliamsFactor = 1.318;
constexpr double kHazenWilliamsLengthExponent = 0.54;
constexpr double kHazenWilliamsExponent = 1.852;
// v = 1.318 C R^0.63 S^0.54, so g S / v grows with v^0.852 and falls with R^(0.63 * 1.852)
constexpr double kHazenWilliamsVelocityExponent = 0.852;
constexpr double kHazenWilliamsFrictionRadiusExponent = kHazenWilliamsRadiusExponent * kHazenWilliamsExponent;
constexpr double kHydraulicDiameterFactor = 4.0; // D = 4 R
constexpr double kDarcyWeisbachFactor = 0.125;
constexpr double kEquivNFactor = 1.067;
constexpr double kEquivNExponent = 0.04;
constexpr double kEquivNDivisor = 185.0;
constexpr double kSixth = 1.0 / 6.0;
constexpr double kFullyRough = 1e12; // Reynolds number of fully rough flow
constexpr double kMinReynolds = 10.0;
constexpr double kLaminarLimit = 2000.0;
constexpr double kTurbulentLimit = 4000.0;
constexpr double kLaminarFactor = 64.0;
constexpr double kTransitionFactor = 0.032;
constexpr double kRoughnessDivisor = 3.7;
constexpr double kReynoldsTermFactor = 5.74;
constexpr double kReynoldsTermExponent = 0.9;
constexpr double kReynoldsTermLimit = 1e10;
constexpr double kSwameeJainFactor = 0.25;
} // namespace

ShapeForceMain::ShapeForceMain(double diameter, double roughnessValue, ProjectOptions::ForceMainType law)
    : ShapeCircular(diameter), roughness(roughnessValue), forceMainLaw(law) {
    // The section factor is set again with exponent 0.63, whichever law applies, and sMax must
    // follow it. A 4 ft pipe has rFull = 1, so sFull equals aFull.
    sFull = aFull * std::pow(rFull, kHazenWilliamsRadiusExponent);
    sMax = kSmaxFactor * sFull;
}

double ShapeForceMain::GetRoughFactor(double lengthFactor) const {
    switch (forceMainLaw) {
    case HazenWilliams:
        // 0.54 * 1.852 is almost exactly 1, so doubling lengthFactor halves the result, as it does
        // in the other law.
        return Const::GRAVITY / std::pow(kHazenWilliamsFactor * roughness *
                                             std::pow(lengthFactor, kHazenWilliamsLengthExponent),
                                         kHazenWilliamsExponent);
    case DarcyWeisbach:
        return kDarcyWeisbachFactor / lengthFactor;
    default:
        return 0.0;
    }
}

double ShapeForceMain::FullFrictionTerm(double v, double r) const {
    switch (forceMainLaw) {
    case HazenWilliams:
        return roughFactor * std::pow(v, kHazenWilliamsVelocityExponent) /
               std::pow(r, kHazenWilliamsFrictionRadiusExponent);
    case DarcyWeisbach: {
        // S_f = f v^2 / (2 g D) with D = 4 R, so g S_f / v = f v / (8 R) = f roughFactor v / R
        const double reynolds = v * kHydraulicDiameterFactor * r / Const::VISCOS;
        // At v = 0 the Reynolds number is raised to 10 inside frictionFactor, and the factor v
        // still makes the term 0.
        return frictionFactor(roughness, r, reynolds) * roughFactor * v / r;
    }
    default:
        return 0.0;
    }
}

double ShapeForceMain::GetEquivN(double slope) const {
    switch (forceMainLaw) {
    case HazenWilliams:
        // The slope must be positive. C = 100, yFull = 1 ft and slope 0.001 give 0.01067 *
        // 1000^0.04, about 0.0141.
        return (kEquivNFactor / roughness) * std::pow(yFull / slope, kEquivNExponent);
    case DarcyWeisbach: {
        // This Reynolds number lies beyond kReynoldsTermLimit, so f rests on roughness alone;
        // yFull / 4 is the full radius.
        const double f = frictionFactor(roughness, yFull / 4.0, kFullyRough);
        return std::sqrt(f / kEquivNDivisor) * std::pow(yFull, kSixth);
    }
    default:
        return 0.0;
    }
}

double ShapeForceMain::frictionFactor(double e, double r, double re) {
    // Keeps 64 / re finite in still water and caps the laminar factor at 6.4.
    if (re < kMinReynolds)
        re = kMinReynolds;
    if (re <= kLaminarLimit)
        return kLaminarFactor / re;
    if (re < kTurbulentLimit) {
        // Recurses just once, because re equal to the limit falls through to the turbulent
        // formula.
        const double f4 = frictionFactor(e, r, kTurbulentLimit);
        // Starts at 0.032 = 64 / 2000, where the laminar branch ends, and reaches f4 at 4000. The
        // divisor stands for the width of the range, 4000 - 2000, so it holds only while the upper
        // limit is twice the lower.
        return kTransitionFactor + (f4 - kTransitionFactor) * (re - kLaminarLimit) / kLaminarLimit;
    }
    double x = e / kRoughnessDivisor / (4.0 * r);
    if (re < kReynoldsTermLimit)
        x += kReynoldsTermFactor / std::pow(re, kReynoldsTermExponent);
    const double logX = std::log10(x);
    return kSwameeJainFactor / (logX * logX);
}

} // namespace Orvo::Fluvio::Simulation
