#pragma once
// Guard of the facade calls that may raise events or change the network.

#include <Fluvio/Simulation.h>

namespace Orvo::Fluvio::Simulation {

/// Counts a running facade call for its lifetime. A second such call while one is active (a handler
/// calling Start, Close, Add or Init during a run) would change the network under the running code, so it
/// is refused with FluvioInterface::FluvioInvalidOperationException.
class Simulation::CallScope {
public:
    explicit CallScope(Simulation& facade);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    /// Throws FluvioInvalidOperationException while a facade call is active.
    static void RefuseWhileActive(const Simulation& facade);

private:
    Simulation& m_Facade;
};

} // namespace Orvo::Fluvio::Simulation
