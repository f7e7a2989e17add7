/*
 * Hands SteadyFlow the ZebevRouting type and leaves the routing to that base.
 */
#include "routing/Zebev.h"

namespace Orvo::Fluvio::Simulation {

Zebev::Zebev(FluvioSimulationImpl& core) : SteadyFlow(core, RouteModelType::ZebevRouting) {}

} // namespace Orvo::Fluvio::Simulation
