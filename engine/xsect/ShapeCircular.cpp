#include "xsect/ShapeCircular.h"

#include "xsect/tables/ShapeTables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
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
// The nearly empty circle as polynomials in w = u^2 of a series variable u, fitted to the exact geometry
// over the whole range below the tables (relative error below 1e-17 before rounding).
// From a section factor: u = (kSectionFactorScale psi)^(3/13), the wetted arc's angle to first order;
// alpha = u^3 A(w), y / D = w Y(w).
constexpr double kSectionFactorScale = 124.47972465378379; // 2 pi 6^(5/3)
constexpr double kSectionFactorExponent = 3.0 / 13.0;
constexpr std::array<double, 11> kAreaOfSectionFactor = {
    0.026525823848649224,   0.00020404479883575805, 8.87557504108847e-06,  5.396413488569476e-07,
    3.8041593807822426e-08, 2.9161624389003698e-09, 2.360528906954614e-10, 1.9720998070273098e-11,
    1.8086551209267663e-12, 1.0143370463236271e-13, 2.7490073747708724e-14};
constexpr std::array<double, 11> kDepthOfSectionFactor = {0.0625,
                                                          0.0011017628205127906,
                                                          5.223559159946985e-05,
                                                          3.23898796108779e-06,
                                                          2.2889138529404603e-07,
                                                          1.7487484187968676e-08,
                                                          1.4078331447027695e-09,
                                                          1.1691679970932843e-10,
                                                          1.0643585440056464e-11,
                                                          5.980276344718849e-13,
                                                          1.5943531033798855e-13};
// From an area: x = (12 pi alpha)^(1/3), w = x^2; psi = alpha x^(4/3) S(w),
// dS/dA = rFull^(2/3) x^(4/3) P(w), y / D = w Y(w).
constexpr double kArcAreaSeries = 12.0 * std::numbers::pi;
constexpr std::array<double, 11> kSectionFactorOfArea = {
    0.3028534321386899,      -0.003365038134874324,   -9.74792793041762e-05,   -4.698392454299107e-06,
    -2.7339671857423985e-07, -1.7572862175292933e-08, -1.2015329768771077e-09, -8.54457081710956e-11,
    -6.483226891176298e-12,  -3.7295738310923364e-13, -6.528432828605197e-14};
constexpr std::array<double, 11> kSlopeOfArea = {
    0.43745495753366326,    -0.00710396939584573,   -0.0002707757758467095,  -1.6183351768244197e-05,
    -1.123964387761337e-06, -8.395892457095481e-08, -6.5422445571894214e-09, -5.215248464909208e-10,
    -4.438294407789895e-11, -2.60959790876987e-12,  -5.562784053498087e-13};
constexpr std::array<double, 11> kDepthOfArea = {0.0625,
                                                 0.0007812499999999971,
                                                 3.069196428580312e-05,
                                                 1.5946645574822716e-06,
                                                 9.477561337912765e-08,
                                                 6.101709460069171e-09,
                                                 4.143677263067198e-10,
                                                 2.9157000627603876e-11,
                                                 2.1813365227782834e-12,
                                                 1.2508934410412632e-13,
                                                 2.1231150165477556e-14};

// u^N by repeated squaring, unrolled at compile time.
template <unsigned N> double Power(double u) {
    if constexpr (N == 1)
        return u;
    else if constexpr (N % 2 == 0)
        return Power<N / 2>(u * u);
    else
        return u * Power<N - 1>(u);
}

// N-th root of a positive normal number to about 1e-10 over the few decades the nearly empty circle uses:
// a seed from the exponent bits (relative error 3.3e-2, the constant centred on that range) and two Halley
// steps (some 2e-4, 1e-10). The callers settle the last bits on the power they need.
template <unsigned N> double RoughRoot(double m, std::uint64_t exponentShare) {
    double u = std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) / N + exponentShare);
    for (int step = 0; step < 2; ++step) {
        const double power = Power<N>(u);
        u *= ((N - 1) * power + (N + 1) * m) / ((N + 1) * power + (N - 1) * m);
    }
    return u;
}

// Settles a root r of r^N = target known to some 1e-8: with q = target / r^N the root is r q^(1/N), whose
// series to second order in q - 1 leaves some 1e-24, and the correction added to r rounds far below an ulp.
template <unsigned N> double SettleRoot(double r, double target) {
    constexpr double kFirst = 1.0 / N;
    constexpr double kSecond = (N - 1.0) / (2.0 * N);
    const double e = target / Power<N>(r) - 1.0;
    return r + r * (e * kFirst * (1.0 - kSecond * e));
}

