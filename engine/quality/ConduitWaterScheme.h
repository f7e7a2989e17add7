#pragma once
// How a routing model's continuity books the water of a conduit where that is not the volume the conduit
// shows.

namespace Orvo::Fluvio::Simulation {

/// A model that solves every conduit's continuity with a weighted four-point scheme conserves the end areas
/// weighted over the pipe's length, and moves over a step the end flows weighted between the start and the
/// end of the step. The nodes exchange the mean of the end flows over the step and the conduit shows the mean
/// of its end areas as its volume: the two differ from what the scheme conserved by an amount that comes and
/// goes with the wave.
struct ConduitWaterScheme {
    bool weighted = false;      ///< the conduits' water follows the weights below, not the volume they show
    double outletWeight = 0.5;  ///< share of the outlet area in the area stored over the length
    double newFlowWeight = 0.5; ///< share of the end-of-step flows in the water moved over a step
};

} // namespace Orvo::Fluvio::Simulation
