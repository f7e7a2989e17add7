#pragma once
// Steady-flow routing: every link passes its inflow on unchanged within the step, capped at its full flow.

#include "routing/Routing.h"

#include <cstddef>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;
class Link;
class Node;

/// Tree-shaped routing model that translates the inflow of every link to its outflow without delay; its pass
/// over the links in topological order serves the kinematic wave and Zebev too.
class SteadyFlow : public Routing {
public:
    /// Creates the model on the engine core with the steady-flow model type.
    explicit SteadyFlow(FluvioSimulationImpl& engine);

    /// Routes every link once in topological order and updates the node and link states; returns the mean
    /// number of iterations per link, rounded.
    int FlowExecute() override;

    /// Routes one link: qout = qin for non-conduits, for a conduit the per-barrel inflow capped at its full
    /// flow.
    /// @param link the link to route
    /// @param qin whole-link inflow [cfs], lowered to what the conduit can carry
    /// @param qout whole-link outflow [cfs]
    /// @return number of iterations (always 1)
    static int RouteLink(Link& link, double& qin, double& qout);

protected:
    /// Creates a model that routes like steady flow under another model type.
    SteadyFlow(FluvioSimulationImpl& engine, RouteModelType type);

    /// Routes one link of the tree pass; the kinematic wave solves its conduits' continuity here instead.
    virtual int Route(Link& link, double& qin, double& qout) { return RouteLink(link, qin, qout); }

    /// The inflow qin [cfs] that a link of the tree pass may draw from its upstream node, given what the
    /// node's earlier outlets drew in this step.
    static double SharedInflow(const Link& link, double qin);

    /// Every link in registration order takes its new depths and volume from its routed areas.
    virtual void SetNewLinkStates();
};

} // namespace Orvo::Fluvio::Simulation
