/*
 * Reports the water rates of the current routing step from the mass balance's stepTotals, where
 * BilanzDTO reads the cumulative flowTotals. Engine() checks the liveness token first, then the
 * value read goes through Rate() into the host's units. The step length is passed on without
 * conversion.
 */
#include "host/BilanzZeitschrittDTO.h"

#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"
#include "routing/Routing.h"

#include <utility>

namespace Orvo::Fluvio::Simulation {

BilanzZeitschrittDTO::BilanzZeitschrittDTO(FluvioSimulationImpl& engine,
                                           std::shared_ptr<const EngineLifetime> lifetime)
    : m_Impl(&engine), m_Lifetime(std::move(lifetime)) {}

double BilanzZeitschrittDTO::Gesamtabflussvolumen() const {
    return Rate(Engine().massBalance->stepTotals.systemOut);
}

double BilanzZeitschrittDTO::ExternerZufluss() const {
    return Rate(Engine().massBalance->stepTotals.externalIn);
}

double BilanzZeitschrittDTO::Oberflaechenzuflussvolumen() const {
    return Rate(Engine().massBalance->stepTotals.surfaceIn);
}

double BilanzZeitschrittDTO::Trockenwetterzuflussvolumen() const {
    return Rate(Engine().massBalance->stepTotals.dryWeatherIn);
}

double BilanzZeitschrittDTO::InternerAbfluss() const {
    return Rate(Engine().massBalance->stepTotals.floodedOut);
}

double BilanzZeitschrittDTO::AktuelleZeitschrittlaenge() const {
    const FluvioSimulationImpl& engine = Engine();
    // Reads 0 as long as the engine has no routing object.
    return engine.routing ? engine.routing->routingStep : 0.0;
}

const FluvioSimulationImpl& BilanzZeitschrittDTO::Engine() const {
    m_Lifetime->Check();
    return *m_Impl;
}

double BilanzZeitschrittDTO::Rate(double internalRate) const {
    // Goes straight to m_Impl; the token check has already happened in Engine(), which the callers
    // use to obtain the argument.
    return m_Impl->outputUnits->Volume(internalRate);
}

} // namespace Orvo::Fluvio::Simulation
