#include "xsect/Xsect.h"

#include "network/Const.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/EvalQcritical.h"
#include "xsect/EvalSofA.h"
#include "xsect/FindRoot.h"
#include "xsect/Profile.h"
#include "xsect/ShapeBasketHandle.h"
#include "xsect/ShapeCatenary.h"
#include "xsect/ShapeCircular.h"
#include "xsect/ShapeCustom.h"
#include "xsect/ShapeDrachen.h"
#include "xsect/ShapeDummy.h"
#include "xsect/ShapeEgg.h"
#include "xsect/ShapeEi.h"
#include "xsect/ShapeEllipse.h"
#include "xsect/ShapeFilledCircular.h"
#include "xsect/ShapeForceMain.h"
#include "xsect/ShapeGothic.h"
#include "xsect/ShapeHalbschale.h"
#include "xsect/ShapeHaube.h"
#include "xsect/ShapeHorseshoe.h"
#include "xsect/ShapeKreis.h"
#include "xsect/ShapeMaul.h"
#include "xsect/ShapeModBasket.h"
#include "xsect/ShapeParabel.h"
#include "xsect/ShapeParabolic.h"
#include "xsect/ShapePowerFunc.h"
#include "xsect/ShapeRechteckSohleGeneigt.h"
#include "xsect/ShapeRectRound.h"
#include "xsect/ShapeRectTriang.h"
#include "xsect/ShapeRectangleClosed.h"
#include "xsect/ShapeRectangleOpen.h"
#include "xsect/ShapeSemiCircular.h"
#include "xsect/ShapeSemiElliptical.h"
#include "xsect/ShapeTrapezoidal.h"
#include "xsect/ShapeTriangular.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kFiveThirds = 5.0 / 3.0;
constexpr double kNearlyEmpty = 1e-30; // relative area below which closed-form slopes are not used
constexpr double kThreeHalves = 1.5;
constexpr double kSmallValue = 1e-6;       // below it a radius, area or section factor counts as none
constexpr double kAreaStep = 0.001;        // relative area step of the central difference
constexpr double kAreaAccuracy = 0.0001;   // accuracy of the area search, share of aFull
constexpr double kWidthClampShare = 0.96;  // closed sections report the width at 96 % of the full depth
constexpr int kEnumerationSteps = 25;      // depth steps of the critical-depth enumeration
constexpr double kStartFactor = 1.01;      // start value of the critical-depth search
constexpr double kStartCap = 0.97;         // start value when the first guess reaches the crown
constexpr double kRidderTop = 0.99;        // upper end of the Ridder bracket, share of yFull
constexpr double kRidderAccuracy = 0.001;  // accuracy of the Ridder critical depth [ft]
constexpr double kRoughnessScale = 1000.0; // the force main's second value is a roughness in thousandths
constexpr double kNearCircularLow = 0.5;   // full area relative to the circle of diameter yFull
constexpr double kNearCircularHigh = 2.0;

