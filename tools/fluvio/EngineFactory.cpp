/*
 * Default-constructs a new engine simulation per call and hands the caller sole ownership through
 * the interface.
 */
#include "EngineFactory.h"

#include <Fluvio/FluvioSimulation.h>

namespace Orvo::Fluvio::Host {

std::unique_ptr<FluvioInterface::IFluvioSimulation> EngineFactory::Create() {
    return std::make_unique<Orvo::Fluvio::Simulation::FluvioSimulation>();
}

} // namespace Orvo::Fluvio::Host
