#pragma once
// Creates the engine through the public facade.

#include <FluvioInterface/IFluvioSimulation.h>

#include <memory>

namespace Orvo::Fluvio::Host {

/// The facade of a new engine instance.
class EngineFactory {
public:
    static std::unique_ptr<FluvioInterface::IFluvioSimulation> Create();
};

} // namespace Orvo::Fluvio::Host
