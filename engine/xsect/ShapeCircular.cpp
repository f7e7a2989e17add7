#include "xsect/ShapeCircular.h"

#include "xsect/tables/ShapeTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kQuarterPi = std::numbers::pi / 4.0;
constexpr double kRadiusShare = 0.25; // rFull / D of a full circle
constexpr double kSmaxFactor = 1.08;
constexpr double kAmaxFactor = 0.9756;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kFiveThirds = 5.0 / 3.0;
constexpr double kThreeHalves = 1.5;
constexpr double kSmallValue = 1e-6;
constexpr double kTinyArea = 1e-30;
constexpr int kNewtonSteps = 40;
constexpr double kAngleTolerance = 0.0001;
// Start values of the angle searches, fitted over the range in which they are used.
constexpr double kAngleAtSmallArea = 1.2;
constexpr double kAngleSlope = 5.08;
constexpr double kAngleFitA0 = 0.031715;
constexpr double kAngleFitA1 = -12.79384;
constexpr double kAngleFitA2 = 8.28479;
constexpr double kAngleFitS0 = 0.12103;
constexpr double kAngleFitS1 = -55.5075;
constexpr double kAngleFitS2 = 15.62254;
// Series of the nearly empty circle: alpha = theta^3 / 37.6911, psi = theta^(13/3) / 124.4797.
constexpr double kSeriesLimitArea = 1e-5;
constexpr double kSeriesLimitSectionFactor = 1e-6;
constexpr double kAreaSeries = 37.6911;
constexpr double kSectionFactorSeries = 124.4797;
constexpr double kDepthSeries = 16.0;
// Start of the arc search of a section factor: theta = series angle (1 + c2 x^2 + c4 x^4 + c6 x^6) with
// x the series angle; c2 is the series' next term, c4 and c6 are fitted up to psi = 0.015.
constexpr double kArcStart2 = 1.0 / 52.0;
constexpr double kArcStart4 = 0.00093871184;
constexpr double kArcStart6 = 7.2534136e-5;
// Start of the arc search of an area: theta = x (1 + x^2 / 60 + c4 x^4 + c6 x^6 + c8 x^8) with
// x = (12 pi alpha)^(1/3); 1/60 is the series' next term, c4 to c8 are fitted up to alpha = 0.04.
constexpr double kArcAreaSeries = 12.0 * std::numbers::pi;
constexpr double kArcArea2 = 1.0 / 60.0;
constexpr double kArcArea4 = 0.00071439551;
constexpr double kArcArea6 = 3.9251417e-5;
constexpr double kArcArea8 = 2.9977087e-6;
constexpr int kArcSteps = 8;
constexpr double kArcTolerance =
    1e-7; // relative step after which a first-order follow-up is exact to rounding
} // namespace

ShapeCircular::ShapeCircular(double diameter)
    : XsectLookup(ShapeTables::S_Circ, ShapeTables::Y_Circ, ShapeTables::W_Circ, ShapeTables::A_Circ,
                  ShapeTables::R_Circ) {
    yFull = diameter;
    wMax = diameter;
    rFull = kRadiusShare * diameter;
    aFull = kQuarterPi * diameter * diameter;
    SetFullSectionFactor();
    rFullPower = std::pow(rFull, kTwoThirds);
    sMax = kSmaxFactor * sFull;
    aMax = kAmaxFactor * aFull;
}

double ShapeCircular::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    return aFull * Lookup(y / yFull, aTable);
}

double ShapeCircular::GetRofY(double y) const {
    return rFull * Lookup(y / yFull, rTable);
}

double ShapeCircular::GetWofY(double y) const {
    return wMax * Lookup(y / yFull, wTable);
}

double ShapeCircular::GetYofA(double a) const {
    const double alpha = a / aFull;
    if (alpha >= SmallArea)
        return yFull * Lookup(alpha, yTable);
    return yFull * circleDepthOfArea(alpha);
}

double ShapeCircular::GetSofA(double a) const {
    const double alpha = a / aFull;
    if (alpha >= SmallArea)
        return sFull * Lookup(alpha, sTable);
    return sFull * circleSectionFactorOfArea(alpha);
}

double ShapeCircular::GetAofS(double s) const {
    if (s <= 0.0)
        return 0.0;
    const double psi = s / sFull;
    if (psi >= 1.0)
        return aFull;
    if (psi > SmallSectionFactor)
        return aFull * InvLookup(psi, sTable);
    return aFull * circleAreaOfSectionFactor(psi);
}

void ShapeCircular::GetAofSWithDepth(double s, double& a, double& y) const {
    const double psi = s / sFull;
    if (s > 0.0 && psi > SmallSectionFactor) {
        // The tables answer both, without the virtual calls of the separate functions.
        a = psi >= 1.0 ? aFull : aFull * InvLookup(psi, sTable);
        const double alpha = a / aFull;
        y = alpha >= SmallArea ? yFull * Lookup(alpha, yTable) : yFull * circleDepthOfArea(alpha);
        return;
    }
    if (s <= 0.0 || psi <= kSeriesLimitSectionFactor) {
        a = GetAofS(s);
        y = GetYofA(a);
        return;
    }
    double theta = 0.0;
    double t = 0.0;
    double cosTheta = 0.0;
    circleArcOfSectionFactor(psi, theta, t, cosTheta);
    a = aFull * (t / kTwoPi);
    // Where the depth is a closed form too, the arc that gives the area gives its depth.
    const double alpha = a / aFull;
    y = alpha < SmallArea && alpha > kSeriesLimitArea ? yFull * circleDepthOfArc(cosTheta) : GetYofA(a);
}

