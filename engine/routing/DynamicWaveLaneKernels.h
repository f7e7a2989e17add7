#pragma once
// The lane solutions of the dynamic wave: the momentum solution of plain circles and the free-surface depths
// of plain nodes, four at a time in the lanes of one vector register. They are compiled for processors with
// AVX2 and entered only where the dynamic wave's LanesSupported says so.

#include "routing/DynamicWave.h"

#include <cstddef>
#include <cstdint>

namespace Orvo::Fluvio::Simulation::LaneKernels {

constexpr std::size_t LANES = 4; ///< doubles in one vector register

/// What the circles of one trial read beside their own state.
struct CircleRun {
    const DynamicWave::NodeFlow* nodes;
    double dt; ///< routing step [s]
    bool relax;
    double omega;
    int32_t normalFlowLimited;
    int32_t inertialDamping;
};

/// What the node depths of one trial read and write beside the nodes' own state.
struct NodeRun {
    DynamicWave::NodeFlow* flows;
    DynamicWave::NodeState* states;
    double dt; ///< routing step [s]
    bool relax;
    double omega;
    bool waterReturnOnly;
};

/// Whether the build compiled the lane solutions for four-lane vectors.
bool Compiled();

/// Solves the four conduits that run on the common path of two wet ends and returns them as bits (bit l for
/// conduit l); the others are left to the conduit-by-conduit solution.
int SolveCircles(DynamicWave::ConduitState* const* conduits, const CircleRun& run);

/// Solves the free-surface depths of the four nodes with the given indices that stay below their maximum and
/// returns them as bits; the others are left to the node-by-node equation.
int SolveNodes(const int32_t* nodes, const NodeRun& run);

} // namespace Orvo::Fluvio::Simulation::LaneKernels
