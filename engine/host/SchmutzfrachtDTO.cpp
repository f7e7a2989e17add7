/*
 * Reads one pollutant's share of the engine's mass balance and scales it for the host. Each getter
 * fetches the current totals through Totals(), which also guards against an unbound record or a
 * closed engine, and Mass() applies the common factor.
 */
#include "host/SchmutzfrachtDTO.h"

#include "network/Const.h"
#include "quality/Pollutant.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"

#include <cstddef>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {
// Thousandths of concentration × litres.
constexpr double MASS_FACTOR = Const::LperFT3 * 0.001;
} // namespace

void SchmutzfrachtDTO::Set(Pollutant* pollutant, std::shared_ptr<const EngineLifetime> lifetime) {
    m_Objekt = pollutant;
    m_Lifetime = std::move(lifetime);
}

const RoutingTotals& SchmutzfrachtDTO::Totals() const {
    // Static, because the function returns a reference that must stay valid after it returns.
    static constexpr RoutingTotals kNone{};
    if (!m_Lifetime || !m_Objekt)
        throw FluvioInterface::FluvioInvalidOperationException(
            L"Das Ergebnisobjekt ist an kein Element der Simulation gebunden.");
    // Must precede the lines below: the engine and the pollutant may only be followed while the
    // engine is open.
    m_Lifetime->Check();
    const auto& totals = m_Lifetime->engine->massBalance->qualTotals;
    const auto p = static_cast<std::size_t>(m_Objekt->index);
    // Covers totals that are still empty or too short for this index: with no entries, index 0
    // already yields the zero totals.
    return p < totals.size() ? totals[p] : kNone;
}

double SchmutzfrachtDTO::Mass(double engineMass) {
    return engineMass * MASS_FACTOR;
}

double SchmutzfrachtDTO::Trockenwetterzuflussmasse() const {
    return Mass(Totals().dryWeatherIn);
}

double SchmutzfrachtDTO::Oberflaechenabflussmasse() const {
    return Mass(Totals().surfaceIn);
}

double SchmutzfrachtDTO::ExterneZuflussmasse() const {
    return Mass(Totals().externalIn);
}

double SchmutzfrachtDTO::Ueberstaumasse() const {
    return Mass(Totals().floodedOut);
}

double SchmutzfrachtDTO::Gesamtabflussmasse() const {
    return Mass(Totals().systemOut);
}

double SchmutzfrachtDTO::Reagiert() const {
    return Mass(Totals().lostOut);
}

double SchmutzfrachtDTO::Anfangsmasse() const {
    return Mass(Totals().storedAtStart);
}

double SchmutzfrachtDTO::Restmasse() const {
    return Mass(Totals().storedAtEnd);
}

// A percentage does not depend on the mass unit, so it bypasses Mass().
double SchmutzfrachtDTO::Massenfehler() const {
    return Totals().errorPercent;
}

} // namespace Orvo::Fluvio::Simulation