double ShapeCircular::GetRofA(double a) const {
    if (a <= kSmallValue)
        return 0.0;
    a = std::min(a, aFull); // a full pipe keeps the full radius
    const double s = GetSofA(a);
    if (s < kSmallValue)
        return 0.0;
    return std::pow(s / a, kThreeHalves);
}

double ShapeCircular::GetdSdA(double a) const {
    const double alpha = a / aFull;
    if (alpha <= kTinyArea)
        return kTinyArea;
    if (alpha < SmallArea) {
        const double theta = circleAngleOfArea(alpha);
        const double p = theta * yFull / 2.0;
        const double r = a / p;
        const double dPdA = (4.0 / yFull) / (1.0 - std::cos(theta));
        return (kFiveThirds - kTwoThirds * dPdA * r) * std::pow(r, kTwoThirds);
    }
    return GetdSdA(a, sTable);
}

void ShapeCircular::GetSofAWithSlope(double a, double& s, double& dSdA) const {
    const double alpha = a / aFull;
    if (alpha >= SmallArea || alpha <= kSeriesLimitArea) {
        s = GetSofA(a);
        dSdA = GetdSdA(a);
        return;
    }
    // Between the series and the tables both closed forms start from the same angle of the wetted arc.
    const double theta = circleAngleOfArea(alpha);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    s = sFull * (std::pow(theta - sinTheta, kFiveThirds) / kTwoPi / std::pow(theta, kTwoThirds));
    const double p = theta * yFull / 2.0;
    const double r = a / p;
    const double dPdA = (4.0 / yFull) / (1.0 - cosTheta);
    dSdA = (kFiveThirds - kTwoThirds * dPdA * r) * std::pow(r, kTwoThirds);
}

void ShapeCircular::GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const {
    const double alpha = a / aFull;
    if (alpha >= SmallArea) {
        if (sTable.size() == yTable.size() && sTable.size() > 2) {
            TabulatedSofAWithSlopeAndDepth(alpha, s, dSdA, y);
            return;
        }
        // The tables answer all three at one relative area.
        s = sFull * Lookup(alpha, sTable);
        dSdA = GetdSdA(a, sTable);
        y = yFull * Lookup(alpha, yTable);
        return;
    }
    if (alpha <= kSeriesLimitArea) {
        GetSofAWithSlope(a, s, dSdA);
        y = GetYofA(a);
        return;
    }
    // One arc solved to rounding gives all three. With theta - sin theta = 2 pi alpha exactly, the ratio
    // R / rFull is 2 pi alpha / theta, S = sFull alpha ratio^(2/3) and dP/dA R = ratio / (1 - cos theta).
    double theta = 0.0;
    double cosTheta = 0.0;
    circleArcOfArea(alpha, theta, cosTheta);
    const double ratio = kTwoPi * alpha / theta;
    const double power = std::pow(ratio, kTwoThirds);
    s = sFull * (alpha * power);
    dSdA = (kFiveThirds - kTwoThirds * ratio / (1.0 - cosTheta)) * rFullPower * power;
    y = yFull * circleDepthOfArc(cosTheta);
}

void ShapeCircular::TabulatedSofAWithSlopeAndDepth(double alpha, double& s, double& dSdA, double& y) const {
    // What Lookup and GetdSdA compute, with the position in the tables found once for all three.
    const std::size_t n = sTable.size();
    const double delta = 1.0 / static_cast<double>(n - 1);
    const double position = alpha / delta;
    // the slope is the S table's over the interval holding alpha, over the last interval beyond it
    const std::size_t k = position >= static_cast<double>(n - 2) ? n - 2 : static_cast<std::size_t>(position);
    dSdA = (sTable[k + 1] - sTable[k]) / delta * sFull / aFull;
    if (position >= static_cast<double>(n - 1)) {
        s = sFull * sTable[n - 1];
        y = yFull * yTable[n - 1];
        return;
    }
    const auto i = static_cast<std::size_t>(position);
    s = sFull * Interpolate(alpha, i, delta, sTable);
    y = yFull * Interpolate(alpha, i, delta, yTable);
}

double ShapeCircular::GetAoverL(double y) const {
    return y <= 0.0 ? 0.0 : y / 4.0;
}

double ShapeCircular::circleAngleOfArea(double alpha) {
    const double start = alpha > SmallArea
                             ? kAngleAtSmallArea + kAngleSlope * (alpha - SmallArea) / (1.0 - SmallArea)
                             : kAngleFitA0 + kAngleFitA1 * alpha + kAngleFitA2 * std::sqrt(alpha);
    double theta = start;
    for (int k = 0; k < kNewtonSteps; ++k) {
        double d = -(kTwoPi * alpha - theta + std::sin(theta)) / (1.0 - std::cos(theta));
        if (d > 1.0)
            d = 1.0;
        theta -= d;
        if (std::fabs(d) <= kAngleTolerance)
            return theta;
    }
    return start;
}

