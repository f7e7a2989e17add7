#pragma once
// The rule controller: evaluates every rule once per routing step and writes target settings.

#include "network/DateTime.h"

#include <vector>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;
class RuleAction;

class Control {
public:
    /// A controller of the engine core's rules.
    explicit Control(FluvioSimulationImpl& engine);

    /// Evaluates every rule in registration order and applies the surviving actions; returns the number of
    /// links whose target setting changed.
    /// @param now start of the routing step [day count]
    /// @param elapsed time since the start of the run [days]
    /// @param dt routing step [days]
    int Evaluate(DateTime now, double elapsed, double dt);

    std::vector<RuleAction*> actionList; ///< actions that survived the current step

private:
    FluvioSimulationImpl& engine;
};

} // namespace Orvo::Fluvio::Simulation
