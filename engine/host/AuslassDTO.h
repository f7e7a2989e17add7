#pragma once
// Live result record of an outfall.

#include "host/NodeDTO.h"

#include <FluvioInterface/IAuslassDTO.h>

namespace Orvo::Fluvio::Simulation {

class Outfall;

/// The node record of an outfall: its volume and largest flow are those that left the network here.
class AuslassDTO final : public NodeDTO, public FluvioInterface::IAuslassDTO {
public:
    using NodeDTO::UeberstauVolumen;

    /// Volume that left the network through the outfall.
    double UeberstauVolumen() const override;
    /// Largest discharging outfall inflow.
    double MaximalerDurchfluss() const override;
    double FrachtMaxGet(int32_t pollutant) const override;
    double FrachtSummeGet(int32_t pollutant) const override;
    FluvioInterface::CalendarTime ZeitpunktMaximalerDurchfluss() const override;

private:
    const Outfall& Auslass() const;
};

} // namespace Orvo::Fluvio::Simulation
