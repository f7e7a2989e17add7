/*
 * Models a pipe with a sediment bed by shifting depths and areas into the unfilled circle, reading
 * the circle tables there and taking off the sediment's share. yFull and aFull cover just the open
 * part, so wMax, which stays at the pipe diameter, is the length the circle is scaled by.
 */
#include "xsect/ShapeFilledCircular.h"

#include "xsect/tables/ShapeTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kQuarterPi = std::numbers::pi / 4.0;
// A full circle's hydraulic radius is D / 4, the scale of the radius table.
constexpr double kRadiusShare = 0.25;
constexpr double kSmaxFactor = 1.08;
constexpr double kAmaxFactor = 0.9756;
} // namespace

// The initialisers read the base circle before the body overwrites its full values, and pBot needs
// aBot, so the declaration order of the members matters.
ShapeFilledCircular::ShapeFilledCircular(double diameter, double sedimentDepth)
    : ShapeCircular(diameter), yBot(sedimentDepth), aBot(ShapeCircular::GetAofY(sedimentDepth)),
      wBot(diameter * Lookup(sedimentDepth / diameter, ShapeTables::W_Circ)),
      pBot(aBot / (kRadiusShare * diameter * Lookup(sedimentDepth / diameter, ShapeTables::R_Circ))) {
    aFull = kQuarterPi * diameter * diameter - aBot;
    // The wetted perimeter loses the buried arc and gains the sediment surface: a half-filled 4 ft
    // pipe has about 12.57 - 6.28 + 4 = 10.28 ft.
    rFull = aFull / (std::numbers::pi * diameter - pBot + wBot);
    SetFullSectionFactor();
    sMax = kSmaxFactor * sFull;
    yFull = diameter - yBot;
    wMax = diameter;
    aMax = kAmaxFactor * aFull;
}

double ShapeFilledCircular::CircleArea(double y) const {
    if (y <= 0.0)
        return 0.0;
    return kQuarterPi * wMax * wMax * Lookup(y / wMax, ShapeTables::A_Circ);
}

double ShapeFilledCircular::CircleDepth(double a) const {
    const double alpha = a / (kQuarterPi * wMax * wMax);
    if (alpha >= SmallArea)
        return wMax * Lookup(alpha, ShapeTables::Y_Circ);
    return wMax * circleDepthOfArea(alpha);
}

// Below the sediment top there is no water: area and depth are 0 there and the width is the sediment's.
double ShapeFilledCircular::GetAofY(double y) const {
    return y <= 0.0 ? 0.0 : CircleArea(y + yBot) - aBot;
}

// The circle's depth table, read at the sediment area, lies a little below the sediment depth; the water
// depth starts at 0 instead.
double ShapeFilledCircular::GetYofA(double a) const {
    return a <= 0.0 ? 0.0 : std::max(CircleDepth(a + aBot) - yBot, 0.0);
}

double ShapeFilledCircular::GetWofY(double y) const {
    return wMax * Lookup((std::max(y, 0.0) + yBot) / wMax, ShapeTables::W_Circ);
}

double ShapeFilledCircular::GetRofY(double y) const {
    const double a = CircleArea(y + yBot);
    if (a - aBot <= 0.0)
        return 0.0;
    const double r = kRadiusShare * wMax * Lookup((y + yBot) / wMax, ShapeTables::R_Circ);
    // The table gives only the radius, so the circle's perimeter is recovered as area over radius
    // before the sediment is swapped in.
    const double p = a / r;
    return (a - aBot) / (p - pBot + wBot);
}

double ShapeFilledCircular::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    return GetRofY(GetYofA(a));
}

} // namespace Orvo::Fluvio::Simulation
