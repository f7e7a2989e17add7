#include "xsect/Xsect.h"

#include "network/ElementContext.h"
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

#include <numbers>

// The factory of Xsect lives apart from the geometry so that the sections can be used without the engine
// core.

namespace Orvo::Fluvio::Simulation {

namespace {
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
                                   const ElementContext& context) {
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
        return std::make_unique<ShapeForceMain>(d, w, context.Options().forceMainEquation);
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
        if (const Profile* profile = context.FindProfile(profileName))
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
                                     std::optional<double> g4, const ElementContext& context) {
    const UnitConverter& units = *context.inputUnits;
    const double d = units.Length(g1);
    double w = 0.0;
    if (g2)
        w = type == Type::ForceMain ? *g2 * kRoughnessScale : units.Length(*g2);
    const double b = g3 ? units.Length(*g3) : 0.0;
    std::unique_ptr<Xsect> section = CreateShape(type, profileName, d, w, b, g3, g4, context);
    const double ratio = section->aFull / (std::numbers::pi / 4.0 * section->yFull * section->yFull);
    section->nearCircular = kNearCircularLow <= ratio && ratio <= kNearCircularHigh;
    return section;
}

} // namespace Orvo::Fluvio::Simulation
