#pragma once
// How the dynamic wave classifies the flow of a conduit in a trial: which ends are dry, and whether an end
// runs at critical depth or the whole conduit is supercritical.

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// The numbers are those the result record reports; every class from Subcritical on has both ends wet.
enum class FlowClass : int32_t {
    Dry = 0,
    UpstreamDry = 1,
    DownstreamDry = 2,
    Subcritical = 3,
    Supercritical = 4,
    UpstreamCritical = 5,
    DownstreamCritical = 6
};

} // namespace Orvo::Fluvio::Simulation