// Profile type numbers of the factory.
namespace Type {
constexpr int32_t Circular = 1;
constexpr int32_t RectangleClosed = 2;
constexpr int32_t Egg = 3;
constexpr int32_t MaulUSA = 4;
constexpr int32_t Halbschale = 5;
constexpr int32_t KreisGestreckt = 6;
constexpr int32_t KreisUeberhoeht = 7;
constexpr int32_t EiUeberhoeht = 8;
constexpr int32_t EiBreit = 9;
constexpr int32_t EiGedrueckt = 10;
constexpr int32_t Drachen = 11;
constexpr int32_t Maul = 12;
constexpr int32_t MaulUeberhoeht = 13;
constexpr int32_t MaulGedrueckt = 14;
constexpr int32_t MaulGestreckt = 15;
constexpr int32_t MaulGestaucht = 16;
constexpr int32_t Haube = 17;
constexpr int32_t Parabel = 18;
constexpr int32_t RechteckSohleGeneigt2zu1 = 19;
constexpr int32_t RechteckSohleGeneigt1zu1 = 20;
constexpr int32_t RechteckSohleGeneigt1zu2 = 21;
constexpr int32_t RechteckSohleGeneigtHoriz2B2zu1 = 22;
constexpr int32_t RechteckSohleGeneigtHoriz2B1zu1 = 23;
constexpr int32_t RechteckSohleGeneigtHoriz2B1zu2 = 24;
constexpr int32_t RechteckSohleGeneigtHoriz4B2zu1 = 25;
constexpr int32_t RechteckSohleGeneigtHoriz4B1zu1 = 26;
constexpr int32_t RechteckSohleGeneigtHoriz4B1zu2 = 27;
constexpr int32_t ForceMain = 50;
constexpr int32_t FilledCircular = 51;
constexpr int32_t RectangleOpen = 52;
constexpr int32_t Triangular = 53;
constexpr int32_t HorizEllipse = 54;
constexpr int32_t VertEllipse = 55;
constexpr int32_t Parabolic = 57;
constexpr int32_t PowerFunc = 58;
constexpr int32_t RectTriang = 59;
constexpr int32_t RectRound = 60;
constexpr int32_t ModBasket = 61;
constexpr int32_t Horseshoe = 62;
constexpr int32_t Gothic = 63;
constexpr int32_t Catenary = 64;
constexpr int32_t SemiElliptical = 65;
constexpr int32_t BasketHandle = 66;
constexpr int32_t SemiCircular = 67;
constexpr int32_t Custom = 68;
constexpr int32_t CustomOpen = 69;
constexpr int32_t Trapezoidal = 900;
constexpr int32_t CustomIrregular = 901;
} // namespace Type

