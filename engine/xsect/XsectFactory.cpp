/*
 * Turns a profile type and up to four host values into a finished cross section. Create converts
 * the lengths first, CreateShape then picks the class that matches the type, and Create finally
 * weighs the finished section against a circle to set nearCircular. That order matters: the shapes
 * expect converted lengths, and the comparison reads full-flow values that exist only once a shape
 * has been built. The two functions share no state beyond their arguments, and the caller owns the
 * section returned.
 */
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

#include <FluvioInterface/EProfiltyp.h>

#include <numbers>

// The factory of Xsect lives apart from the geometry so that the sections can be used without the engine
// core.

namespace Orvo::Fluvio::Simulation {

namespace {
using FluvioInterface::EProfiltyp;

// Applied instead of the length conversion: a g2 of 0.25 reaches the force main as 250, whatever
// the host's length unit.
constexpr double kRoughnessScale = 1000.0; // the force main's second value is a roughness in thousandths
// Both bounds are inclusive. A full area of yFull^2 gives 4 / pi, about 1.27, and counts as near
// circular; one of 2 yFull^2 gives about 2.55 and does not.
constexpr double kNearCircularLow = 0.5;   // full area relative to the circle of diameter yFull
constexpr double kNearCircularHigh = 2.0;

// Expects d, w and b already converted, while g3 and g4 are still the host's own values. The third
// value therefore arrives twice: b serves the shapes that take it as a length, g3 those that take
// it raw. Passing the wrong one compiles without complaint and shows up only when host and engine
// units differ.
std::unique_ptr<Xsect> CreateShape(EProfiltyp type, const std::wstring& profileName, double d, double w,
                                   double b, std::optional<double> g3, std::optional<double> g4,
                                   const ElementContext& context) {
    // A case that passes d alone ignores the other geometry values, even if the host has set them;
    // such a shape gets all its proportions from its class.
    switch (type) {
    case EProfiltyp::Kreis:
        return std::make_unique<ShapeCircular>(d);
    case EProfiltyp::Rechteck:
        return std::make_unique<ShapeRectangleClosed>(d, w);
    case EProfiltyp::Ei:
        return std::make_unique<ShapeEgg>(d);
    case EProfiltyp::MaulUSA:
        return std::make_unique<ShapeMaulUSA>(d);
    case EProfiltyp::Halbschale:
        return std::make_unique<ShapeHalbschale>(d);
    case EProfiltyp::KreisGestreckt:
        return std::make_unique<ShapeKreisGestreckt>(d);
    case EProfiltyp::KreisUeberhoeht:
        return std::make_unique<ShapeKreisUeberhoeht>(d);
    case EProfiltyp::EiUeberhoeht:
        return std::make_unique<ShapeEiUeberhoeht>(d);
    case EProfiltyp::EiBreit:
        return std::make_unique<ShapeEiBreit>(d);
    case EProfiltyp::EiGedrueckt:
        return std::make_unique<ShapeEiGedrueckt>(d);
    case EProfiltyp::Drachen:
        return std::make_unique<ShapeDrachen>(d);
    case EProfiltyp::Maul:
        return std::make_unique<ShapeMaul>(d);
    case EProfiltyp::MaulUeberhoeht:
        return std::make_unique<ShapeMaulUeberhoeht>(d);
    case EProfiltyp::MaulGedrueckt:
        return std::make_unique<ShapeMaulGedrueckt>(d);
    case EProfiltyp::MaulGestreckt:
        return std::make_unique<ShapeMaulGestreckt>(d);
    case EProfiltyp::MaulGestaucht:
        return std::make_unique<ShapeMaulGestaucht>(d);
    case EProfiltyp::Haube:
        return std::make_unique<ShapeHaube>(d);
    case EProfiltyp::Parabel:
        return std::make_unique<ShapeParabel>(d);
    case EProfiltyp::RechteckSohleGeneigt2zu1:
        return std::make_unique<ShapeRechteckSohleGeneigt2zu1>(d);
    case EProfiltyp::RechteckSohleGeneigt1zu1:
        return std::make_unique<ShapeRechteckSohleGeneigt1zu1>(d);
    case EProfiltyp::RechteckSohleGeneigt1zu2:
        return std::make_unique<ShapeRechteckSohleGeneigt1zu2>(d);
    case EProfiltyp::RechteckSohleGeneigtHoriz2B2zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz2B2zu1>(d);
    case EProfiltyp::RechteckSohleGeneigtHoriz2B1zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz2B1zu1>(d);
    case EProfiltyp::RechteckSohleGeneigtHoriz2B1zu2:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz2B1zu2>(d);
    case EProfiltyp::RechteckSohleGeneigtHoriz4B2zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz4B2zu1>(d);
    case EProfiltyp::RechteckSohleGeneigtHoriz4B1zu1:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz4B1zu1>(d);
    case EProfiltyp::RechteckSohleGeneigtHoriz4B1zu2:
        return std::make_unique<ShapeRechteckSohleGeneigtHoriz4B1zu2>(d);
    case EProfiltyp::Druckleitung:
        // In this case w holds the scaled roughness, not a width. It is the one shape here that
        // also needs an engine option.
        return std::make_unique<ShapeForceMain>(d, w, context.Options().forceMainEquation);
    case EProfiltyp::KreisTeilverfuellt:
        return std::make_unique<ShapeFilledCircular>(d, w);
    case EProfiltyp::RechteckOffen:
        return std::make_unique<ShapeRectangleOpen>(d, w);
    case EProfiltyp::Dreieck:
        return std::make_unique<ShapeTriangular>(d, w);
    case EProfiltyp::EllipseHorizontal:
        return std::make_unique<ShapeHorizEllipse>(d, w);
    case EProfiltyp::EllipseVertikal:
        return std::make_unique<ShapeVertEllipse>(d, w);
    case EProfiltyp::Parabolisch:
        return std::make_unique<ShapeParabolic>(d, w);
    case EProfiltyp::Potenzfunktion:
        // The raw third value is mandatory: value() throws std::bad_optional_access when the host
        // left it out, so no section is built with a made-up number.
        return std::make_unique<ShapePowerFunc>(d, w, g3.value());
    case EProfiltyp::RechteckDreieckSohle:
        // Uses b, so a missing third value arrives as 0 here and raises no exception, unlike in
        // the power function.
        return std::make_unique<ShapeRectTriang>(d, w, b);
    case EProfiltyp::RechteckRundeSohle:
        return std::make_unique<ShapeRectRound>(d, w, b);
    case EProfiltyp::KorbbogenModifiziert:
        return std::make_unique<ShapeModBasket>(d, w);
    case EProfiltyp::Hufeisen:
        return std::make_unique<ShapeHorseshoe>(d);
    case EProfiltyp::Gotisch:
        return std::make_unique<ShapeGothic>(d);
    case EProfiltyp::Kettenlinie:
        return std::make_unique<ShapeCatenary>(d);
    case EProfiltyp::HalbElliptisch:
        return std::make_unique<ShapeSemiElliptical>(d);
    case EProfiltyp::Korbbogen:
        return std::make_unique<ShapeBasketHandle>(d);
    case EProfiltyp::Halbkreis:
        return std::make_unique<ShapeSemiCircular>(d);
    case EProfiltyp::Sonderprofil:
    case EProfiltyp::Sonderprofil69:
    case EProfiltyp::Sonderprofil901:
        // The three special types share one lookup by name; the type itself makes no difference to
        // the result. The height d is passed beside the profile, so one profile can serve barrels
        // of different size.
        if (const Profile* profile = context.FindProfile(profileName))
            return std::make_unique<ShapeCustom>(*profile, d);
        // An unknown profile name is no error: the barrel becomes a circle of diameter d.
        return std::make_unique<ShapeCircular>(d);
    case EProfiltyp::Trapez:
        // Needs both raw values, and a missing one throws as in the power function. They must not
        // go through the length conversion.
        return std::make_unique<ShapeTrapezoidal>(d, w, g3.value(), g4.value());
    // An enumerator added without its own case also lands here, with no error to point it out.
    default:
        // 28 to 49, 56 and every value outside the table: a dummy section.
        return std::make_unique<ShapeDummy>();
    }
}
} // namespace

// Missing values are treated in two ways: g2 and the converted g3 fall back to 0, whereas shapes
// that read g3 or g4 raw throw. The exception passes through to the caller, who then receives no
// section.
std::unique_ptr<Xsect> Xsect::Create(EProfiltyp type, const std::wstring& profileName, double g1,
                                     std::optional<double> g2, std::optional<double> g3,
                                     std::optional<double> g4, const ElementContext& context) {
    // The context must already hold its input converter, even for types that end as a dummy,
    // because it is dereferenced before the type is looked at.
    const UnitConverter& units = *context.inputUnits;
    const double d = units.Length(g1);
    double w = 0.0;
    // The type decides what g2 means, so it has to be tested before converting: a roughness run
    // through Length would change with the host's unit system.
    if (g2)
        w = type == EProfiltyp::Druckleitung ? *g2 * kRoughnessScale : units.Length(*g2);
    const double b = g3 ? units.Length(*g3) : 0.0;
    std::unique_ptr<Xsect> section = CreateShape(type, profileName, d, w, b, g3, g4, context);
    // Full area over the area of a circle of diameter yFull; a circular section gives 1. If a
    // shape leaves both values at 0, the quotient is NaN, both comparisons below fail and
    // nearCircular becomes false.
    const double ratio = section->aFull / (std::numbers::pi / 4.0 * section->yFull * section->yFull);
    // Set here for every shape alike, replacing whatever a constructor may have put there.
    section->nearCircular = kNearCircularLow <= ratio && ratio <= kNearCircularHigh;
    return section;
}

} // namespace Orvo::Fluvio::Simulation
