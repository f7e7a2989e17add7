/*
 * Answers geometry queries on a special profile from the profile's own section, independent of any
 * pipe that uses it. Each query passes through Section() and Object(), which check the binding and
 * the engine's lifetime before the profile is touched.
 */
#include "host/SonderprofilDTO.h"

#include "network/UnitConverter.h"
#include "xsect/Profile.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/Exceptions.h>

#include <utility>

namespace Orvo::Fluvio::Simulation {

void SonderprofilDTO::Set(Profile* profile, std::shared_ptr<const EngineLifetime> lifetime) {
    m_Objekt = profile;
    m_Lifetime = std::move(lifetime);
}

const Profile& SonderprofilDTO::Object() const {
    // Tested first, because the lifetime check below is itself called through this pointer.
    if (!m_Lifetime || !m_Objekt)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Das Ergebnisobjekt ist an kein Element der Simulation gebunden.");
    m_Lifetime->Check();
    return *m_Objekt;
}

const Xsect* SonderprofilDTO::Section() const {
    return Object().xsect.get();
}

// Looked up through the profile's context on each call, so the record keeps no converter of its
// own.
const UnitConverter& SonderprofilDTO::Out() const {
    return *Object().Context().outputUnits;
}

const UnitConverter& SonderprofilDTO::In() const {
    return *Object().Context().inputUnits;
}

// Without a section the answer is 0 and the depth is not even converted.
double SonderprofilDTO::GetWidth(double depth) const {
    const Xsect* x = Section();
    return x ? Out().Length(x->GetWidth(In().Length(depth))) : 0.0;
}

double SonderprofilDTO::GetArea(double depth) const {
    const Xsect* x = Section();
    return x ? Out().Area(x->GetArea(In().Length(depth))) : 0.0;
}

// The hydraulic radius is area over wetted perimeter, hence a length.
double SonderprofilDTO::GetHydRad(double depth) const {
    const Xsect* x = Section();
    return x ? Out().Length(x->GetHydRad(In().Length(depth))) : 0.0;
}

double SonderprofilDTO::GetwMax() const {
    const Xsect* x = Section();
    return x ? Out().Length(x->wMax) : 0.0;
}

double SonderprofilDTO::GetyFull() const {
    const Xsect* x = Section();
    return x ? Out().Length(x->yFull) : 0.0;
}

double SonderprofilDTO::GetaMax() const {
    const Xsect* x = Section();
    return x ? Out().Area(x->GetAmax()) : 0.0;
}

} // namespace Orvo::Fluvio::Simulation
