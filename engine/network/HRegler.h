#pragma once
// Level regulator: a conduit that holds the depth of its downstream node at a setpoint by throttling its
// flow, so that the excess water stays in its upstream node (dynamic wave only).

#include "network/Conduit.h"

#include <limits>

namespace FluvioInterface {
class IHRegler;
}

namespace Orvo::Fluvio::Simulation {

class HRegler : public Conduit {
public:
    /// Marks a level that is not set.
    static constexpr double NOT_SET = std::numeric_limits<double>::infinity();

    /// A conduit in the owner's link and conduit lists, with no setpoint.
    explicit HRegler(ElementContext& owner);

    /// Reads the whole pipe record, then the setpoint and the rate of change, and becomes the level
    /// regulator of its downstream node.
    void Init(const FluvioInterface::IHRegler& record);

    /// Flow the regulator holds back in a trial so that its downstream node ends the step at the active
    /// level; the caller takes it off the conduit's flow, so that it stays in the upstream node.
    /// @param dt routing step [s]
    /// @param depth2 depth the downstream node would reach in the step with the conduit's whole flow [ft]
    /// @param area2 surface area of the downstream node in the step [ft2]
    /// @param flow flow of the conduit from the upstream into the downstream node [ft3/s]
    /// @return the flow to hold back [ft3/s], between 0 and the conduit's flow
    double AdjustLevel(double dt, double depth2, double area2, double flow);

    double levelSetpoint = NOT_SET; ///< setpoint of the downstream node's depth [ft]
    double activeLevel = NOT_SET;   ///< level held at present, following the setpoint at the rate [ft]
    double changeRate = 0.0;        ///< largest change of the active level [ft/s]
};

} // namespace Orvo::Fluvio::Simulation
