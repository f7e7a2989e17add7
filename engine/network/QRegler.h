#pragma once
// Flow regulator: a conduit whose flow the dynamic wave keeps between a largest reverse flow and a setpoint.

#include "network/Conduit.h"

#include <limits>

namespace FluvioInterface {
class IQRegler;
}

namespace Orvo::Fluvio::Simulation {

class QRegler : public Conduit {
public:
    /// Marks a bound that the host did not set.
    static constexpr double NOT_SET = std::numeric_limits<double>::infinity();

    /// A conduit in the owner's link and conduit lists, with no bound set.
    explicit QRegler(ElementContext& owner);

    /// Reads the whole pipe record, then the reverse bound, the setpoint and the rate of change.
    void Init(const FluvioInterface::IQRegler& record);

    /// The regulated flow per barrel [ft3/s] for the unregulated flow per barrel q of the current trial.
    /// @param q flow per barrel after the flow limit and the flap gate [ft3/s]
    /// @param dt routing step [s]
    double ModifyFlow(double q, double dt) const;

    double flowSetpoint = NOT_SET; ///< upper bound of the flow per barrel [ft3/s]
    double minFlow = NOT_SET;      ///< lower bound of the flow per barrel, never positive [ft3/s]
    double changeRate = 0.0;       ///< largest change of the flow while a bound is approached [ft3/s2]
};

} // namespace Orvo::Fluvio::Simulation
