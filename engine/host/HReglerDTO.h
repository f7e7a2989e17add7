#pragma once
// Live result record of a level regulator.

#include "host/RohrDTO.h"

#include <FluvioInterface/IHReglerDTO.h>

namespace Orvo::Fluvio::Simulation {

class HRegler;

/// The pipe record of a level regulator whose Status is the level setpoint, a depth above its downstream
/// node's invert.
class HReglerDTO : public RohrDTO, public FluvioInterface::IHReglerDTO {
public:
    /// The level setpoint [host length unit]; infinity while none is set.
    double Status() const override;
    /// Sets the level setpoint [host length unit], used from the next depth computation on.
    void Status(double value) override;

private:
    HRegler& Regler() const;
};

} // namespace Orvo::Fluvio::Simulation
