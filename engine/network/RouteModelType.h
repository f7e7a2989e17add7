#pragma once
// Kind of a routing model; the numbers are the model numbers that the engine core accepts.

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

enum class RouteModelType : int32_t {
    NoRouting = 0,
    SteadyFlowRouting = 1,
    KinematicWaveRouting = 2,
    DynamicWaveRouting = 4,
    ZebevRouting = 5,
};

} // namespace Orvo::Fluvio::Simulation