std::unique_ptr<Xsect> CreateShape(int32_t type, const std::wstring& profileName, double d, double w,
                                   double b, std::optional<double> g3, std::optional<double> g4,
                                   FluvioSimulationImpl& sim) {
    switch (type) {
    case Type::Circular:
        return std::make_unique<ShapeCircular>(d);
    case Type::RectangleClosed:
        return std::make_unique<ShapeRectangleClosed>(d, w);
    case Type::Egg:
        return std::make_unique<ShapeEgg>(d);
    case Type::MaulUSA:
        return std::make_unique<ShapeMaulUSA>(d);
    case Type::Halbschale:
        return std::make_unique<ShapeHalbschale>(d);
    case Type::KreisGestreckt:
        return std::make_unique<ShapeKreisGestreckt>(d);
    case Type::KreisUeberhoeht:
        return std::make_unique<ShapeKreisUeberhoeht>(d);
    case Type::EiUeberhoeht:
        return std::make_unique<ShapeEiUeberhoeht>(d);
    case Type::EiBreit:
        return std::make_unique<ShapeEiBreit>(d);
    case Type::EiGedrueckt:
        return std::make_unique<ShapeEiGedrueckt>(d);
    case Type::Drachen:
        return std::make_unique<ShapeDrachen>(d);
    case Type::Maul:
        return std::make_unique<ShapeMaul>(d);
    case Type::MaulUeberhoeht:
        return std::make_unique<ShapeMaulUeberhoeht>(d);
    case Type::MaulGedrueckt:
        return std::make_unique<ShapeMaulGedrueckt>(d);
    case Type::MaulGestreckt:
        return std::make_unique<ShapeMaulGestreckt>(d);
    case Type::MaulGestaucht:
        return std::make_unique<ShapeMaulGestaucht>(d);
    case Type::Haube:
        return std::make_unique<ShapeHaube>(d);
    case Type::Parabel:
        return std::make_unique<ShapeParabel>(d);
    case Type::RechteckSohleGeneigt2zu1:
        return std::make_unique<ShapeRechteckSohleGeneigt2zu1>(d);
    case Type::RechteckSohleGeneigt1zu1:
        return std::make_unique<ShapeRechteckSohleGeneigt1zu1>(d);
    case Type::RechteckSohleGeneigt1zu2:
        return std::make_unique<ShapeRechteckSohleGeneigt1zu2>(d);
    case Type::RechteckSohleGeneigtHoriz2B2zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz2B2zu1>(d);
    case Type::RechteckSohleGeneigtHoriz2B1zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz2B1zu1>(d);
    case Type::RechteckSohleGeneigtHoriz2B1zu2:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz2B1zu2>(d);
    case Type::RechteckSohleGeneigtHoriz4B2zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz4B2zu1>(d);
    case Type::RechteckSohleGeneigtHoriz4B1zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz4B1zu1>(d);
    case Type::RechteckSohleGeneigtHoriz4B1zu2:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz4B1zu2>(d);
    case Type::ForceMain:
        return std::make_unique<ShapeForceMain>(d, w, static_cast<int32_t>(sim.options.forceMainEquation));
    case Type::FilledCircular:
        return std::make_unique<ShapeFilledCircular>(d, w);
    case Type::RectangleOpen:
        return std::make_unique<ShapeRectangleOpen>(d, w);
    case Type::Triangular:
        return std::make_unique<ShapeTriangular>(d, w);
    case Type::HorizEllipse:
        return std::make_unique<ShapeHorizEllipse>(d, w);
    case Type::VertEllipse:
        return std::make_unique<ShapeVertEllipse>(d, w);
    case Type::Parabolic:
        return std::make_unique<ShapeParabolic>(d, w);
    case Type::PowerFunc:
        return std::make_unique<ShapePowerFunc>(d, w, g3.value());
    case Type::RectTriang:
        return std::make_unique<ShapeRectTriang>(d, w, b);
    case Type::RectRound:
        return std::make_unique<ShapeRectRound>(d, w, b);
    case Type::ModBasket:
        return std::make_unique<ShapeModBasket>(d, w);
    case Type::Horseshoe:
        return std::make_unique<ShapeHorseshoe>(d);
    case Type::Gothic:
        return std::make_unique<ShapeGothic>(d);
    case Type::Catenary:
        return std::make_unique<ShapeCatenary>(d);
    case Type::SemiElliptical:
        return std::make_unique<ShapeSemiElliptical>(d);
    case Type::BasketHandle:
        return std::make_unique<ShapeBasketHandle>(d);
    case Type::SemiCircular:
        return std::make_unique<ShapeSemiCircular>(d);
    case Type::Custom:
    case Type::CustomOpen:
    case Type::CustomIrregular:
        if (const Profile* profile = sim.FindProfile(profileName))
            return std::make_unique<ShapeCustom>(*profile, d);
        return std::make_unique<ShapeCircular>(d);
    case Type::Trapezoidal:
        return std::make_unique<ShapeTrapezoidal>(d, w, g3.value(), g4.value());
    default:
        // 28 to 49, 56 and every value outside the table: a dummy section.
        return std::make_unique<ShapeDummy>();
    }
}
} // namespace

std::unique_ptr<Xsect> Xsect::Create(int32_t type, const std::wstring& profileName, double g1,
                                     std::optional<double> g2, std::optional<double> g3,
                                     std::optional<double> g4, FluvioSimulationImpl& sim) {
    const UnitConverter& units = *sim.inputUnits;
    const double d = units.Length(g1);
    double w = 0.0;
    if (g2)
        w = type == Type::ForceMain ? *g2 * kRoughnessScale : units.Length(*g2);
    const double b = g3 ? units.Length(*g3) : 0.0;
    std::unique_ptr<Xsect> section = CreateShape(type, profileName, d, w, b, g3, g4, sim);
    const double ratio = section->aFull / (std::numbers::pi / 4.0 * section->yFull * section->yFull);
    section->nearCircular = kNearCircularLow <= ratio && ratio <= kNearCircularHigh;
    return section;
}

double Xsect::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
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
    FindRoot::Newton(a1, a2, a, kAreaAccuracy * aFull, std::make_unique<EvalSofA>(*this, s));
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
    return y * wMax / (2.0 * (y + wMax));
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
    return sMax + (sFull - sMax) * (a / aFull - alphaMax) / (1.0 - alphaMax);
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
    const int i1 = static_cast<int>(y0 / dy);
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
    return FindRoot::Ridder(y1, y2, kRidderAccuracy, std::make_unique<EvalQcritical>(*this));
}

} // namespace Orvo::Fluvio::Simulation
