#pragma once
// What the running routing model asks of the elements it drives.

namespace Orvo::Fluvio::Simulation {

/// The defaults are those of the tree-shaped models, which route every link from its upstream node, and of
/// an engine without a model.
struct RoutingPolicy {
    /// A conduit laid uphill is turned round when validated, so that its positive flow runs downhill.
    bool reverseAdverseConduits = false;
    /// Short conduits are lengthened (or brought to the minimum length) to keep the step stable.
    bool lengthenConduits = false;
    /// Force mains take the friction of their own law instead of a Manning n.
    bool forceMainFriction = false;
    /// A node without outlet passes everything it receives out of the system in the same step; otherwise it
    /// stores the water and loses only its overflow.
    bool terminalNodesPassInflow = true;
    /// Orifices, throttles and slide gates flow against the downstream water level; a model that routes from
    /// the top down offers them only their upstream level.
    bool structuresSeeTailwater = false;
};

} // namespace Orvo::Fluvio::Simulation
