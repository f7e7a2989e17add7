#pragma once
// Level regulator: a conduit that holds the depth of its downstream node at a setpoint by sending the
// excess water back into its upstream node (dynamic wave only).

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

    /// Holds the downstream depth at the end of a step at the active level by returning the excess upstream.
    /// @param dt routing step [s]
    /// @param depth1 depth of the upstream node [ft], raised by the returned water
    /// @param depth2 depth of the downstream node [ft]
    /// @param area1 surface area of the upstream node in the step [ft2]
    /// @param area2 surface area of the downstream node in the step [ft2]
    /// @param flow flow of the conduit from the upstream into the downstream node [ft3/s], lowered by the
    /// return
    void AdjustLevel(double dt, double& depth1, double& depth2, double area1, double area2, double& flow);

    double levelSetpoint = NOT_SET; ///< setpoint of the downstream node's depth [ft]
    double activeLevel = NOT_SET;   ///< level held at present, following the setpoint at the rate [ft]
    double changeRate = 0.0;        ///< largest change of the active level [ft/s]
};

} // namespace Orvo::Fluvio::Simulation
