#pragma once
// Zebev routing: the steady-flow translation under a model number of its own.

#include "routing/SteadyFlow.h"

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

/// Routes exactly like steady flow; only its model type differs, which the quality routing and the mass
/// balance distinguish.
class Zebev : public SteadyFlow {
public:
    /// Creates the model on the engine core with the Zebev model type.
    explicit Zebev(FluvioSimulationImpl& engine);
};

} // namespace Orvo::Fluvio::Simulation
