#pragma once
// Bottom or side outlet: orifice flow while the opening is submerged, weir flow below its upper edge.

#include "network/Link.h"

#include <cstdint>

namespace FluvioInterface {
class IGrundSeitenauslass;
}

namespace Orvo::Fluvio::Simulation {

class Orifice : public Link {
public:
    static constexpr int32_t kSideOutlet = 0;
    static constexpr int32_t kBottomOutlet = 1;

    /// Appends the orifice to the owner's link and orifice lists.
    explicit Orifice(ElementContext& owner);

    /// Adds the flow to the end nodes; a manhole reached by no conduit keeps its free surface to the lid.

    /// Reads the host record: end nodes, opening edge, coefficient, flap gate, opening time and shape.
    void Init(const FluvioInterface::IGrundSeitenauslass& record);

    /// Clamps the offsets, sizes the surface length; only a side outlet raises the node full depths.
    void Validate() override;
    /// Moves the opening towards its target at the opening speed and derives the coefficients of the new
    /// opening.
    void SetSetting(double tStep) override;
    /// Flow [ft3/s] through the opening from the water levels at both nodes.
    double GetInflow() override;
    /// Under the tree-shaped models an open orifice passes what reaches its upstream node.
    double GetLinkInflow(double tStep) override;
    /// The link's initial state, with the coefficients of the opening it starts with.
    void InitState() override;

    /// Flow [ft3/s] at head [ft] and relative filling f of the opening (f < 1: weir flow); sets dqdh.
    double GetOrificeFlow(double head, double f, bool withFlapGate);

    double gateSurfArea = 0.0; ///< surface area given to the nodes [ft2]
    double surfLength = 0.0;   ///< equivalent length of that area [ft]
    int32_t orificeType = kSideOutlet;
    double cOrif = 0.0;  ///< orifice flow per root of the head [ft2.5/s]
    double cDisch = 0.0; ///< discharge coefficient
    double cWeir = 0.0;  ///< weir flow at a filled opening [ft3/s]
    double orate = 0.0;  ///< time of a full opening or closing [s], 0 = at once
    double hCrit = 0.0;  ///< head at which weir flow turns into orifice flow [ft]

private:
    bool CheckRecord(const FluvioInterface::IGrundSeitenauslass& record);
    void UpdateOpening();
    double NoFlow();
};

} // namespace Orvo::Fluvio::Simulation
