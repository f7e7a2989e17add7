#pragma once
// Runs a loaded network: writes the inflows in every step, samples the results, shows progress.

#include "LoadedNetwork.h"
#include "ProgressBar.h"
#include "RunResult.h"

#include <cstdint>
#include <functional>

namespace Orvo::Fluvio::Host {

/// One run of a loaded network through the engine's events.
class SimulationRun {
public:
    /// Called after every routing step with whether it belongs to the dry-weather pre-run, the simulated
    /// time of the phase [s] and the step count; returning true stops the run, which then ends as aborted
    /// with the rows, summaries and balance so far.
    using StepObserver = std::function<bool(bool preRun, double simulated, int64_t step)>;

    /// Throws NetworkFileError when the report rows of this file would exceed ReportSampler::MaxValues.
    static void CheckReportSize(const NetworkFile& file, double reportInterval);

    /// Starts the engine and collects everything the outputs need; progress may be null. With a sink the
    /// report rows go to it as they are made instead of into the result.
    static RunResult Execute(LoadedNetwork& network, double reportInterval, ProgressBar* progress,
                             ReportSampler::RowSink sink = {}, StepObserver observer = {});
};

} // namespace Orvo::Fluvio::Host
