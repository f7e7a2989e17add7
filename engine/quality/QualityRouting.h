#pragma once
// Moves the pollutant mass through the network once per routing step, after the hydraulics of any model:
// complete mixing in nodes and conduits, first-order decay, and the treatments at nodes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class Link;
class Node;
class Pollutant;

class QualityRouting {
public:
    /// Quality routing of the network that engine holds.
    explicit QualityRouting(ElementContext& engine);
    QualityRouting(const QualityRouting&) = delete;
    QualityRouting& operator=(const QualityRouting&) = delete;
    /// Unbinds the residence times that the treatments read.
    ~QualityRouting();

    /// Prepares a run: one residence time per node, starting at 0, bound to the node's treatments.
    void Init();
    /// Keeps the end-of-step concentrations of every node, then every link, as the old ones, and the link
    /// volumes the new step starts from: a routing model may keep a link's old state ahead of the step.
    void SaveOldQual();
    /// Routes and treats every pollutant over a step of dt seconds; plugFlow selects the steady-flow
    /// transport through conduits. Allocates nothing.
    void Execute(double dt, bool plugFlow);

    /// Concentration after the stored volume vOld at concentration c has mixed with the inflow qIn [ft3/s]
    /// carrying the mass rate wIn over dt seconds; never above the larger of c and the inflow concentration.
    static double GetMixedQual(double c, double vOld, double wIn, double qIn, double dt);
    /// Concentration c after first-order decay over dt seconds; books the decayed mass of vOld on the
    /// pollutant.
    static double GetReactedQual(Pollutant& pollutant, double c, double vOld, double dt);

private:
    void FindNodeQual(Node& node, std::size_t nodeIndex, double dt);
    void MixNodeQual(Node& node, std::size_t nodeIndex, double dt);
    void UpdateResidenceTime(const Node& node, std::size_t nodeIndex, double dt);
    void FindLinkQual(Link& link, bool mixes, double vOld, double dt, bool plugFlow);
    void FindSFQual(Link& link, double dt);

    ElementContext& engine;
    std::vector<double> residenceTime; ///< per node in list order [s]; kept for storage nodes
    std::vector<double> linkOldVolume; ///< per link in list order: its volume at the start of the step [ft3]
    std::vector<uint8_t> linkMixes;    ///< per link in list order: 1 for a true conduit, which mixes
};

} // namespace Orvo::Fluvio::Simulation
