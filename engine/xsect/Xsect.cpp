#include "xsect/Xsect.h"

#include "network/Const.h"
#include "xsect/EvalQcritical.h"
#include "xsect/EvalSofA.h"
#include "xsect/FindRoot.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kFiveThirds = 5.0 / 3.0;
constexpr double kNearlyEmpty = 1e-30; // relative area below which closed-form slopes are not used
constexpr double kThreeHalves = 1.5;
constexpr double kSmallValue = 1e-6;      // below it a radius, area or section factor counts as none
constexpr double kAreaStep = 0.001;       // relative area step of the central difference
constexpr double kAreaAccuracy = 0.0001;  // accuracy of the area search, share of aFull
constexpr double kWidthClampShare = 0.96; // closed sections report the width at 96 % of the full depth
constexpr int kEnumerationSteps = 25;     // depth steps of the critical-depth enumeration
constexpr double kStartFactor = 1.01;     // start value of the critical-depth search
constexpr double kStartCap = 0.97;        // start value when the first guess reaches the crown
constexpr double kRidderTop = 0.99;       // upper end of the Ridder bracket, share of yFull
constexpr double kRidderAccuracy = 0.001; // accuracy of the Ridder critical depth [ft]
} // namespace

double Xsect::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    // Above its full area a closed section answers the full radius, not one shrunk by the section factor
    // that stops growing there.
    if (!isOpen)
        a = std::min(a, aFull);
    const double s = GetSofA(a);
    if (s < kSmallValue || a < kSmallValue)
        return 0.0;
    return std::pow(s / a, kThreeHalves);
}

double Xsect::GetSofA(double a) const {
    if (a == 0.0)
        return 0.0;
    const double r = GetRofA(a);
    if (r < kSmallValue)
        return 0.0;
    return a * std::pow(r, kTwoThirds);
}

double Xsect::GetAofS(double s) const {
    if (s <= 0.0)
        return 0.0;
    double a1 = 0.0;
    const double a2 = aMax;
    // Between sFull and sMax the larger root lies between the full and the peak area.
    if (sFull <= s && s <= sMax && sFull != sMax)
        a1 = aFull;
    double a = 0.5 * (a1 + a2);
    FindRoot::Newton(a1, a2, a, kAreaAccuracy * aFull, EvalSofA(*this, s));
    return a;
}

double Xsect::GetdSdA(double a) const {
    const double alpha = a / aFull;
    const double alpha1 = std::max(alpha - kAreaStep, 0.0);
    const double alpha2 = alpha + kAreaStep;
    const double a1 = alpha1 * aFull;
    const double a2 = alpha2 * aFull;
    return (GetSofA(a2) - GetSofA(a1)) / (a2 - a1);
}

void Xsect::GetSofAWithSlope(double a, double& s, double& dSdA) const {
    s = GetSofA(a);
    dSdA = GetdSdA(a);
}

void Xsect::GetSofAWithSlopeAndDepth(double a, double& s, double& dSdA, double& y) const {
    GetSofAWithSlope(a, s, dSdA);
    y = GetYofA(a);
}

void Xsect::GetSofAWithSlopeAndDepthOfShare(double alpha, double& s, double& dSdA, double& y) const {
    GetSofAWithSlopeAndDepth(alpha * aFull, s, dSdA, y);
}

void Xsect::GetAofSWithDepth(double s, double& a, double& y) const {
    a = GetAofS(s);
    y = GetYofA(a);
}

void Xsect::GetShareOfSWithDepth(double psi, double& alpha, double& y) const {
    double a = 0.0;
    GetAofSWithDepth(psi * sFull, a, y);
    alpha = a / aFull;
}

double Xsect::GetAofY(double) const {
    return 0.0;
}

double Xsect::GetYofA(double) const {
    return 0.0;
}

double Xsect::GetWofY(double) const {
    return 0.0;
}

double Xsect::GetAoverL(double y) const {
    return y <= 0.0 ? 0.0 : y * wMax / (2.0 * (y + wMax));
}

double Xsect::GetAmax() const {
    return aMax;
}

double Xsect::GetRofY(double y) const {
    return GetRofA(GetAofY(y));
}

double Xsect::Slope() const {
    return 0.0;
}

