#pragma once
// The flow rates of the current routing step for the host.

#include "host/EngineLifetime.h"

#include <FluvioInterface/IBilanzZeitschrittDTO.h>

#include <memory>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

/// Reads the current-step water rates of the mass balance at the moment of each call, converted to the
/// host's units. Every access throws FluvioInterface::FluvioInvalidOperationException once the engine is
/// closed.
class BilanzZeitschrittDTO final : public FluvioInterface::IBilanzZeitschrittDTO {
public:
    /// @param engine the engine core whose step rates the record shows
    /// @param lifetime the engine core's liveness token
    BilanzZeitschrittDTO(FluvioSimulationImpl& engine, std::shared_ptr<const EngineLifetime> lifetime);

    double Gesamtabflussvolumen() const override;
    double ExternerZufluss() const override;
    double Oberflaechenzuflussvolumen() const override;
    double Trockenwetterzuflussvolumen() const override;
    double InternerAbfluss() const override;
    double AktuelleZeitschrittlaenge() const override;

private:
    const FluvioSimulationImpl& Engine() const;
    // The step record holds rates; the volume factor equals the flow factor in both unit systems.
    double Rate(double internalRate) const;

    FluvioSimulationImpl* m_Impl;
    std::shared_ptr<const EngineLifetime> m_Lifetime;
};

} // namespace Orvo::Fluvio::Simulation