double ShapeCircular::circleAngleOfSectionFactor(double psi) {
    const double start = kAngleFitS0 + kAngleFitS1 * psi + kAngleFitS2 * std::sqrt(psi);
    double theta = start;
    for (int k = 0; k < kNewtonSteps; ++k) {
        theta = std::fabs(theta);
        const double t = theta - std::sin(theta);
        const double f = kTwoPi * psi * std::pow(theta, kTwoThirds) - std::pow(t, kFiveThirds);
        const double df = kTwoThirds * kTwoPi * psi * std::pow(theta, -1.0 / 3.0) -
                          kFiveThirds * std::pow(t, kTwoThirds) * (1.0 - std::cos(theta));
        const double d = f / df;
        theta -= d;
        if (std::fabs(d) <= kAngleTolerance)
            return theta;
    }
    return start;
}

void ShapeCircular::circleArcOfSectionFactor(double psi, double& theta, double& t, double& cosTheta) {
    // psi = t^(5/3) / (2 pi theta^(2/3)) is t^5 = k theta^2 with k = (2 pi psi)^3: a residual without
    // powers. The series of the nearly empty circle gives a start within 5e-7, one or two Newton steps the
    // root.
    const double k = kTwoPi * psi * kTwoPi * psi * kTwoPi * psi;
    const double seriesAngle = std::pow(kSectionFactorSeries * psi, 3.0 / 13.0);
    const double square = seriesAngle * seriesAngle;
    theta = seriesAngle * (1.0 + square * (kArcStart2 + square * (kArcStart4 + square * kArcStart6)));
    for (int step = 0; step < kArcSteps; ++step) {
        const double sinTheta = std::sin(theta);
        cosTheta = std::cos(theta);
        t = theta - sinTheta;
        const double t4 = t * t * t * t;
        const double d = (t4 * t - k * theta * theta) / (5.0 * t4 * (1.0 - cosTheta) - 2.0 * k * theta);
        theta -= d;
        // The last step is small enough for t and cos theta to follow it to first order.
        t -= (1.0 - cosTheta) * d;
        cosTheta += sinTheta * d;
        if (std::fabs(d) <= kArcTolerance * theta)
            return;
    }
}

void ShapeCircular::circleArcOfArea(double alpha, double& theta, double& cosTheta) {
    // theta - sin theta = 2 pi alpha from the series start, within 1e-8, and Newton steps.
    const double x = std::cbrt(kArcAreaSeries * alpha);
    const double x2 = x * x;
    theta = x * (1.0 + x2 * (kArcArea2 + x2 * (kArcArea4 + x2 * (kArcArea6 + x2 * kArcArea8))));
    for (int step = 0; step < kArcSteps; ++step) {
        const double sine = std::sin(theta);
        const double cosine = std::cos(theta);
        const double d = (theta - sine - kTwoPi * alpha) / (1.0 - cosine);
        theta -= d;
        cosTheta = cosine + sine * d;
        if (std::fabs(d) <= kArcTolerance * theta)
            return;
    }
}

double ShapeCircular::circleDepthOfArc(double cosTheta) {
    // (1 - cos(theta / 2)) / 2 with cos(theta / 2) = sqrt((1 + cos theta) / 2), free of cancellation
    return (1.0 - cosTheta) / (4.0 * (1.0 + std::sqrt(0.5 * (1.0 + cosTheta))));
}

double ShapeCircular::circleDepthOfArea(double alpha) {
    if (alpha >= 1.0)
        return 1.0;
    if (alpha <= 0.0)
        return 0.0;
    if (alpha <= kSeriesLimitArea) {
        const double theta = std::cbrt(kAreaSeries * alpha);
        return theta * theta / kDepthSeries;
    }
    const double theta = circleAngleOfArea(alpha);
    return (1.0 - std::cos(theta / 2.0)) / 2.0;
}

double ShapeCircular::circleSectionFactorOfArea(double alpha) {
    if (alpha <= 0.0)
        return 0.0;
    if (alpha <= kSeriesLimitArea) {
        const double theta = std::cbrt(kAreaSeries * alpha);
        return std::pow(theta, 13.0 / 3.0) / kSectionFactorSeries;
    }
    const double theta = circleAngleOfArea(alpha);
    return std::pow(theta - std::sin(theta), kFiveThirds) / kTwoPi / std::pow(theta, kTwoThirds);
}

double ShapeCircular::circleAreaOfSectionFactor(double psi) {
    if (psi <= kSeriesLimitSectionFactor) {
        const double theta = std::pow(kSectionFactorSeries * psi, 3.0 / 13.0);
        return theta * theta * theta / kAreaSeries;
    }
    const double theta = circleAngleOfSectionFactor(psi);
    return (theta - std::sin(theta)) / kTwoPi;
}

} // namespace Orvo::Fluvio::Simulation
