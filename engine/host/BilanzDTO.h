#pragma once
// The run's volume balance and step statistics for the host.

#include "host/EngineLifetime.h"

#include <FluvioInterface/IBilanzDTO.h>

#include <cstdint>
#include <memory>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

/// Reads the cumulative water totals of the mass balance and the step statistics of the engine core at
/// the moment of each call, converted to the host's units. Every access throws
/// FluvioInterface::FluvioInvalidOperationException once the engine is closed.
class BilanzDTO final : public FluvioInterface::IBilanzDTO {
public:
    /// @param engine the engine core whose balance the record shows
    /// @param lifetime the engine core's liveness token
    BilanzDTO(FluvioSimulationImpl& engine, std::shared_ptr<const EngineLifetime> lifetime);

    double AnfangsvolumenSystem() const override;
    double Gesamtabflussvolumen() const override;
    double ExternerZufluss() const override;
    double Oberflaechenzuflussvolumen() const override;
    double Trockenwetterzuflussvolumen() const override;
    double Restvolumen() const override;
    double Volumenfehler() const override;
    double InternerAbfluss() const override;
    double MinimalerZeitschritt() const override;
    double MaximalerZeitschritt() const override;
    double DurchschnittlicherZeitschritt() const override;
    double DurchschnittIterationen() const override;
    int64_t AnzahlZeitschritte() const override;
    int64_t AnzahlTrockenwetterZeitschritte() const override;
    double AktuelleZeitschrittlaenge() const override;

    /// Rounds to two decimals, a tie going to the even last digit.
    static double RoundToHundredths(double value);

private:
    const FluvioSimulationImpl& Engine() const;
    double Volume(double internalVolume) const;
    // Number of steps the averages divide by: the step counter less one, never below 0.
    int64_t CountedSteps() const;

    FluvioSimulationImpl* m_Impl;
    std::shared_ptr<const EngineLifetime> m_Lifetime;
};

} // namespace Orvo::Fluvio::Simulation
