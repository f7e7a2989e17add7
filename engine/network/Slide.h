#pragma once
// Slide gate: flow under a vertical gate whose contraction depends on the relative opening, free or drowned
// by the tailwater; the gate travels at a given speed.

#include "network/Link.h"

namespace FluvioInterface {
class ISchieber;
}

namespace Orvo::Fluvio::Simulation {

class Slide : public Link {
public:
    /// Appends the slide gate to the owner's link and slide gate lists.
    explicit Slide(ElementContext& owner);

    /// Adds the flow to the end nodes; a manhole reached by no conduit keeps its free surface to the lid.

    /// Reads the host record: end nodes, lift, coefficient, speed, shape and initial position.
    void Init(const FluvioInterface::ISchieber& record);

    /// Clamps the offsets, sizes the surface length and raises the node full depths.
    void Validate() override;
    /// Moves the gate towards its target at its travel speed.
    void SetSetting(double tStep) override;
    /// Flow [ft3/s] under the gate from the water levels at both nodes.
    double GetInflow() override;
    /// Under the tree-shaped models an open gate passes what reaches its upstream node.
    double GetLinkInflow(double tStep) override;
    /// The link's initial state with the gate at its initial position.
    void InitState() override;

    /// Contraction coefficient of the jet under a gate opened to a [ft] at upstream depth yUp [ft].
    static double ContractionCoefficient(double a, double yUp);
    /// Flow [ft3/s] at upstream and downstream depths yUp, yDn [ft], limit tailwater yLim [ft], contraction
    /// mu and relative filling f of the opening (f < 1: weir flow); sets dqdh.
    double GetGateFlow(double yUp, double yDn, double yLim, double mu, double f);

    double gateSurfArea = 0.0; ///< surface area given to the nodes [ft2]
    double surfLength = 0.0;   ///< equivalent length of that area [ft]
    double cDisch = 0.0;       ///< discharge coefficient of weir flow
    double cWeir = 0.0;        ///< weir flow at a filled opening [ft3/s]
    double orate = 0.0;        ///< time of a full travel [s], 0 = at once
    double hCrit = 0.0;        ///< current opening height [ft]
    double initTarget = 1.0;   ///< relative opening at the start of a run

private:
    void UpdateOpening();
    double NoFlow();
};

} // namespace Orvo::Fluvio::Simulation
