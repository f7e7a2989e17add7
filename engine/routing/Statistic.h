#pragma once
// Run statistics of the routing steps; drives the statistics records kept inside nodes and links.

#include "network/DateTime.h"
#include "network/ElementStats.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;

/// Run statistics of the routing steps; drives the reset and the per-step update of the element statistics.
class Statistic {
public:
    /// Binds the statistics to the engine core whose nodes and links it visits.
    explicit Statistic(FluvioSimulationImpl& engine);

    /// Resets the element statistics (nodes, then links) and the step statistics before a run phase.
    void Open();

    /// Updates every node and link after a routing step, then the step sums.
    /// @param dt length of the step [s]
    /// @param time end of the step [day count]
    /// @param iterations iteration count returned by the model's flow routing
    void UpdateStepStats(double dt, DateTime time, int iterations);

    /// Updates every link after a routing step whose nodes are already updated, then the step sums.
    /// @param dt length of the step [s]
    /// @param time end of the step [day count]
    /// @param iterations iteration count returned by the model's flow routing
    /// @param updated per link in list order, 1 where the routing model already updated the link in this
    /// step; null when it updated none
    void UpdateLinkStats(double dt, DateTime time, int iterations,
                         const std::vector<uint8_t>* updated = nullptr);

    /// Updates the statistics of one link after a routing step.
    /// @param i position of the link in the link list
    /// @param dt length of the step [s]
    /// @param time end of the step [day count]
    void UpdateLinkStat(std::size_t i, double dt, DateTime time);

    double minStep = 0.0;      ///< smallest routing step from the second step on [s]
    double maxStep = 0.0;      ///< largest routing step [s]
    double stepSum = 0.0;      ///< sum of all routing steps [s]
    double iterationSum = 0.0; ///< sum of the iteration counts

private:
    FluvioSimulationImpl& engine;
    // Per link in list order: 1 where the link is exactly a conduit, whose statistics the update calls
    // directly instead of through the operations table, which lies outside the step state. Filled by Open.
    std::vector<uint8_t> plainConduit;
};

} // namespace Orvo::Fluvio::Simulation
