#include "routing/Zebev.h"

namespace Orvo::Fluvio::Simulation {

Zebev::Zebev(FluvioSimulationImpl& engine) : SteadyFlow(engine, RouteModelType::ZebevRouting) {}

} // namespace Orvo::Fluvio::Simulation