double Xsect::CalcYcrit(double q, double q2g) {
    double y0 = kStartFactor * std::pow(q2g / yFull, 0.25);
    if (y0 >= yFull)
        y0 = kStartCap * yFull;
    return nearCircular ? CriticalDepthByEnumeration(q, y0) : CriticalDepthByRidder(q, y0);
}

double Xsect::GetWidth(double y) const {
    if (!isOpen && y > kWidthClampShare * yFull)
        y = kWidthClampShare * yFull;
    return GetWofY(y);
}

double Xsect::GetWidth96() const {
    return GetWofY(kWidthClampShare * yFull);
}

double Xsect::GetHydRad(double y) const {
    return GetRofY(std::min(y, yFull));
}

double Xsect::GetArea(double y) const {
    return GetAofY(std::min(y, yFull));
}

double Xsect::GetYcrit(double q) {
    if (q == 0.0)
        return 0.0;
    const double q2g = q * q / Const::GRAVITY;
    return std::min(CalcYcrit(q, q2g), yFull);
}

double Xsect::CriticalFlowResidual(double y) const {
    const double w = GetWofY(y);
    if (w <= 0.0)
        return -targetFlow;
    const double a = GetAofY(y);
    return a * std::sqrt(Const::GRAVITY * a / w) - targetFlow;
}

void Xsect::SetFullSectionFactor() {
    sFull = aFull * std::pow(rFull, kTwoThirds);
}

double Xsect::CrownBlendSofA(double a, double alphaMax) const {
    // The blend ends at the full section: a closed section holds no more than its full area.
    const double alpha = std::min(a / aFull, 1.0);
    return sMax + (sFull - sMax) * (alpha - alphaMax) / (1.0 - alphaMax);
}

double Xsect::CrownBlendSlope(double alphaMax) const {
    return (sFull - sMax) / ((1.0 - alphaMax) * aFull);
}

double Xsect::CrownWallShare(double a, double alphaMax) const {
    const double alpha = a / aFull;
    return alpha > alphaMax ? (alpha - alphaMax) / (1.0 - alphaMax) * wMax : 0.0;
}

double Xsect::ClosedFormSlope(double a, double dPdA) const {
    if (a / aFull <= kNearlyEmpty)
        return Xsect::GetdSdA(a);
    const double r = GetRofA(a);
    return (kFiveThirds - kTwoThirds * dPdA * r) * std::pow(r, kTwoThirds);
}

double Xsect::CriticalDepthByEnumeration(double q, double y0) {
    const double dy = yFull / kEnumerationSteps;
    if (!(dy > 0.0))
        return 0.0;
    // The start index is clamped before the conversion: a depth that is no number or lies outside the
    // section would otherwise give an index far outside the enumeration.
    const double start = y0 / dy;
    const int i1 =
        start >= 0.0 ? static_cast<int>(std::min(start, static_cast<double>(kEnumerationSteps))) : 0;
    targetFlow = 0.0;
    double q0 = CriticalFlowResidual(i1 * dy);
    if (q > q0) {
        for (int i = i1 + 1; i <= kEnumerationSteps; ++i) {
            const double qc = CriticalFlowResidual(i * dy);
            if (q <= qc)
                return ((q - q0) / (qc - q0) + (i - 1)) * dy;
            q0 = qc;
        }
        return yFull;
    }
    for (int i = i1 - 1; i >= 0; --i) {
        const double qc = CriticalFlowResidual(i * dy);
        if (q > qc)
            return ((q - qc) / (q0 - qc) + i) * dy;
        q0 = qc;
    }
    return 0.0;
}

double Xsect::CriticalDepthByRidder(double q, double y0) {
    targetFlow = 0.0;
    double y1 = 0.0;
    double y2 = kRidderTop * yFull;
    if (q > CriticalFlowResidual(y2))
        return yFull;
    const double q0 = CriticalFlowResidual(y0);
    const double q1 = CriticalFlowResidual(0.5 * yFull);
    if (q < q0) {
        y2 = y0;
        if (q > q1)
            y1 = 0.5 * yFull;
    } else {
        y1 = y0;
        if (q < q1)
            y2 = 0.5 * yFull;
    }
    targetFlow = q;
    return FindRoot::Ridder(y1, y2, kRidderAccuracy, EvalQcritical(*this));
}

} // namespace Orvo::Fluvio::Simulation
