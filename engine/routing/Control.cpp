#include "routing/Control.h"

#include "routing/FluvioSimulationImpl.h"

namespace Orvo::Fluvio::Simulation {

Control::Control(FluvioSimulationImpl& owner) : engine(owner) {}

int Control::Evaluate([[maybe_unused]] DateTime now, [[maybe_unused]] double elapsed,
                      [[maybe_unused]] double dt) {
    actionList.clear();
    // Rule elements are not part of the network model yet: the registry's rule list is always empty,
    // so no action can be collected and no target setting changes.
    for ([[maybe_unused]] const Rule* rule : engine.rules) {
    }
    return 0;
}

} // namespace Orvo::Fluvio::Simulation
