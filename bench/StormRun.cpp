/*
 * Hooks two handlers into the simulation, one feeding storm inflows and one counting steps, then
 * runs Start() between two clock readings and returns step count and wall time.
 */
#include "StormRun.h"

#include "AllocationCounter.h"

#include <FluvioInterface/ITimeStepEventArgs.h>

#include <chrono>

namespace Orvo::Fluvio::Bench {

StormRunTimes RunStorm(FluvioInterface::IFluvioSimulation& sim, const GeneratedNetwork& network,
                       benchmark::State& state) {
    const auto start = BenchStartTime();
    sim.GetInflowEvent() += [&network, start](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = std::chrono::duration<double>(e.Zeit() - start).count();
        WriteStormInflows(network, t);
        e.DatenGesetzt(true);
    };
    StormRunTimes times;
    sim.TimeStepEvent() += [&times](FluvioInterface::ITimeStepEventArgs&) {
        // Counting begins at the first step's event, so a run of 100 steps counts from there to
        // the last.
        if (++times.steps == 1) {
            StartCountingAllocations();
        }
    };
    // The caller must arrive with timing paused and gets it back paused, which keeps its own
    // set-up and evaluation untimed.
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    sim.Start();
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    StopCountingAllocations();
    times.wall = std::chrono::duration<double>(end - begin).count();
    return times;
}

} // namespace Orvo::Fluvio::Bench
