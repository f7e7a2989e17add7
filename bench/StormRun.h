#pragma once
// One timed run of a generated network under the design storm, as the engine benchmarks make it.

#include "NetworkGenerator.h"

#include <FluvioInterface/IFluvioSimulation.h>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Orvo::Fluvio::Bench {

/// What one storm run took.
struct StormRunTimes {
    int64_t steps = 0; ///< routing steps
    double wall = 0.0; ///< wall-clock time of Start() [s]
};

/// Writes the design storm's inflows in every step, counts the heap allocations of every step after the first
/// (which may size what it needs), and runs the simulation with the benchmark's clock running only for
/// Start().
StormRunTimes RunStorm(FluvioInterface::IFluvioSimulation& sim, const GeneratedNetwork& network,
                       benchmark::State& state);

} // namespace Orvo::Fluvio::Bench
