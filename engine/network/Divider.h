#pragma once
// Flow divider: a node that splits its inflow between two outgoing links by a fixed rule.

#include "network/Node.h"

#include <cstdint>
#include <memory>
#include <string>

namespace FluvioInterface {
class IAbzweig;
}

namespace Orvo::Fluvio::Simulation {

class Table;

/// One outgoing link, the diverted link, receives the diverted flow; the other outlet receives the rest. The
/// split acts wherever a link draws its flow from the node (tree-shaped models, dummy links).
class Divider : public Node {
public:
    /// Diversion rules.
    enum class DivType : int32_t { None = -1, Cutoff = 0, Tabular = 1, Weir = 2, Overflow = 3 };

    /// Appends the divider to the owner's node and divider lists.
    explicit Divider(ElementContext& owner);
    ~Divider() override;

    /// Reads a divider record: name, elevations, initial level, ponded area, rule and its parameters.
    void Init(const FluvioInterface::IAbzweig& record);

    void CheckOutlets() override;
    double GetOutflow(Link* link) override;
    /// Designates the diverted link and derives the weir rule's flow at the full weir height.
    void Validate() override;

    /// The diverted flow [cfs] at an inflow qIn [cfs], at most qIn; the overflow rule has none of its own.
    double DivertedFlow(double qIn);

    Link* divertLink = nullptr;
    std::unique_ptr<Table> divTable;
    DivType divType = DivType::None;
    double qMin = 0.0;       ///< start of diversion [cfs]
    double qMax = 0.0;       ///< diverted flow at the full weir height [cfs]
    double weirHeight = 0.0; ///< [ft]
    double cWeir = 0.0;      ///< weir coefficient for feet and cfs

private:
    // Reports the record values that cannot be simulated.
    void CheckRecord(const FluvioInterface::IAbzweig& record);
    // The outgoing link named by the record, or by default the second outgoing link in link order.
    void DesignateDivertLink();
    // Number of links that leave this divider.
    int32_t OutletCount() const;

    std::wstring divertName; // the diverted link as the record names it; empty leaves the choice here
};

} // namespace Orvo::Fluvio::Simulation