template <std::size_t N> double Horner(const std::array<double, N>& c, double w) {
    double r = c[N - 1];
    for (std::size_t k = N - 1; k-- > 0;)
        r = r * w + c[k];
    return r;
}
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
    if (s <= 0.0 || psi <= kSeriesLimitSectionFactor) {
        a = GetAofS(s);
        y = GetYofA(a);
        return;
    }
    double alpha = 0.0;
    ShapeCircular::GetShareOfSWithDepth(psi, alpha, y);
    a = aFull * alpha;
}

void ShapeCircular::GetShareOfSWithDepth(double psi, double& alpha, double& y) const {
    if (!(psi > kSeriesLimitSectionFactor)) {
        // the series and an empty section: what the separate functions answer
        double a = 0.0;
        GetAofSWithDepth(psi * sFull, a, y);
        alpha = a / aFull;
        return;
    }
    if (psi > SmallSectionFactor) {
        // The tables answer both, without the virtual calls of the separate functions.
        alpha = psi >= 1.0 ? 1.0 : InvLookup(psi, sTable);
        y = alpha >= SmallArea ? yFull * Lookup(alpha, yTable) : yFull * circleDepthOfArea(alpha);
        return;
    }
    double depth = 0.0;
    circleAreaAndDepthOfSectionFactor(psi, alpha, depth);
    // The top of this range reaches just past the small areas, where the depth is the table's.
    y = alpha < SmallArea ? yFull * depth : GetYofA(aFull * alpha);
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
    SofAWithSlopeAndDepth(a / aFull, a, s, dSdA, y);
}

void ShapeCircular::GetSofAWithSlopeAndDepthOfShare(double alpha, double& s, double& dSdA, double& y) const {
    const std::size_t n = sTable.size();
    if (alpha >= SmallArea && n == yTable.size() && n > 2) {
        // Position and interpolation by products with the count of intervals, a whole number, where the
        // separate functions divide by the interval's width, which is not: the same to rounding, without
        // a division on the way from the area to the section factor. The first intervals, bent by a
        // quadratic term, interpolate as the tables do.
        const double intervals = static_cast<double>(n - 1);
        const double position = alpha * intervals;
        const std::size_t k = position >= intervals - 1.0 ? n - 2 : static_cast<std::size_t>(position);
        dSdA = (sTable[k + 1] - sTable[k]) * (intervals * sFull / aFull);
        if (position >= intervals) {
            s = sFull * sTable[n - 1];
            y = yFull * yTable[n - 1];
            return;
        }
        if (k >= QUADRATIC_INTERVALS) {
            const double within = position - static_cast<double>(k);
            s = sFull * (sTable[k] + within * (sTable[k + 1] - sTable[k]));
            y = yFull * (yTable[k] + within * (yTable[k + 1] - yTable[k]));
            return;
        }
    }
    SofAWithSlopeAndDepth(alpha, alpha * aFull, s, dSdA, y);
}

void ShapeCircular::SofAWithSlopeAndDepth(double alpha, double a, double& s, double& dSdA, double& y) const {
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
    double psi = 0.0;
    double slope = 0.0;
    double depth = 0.0;
    circleSectionFactorOfAreaWithSlopeAndDepth(alpha, psi, slope, depth);
    s = sFull * psi;
    dSdA = rFullPower * slope;
    y = yFull * depth;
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

void ShapeCircular::circleAreaAndDepthOfSectionFactor(double psi, double& alpha, double& y) {
    const double u = std::pow(kSectionFactorScale * psi, kSectionFactorExponent);
    const double w = u * u;
    alpha = u * w * Horner(kAreaOfSectionFactor, w);
    y = w * Horner(kDepthOfSectionFactor, w);
}

void ShapeCircular::circleSectionFactorOfAreaWithSlopeAndDepth(double alpha, double& psi, double& slope,
                                                               double& y) {
    // x = m^(1/3) and x^(4/3) = m^(4/9) from one ninth root u of m, each settled on its own power of m,
    // so that the two last steps do not wait for each other
    constexpr std::uint64_t kExponentShare = 0x38D4B55555555550ULL;
    const double m = kArcAreaSeries * alpha;
    const double u = RoughRoot<9>(m, kExponentShare);
    const double m2 = m * m;
    const double x = SettleRoot<3>(u * u * u, m);
    const double w = x * x;
    const double power = SettleRoot<9>(u * u * u * u, m2 * m2);
    psi = alpha * power * Horner(kSectionFactorOfArea, w);
    slope = power * Horner(kSlopeOfArea, w);
    y = w * Horner(kDepthOfArea, w);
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
