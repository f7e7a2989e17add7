// The dynamic wave's entry to its lane solutions: it asks the processor once, hands four conduits or nodes to
// the lanes and solves alone the ones the lanes leave. This file is compiled for any processor; only the lane
// solutions themselves are compiled for four-lane vectors.

#include "routing/DynamicWave.h"
#include "routing/DynamicWaveLaneKernels.h"
#include "routing/FixedPower.h"

#include <cstddef>
#include <cstdint>

namespace Orvo::Fluvio::Simulation {

bool DynamicWave::LanesSupported() {
    // the powers of the lanes need the same vector unit, so their check is the one to ask
    return LaneKernels::Compiled() && FixedPowerLanesSupported();
}

void DynamicWave::SolveCircleLanes(ConduitState* const* lanes) {
    static_assert(LaneKernels::LANES == LANES);
    const LaneKernels::CircleRun run{nodeFlow.data(), routingStep,       steps > 0,
                                     omega,           normalFlowLimited, inertialDamping};
    const int solved = LaneKernels::SolveCircles(lanes, run);
    for (std::size_t l = 0; l < LANES; ++l) {
        if ((solved >> l) & 1) {
            ++conduitUpdates;
            ++laneUpdates;
        } else {
            SolveConduit(*lanes[l]);
        }
    }
}

void DynamicWave::SolveNodeLanes(const int32_t* lanes) {
    const LaneKernels::NodeRun run{
        nodeFlow.data(), nodeState.data(), routingStep, steps > 0, omega, waterReturn && !allowPonding};
    const int solved = LaneKernels::SolveNodes(lanes, run);
    for (std::size_t l = 0; l < LANES; ++l) {
        if ((solved >> l) & 1) {
            ++nodeLaneUpdates;
        } else {
            ComputeNodeDepth(lanes[l]);
        }
    }
}

} // namespace Orvo::Fluvio::Simulation
