#pragma once
// Throttle: the flow is a power function or a table of the head over the outlet, optionally of the level
// difference to the downstream node.

#include "network/Link.h"
#include "network/Table.h"

#include <cstdint>
#include <memory>

namespace FluvioInterface {
class IDrossel;
}

namespace Orvo::Fluvio::Simulation {

class Outlet : public Link {
public:
    static constexpr int32_t kUpstreamHead = 0;
    static constexpr int32_t kLevelDifference = 1;

    /// Appends the outlet to the owner's link and outlet lists.
    explicit Outlet(ElementContext& owner);

    /// Adds the flow to the end nodes; a manhole reached by no conduit keeps its free surface to the lid.

    /// Reads the host record: end nodes, outlet elevation, flap gate, kind of head and the flow law.
    void Init(const FluvioInterface::IDrossel& record);

    /// Flow [ft3/s] from the water levels at both nodes, scaled by the setting.
    double GetInflow() override;
    /// Under the tree-shaped models an open throttle passes what reaches its upstream node.
    double GetLinkInflow(double tStep) override;

    /// Flow [ft3/s] of the law at head [ft]; a table is read clamped to its rows.
    double GetFlow(double head);

    double qCoeff = 0.0; ///< coefficient of the power law [ft3/s per (host length unit)^qExpon]
    double qExpon = 0.0;
    double headScale = 1.0; ///< host length units per ft: the power law reads the head as the host gave it
    std::unique_ptr<Table> qCurve; ///< (head [ft], flow [ft3/s]) rows of a tabular law
    int32_t outletCurveType = kLevelDifference;

private:
    void ReadLaw(const FluvioInterface::IDrossel& record);
    // Slope dq/dhead [ft2/s] of the law at head.
    double FlowSlope(double head, double q) const;
    double NoFlow();
};

} // namespace Orvo::Fluvio::Simulation
