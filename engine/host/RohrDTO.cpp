/*
 * Presents a conduit's full-flow values, section dimensions and slope to the host, reading the
 * bound object on each call and caching nothing.
 */
#include "host/RohrDTO.h"

#include "network/Conduit.h"
#include "network/UnitConverter.h"
#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double PERCENT = 100.0;
} // namespace

Conduit& RohrDTO::Rohr() const {
    return static_cast<Conduit&>(Object());
}

double RohrDTO::DurchflussVollfuellung() const {
    return Out().Flow(Rohr().qFull);
}

// A velocity is a length per second, so the length conversion is enough.
double RohrDTO::GeschwindigkeitVollfuellung() const {
    return Out().Length(Rohr().vFull);
}

double RohrDTO::FlaecheVollfuellung() const {
    return Out().Area(Rohr().xsect->aFull);
}

double RohrDTO::HoeheVollfuellung() const {
    return Out().Length(Rohr().xsect->yFull);
}

double RohrDTO::MaximaleBreite() const {
    return Out().Length(Rohr().xsect->wMax);
}

double RohrDTO::HydraulischerRadius() const {
    return Out().Length(Rohr().xsect->rFull);
}

// A slope of 0.005 is reported as 0.5 percent.
double RohrDTO::Gefaelle() const {
    return Rohr().slope * PERCENT;
}

double RohrDTO::LaengeSimulation() const {
    return Out().Length(Rohr().modLength);
}

// The area is converted to engine units before the section looks up the depth, and that depth is
// converted back.
double RohrDTO::GetHoeheTeilfuellung(double area) const {
    const Conduit& conduit = Rohr();
    return Out().Length(conduit.xsect->GetYofA(In().Area(area)));
}

// Height and width are handed on as they come, without a conversion here.
void RohrDTO::SetGeometrie(FluvioInterface::EProfiltyp profiltyp, double hoehe, double breite) {
    static_cast<Conduit&>(WrittenObject()).SetGeometrie(profiltyp, hoehe, breite);
}

} // namespace Orvo::Fluvio::Simulation
