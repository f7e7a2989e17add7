#pragma once
// Live result record of a flow regulator.

#include "host/RohrDTO.h"

#include <FluvioInterface/IQReglerDTO.h>

namespace Orvo::Fluvio::Simulation {

class QRegler;

/// The pipe record of a flow regulator whose Status is the flow setpoint per barrel.
class QReglerDTO : public RohrDTO, public FluvioInterface::IQReglerDTO {
public:
    /// The flow setpoint [host flow unit]; infinity while none is set.
    double Status() const override;
    /// Sets the flow setpoint [host flow unit], used from the next flow computation on.
    void Status(double value) override;

private:
    QRegler& Regler() const;
};

} // namespace Orvo::Fluvio::Simulation
