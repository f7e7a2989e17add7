#pragma once
// Kinematic wave routing: every conduit of a tree-shaped network solves its continuity equation with a
// normal-flow momentum law, in the order in which water passes through the network within one step.

#include "routing/SteadyFlow.h"

#include <cstddef>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class Conduit;
class FluvioSimulationImpl;
class Link;
class Node;

/// Tree-shaped routing model that translates and attenuates the inflow of every conduit.
class KinematicWave : public SteadyFlow {
public:
    /// Creates the model on the engine core with the kinematic wave model type.
    explicit KinematicWave(FluvioSimulationImpl& engine);

    /// Checks the tree layout, then prepares the nodes and links for routing.
    void Init() override;

    /// Routes every link once in topological order, as steady flow does, with the conduits' continuity.
    int FlowExecute() override;

    /// Routes one link over the current step; a conduit solves its continuity equation, any other link
    /// passes its inflow on.
    /// @param link the link to route
    /// @param qin whole-link inflow [cfs], lowered to what the conduit can carry
    /// @param qout whole-link outflow [cfs]
    /// @return iterations of the root search (1 where none was needed)
    int Route(Link& link, double& qin, double& qout) override;

    /// Solves f S(a aFull) + c1 a + c2 = 0 for the normalised outflow area a.
    /// @param ao start value in, normalised outflow area out
    /// @return iterations (> 0), or -1 (no solution), -2 (more than the conduit carries), -3 (dry)
    static int SolveContinuity(const Conduit& conduit, double qi, double ai, double c1, double c2, double f,
                               double& ao);

private:
    /// What a conduit's last step computed that the next step would compute again at the same values.
    struct ConduitMemo {
        const Link* link = nullptr;
        double f = 0.0;     ///< flow factor the memo belongs to
        double qi = 0.0;    ///< normalised inflow of the last step
        double ai = 0.0;    ///< its normalised inflow area
        double ao = 0.0;    ///< normalised outflow area of the last step
        double s = 0.0;     ///< section factor at ao [ft^(8/3)]
        double slope = 0.0; ///< its slope dS/dA [ft^(2/3)]
    };

    /// The memo of the link routed next, reset when another link takes its place; null outside the pass.
    ConduitMemo* NextMemo(const Link& link);

    static int Solve(const Conduit& conduit, double qi, double ai, double c1, double c2, double f, double& ao,
                     const ConduitMemo* memo);

    std::vector<ConduitMemo> memos; ///< one per position in the link order, sized before the run
    std::size_t position = 0;       ///< position of the link routed next
};

} // namespace Orvo::Fluvio::Simulation
