#pragma once
// Moves the pollutant mass through the network once per routing step, after the hydraulics of any model:
// complete mixing in nodes and conduits, first-order decay, and the treatments at nodes.

#include "quality/ConduitStateView.h"
#include "quality/ConduitWaterScheme.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class Link;
class Node;
class Pollutant;
class Storage;

class QualityRouting {
public:
    /// Quality routing of the network that engine holds.
    explicit QualityRouting(ElementContext& engine);
    QualityRouting(const QualityRouting&) = delete;
    QualityRouting& operator=(const QualityRouting&) = delete;
    /// Unbinds the residence times that the treatments read.
    ~QualityRouting();

    /// Prepares a run: takes the concentrations the elements hold, one residence time per node, starting at
    /// 0, bound to the node's treatments.
    void Init();
    /// Keeps the end-of-step concentrations as the old ones and clears the nodes' quality, ready to collect
    /// the mass inflow of the new step. stateGeneration counts the host's writes on the elements: only when
    /// it moved since the last step are the concentrations the host may have written taken from them.
    void SaveOldQual(uint64_t stateGeneration);
    /// Routes and treats every pollutant over a step of dt seconds; plugFlow selects the steady-flow
    /// transport through conduits. The conduits' end-of-step state is read from the records conduits shows
    /// where they hold it, else from the conduit objects. passThrough says that the links store nothing,
    /// each passing within the step what it takes in, so its mass passes through too. scheme says how the
    /// model's continuity booked the conduits' water. Allocates nothing.
    void Execute(double dt, bool plugFlow, const ConduitStateView& conduits = {}, bool passThrough = false,
                 const ConduitWaterScheme& scheme = {});

private:
    bool Opened() const;
    void TakeElementState();
    template <bool Single> void GatherNodes(double dt);
    void GatherLinks(double dt, bool plugFlow, const ConduitStateView& conduits,
                     const ConduitWaterScheme& scheme);
    /// OneEndFlow: the records hold one flow per barrel for both ends.
    template <bool FromRecords, bool PlugFlow, bool OneEndFlow>
    void GatherLinkFlows(double dt, const ConduitStateView& conduits, const ConduitWaterScheme& scheme);
    void FindRecords(const ConduitStateView& conduits);
    template <bool Single, bool PlugFlow> void FindEndVolumes();
    void FindPassThroughVolumes();
    template <bool Single> void RoutePassThrough(double dt, bool plugFlow);
    template <bool Single> void MixPassThroughNode(std::size_t i, double dt);
    /// lostFirst: what decay takes of the first pollutant's concentration over the step.
    template <bool Single>
    void DeliverLinkMass(std::size_t i, double out1, double out2, bool plugFlow, double lostFirst);
    template <bool Single> void MixNodes(double dt);
    struct NodeArrays;
    NodeArrays ArraysOfNodes();
    double MixNode(const NodeArrays& a, std::size_t i, std::size_t p, uint8_t kind, double dt) const;
    void TreatNodes(double dt);
    void TreatNode(std::size_t i, double dt);
    template <bool Single> void MixLinks(double dt);
    double MixLink(std::size_t i, double* conc, const double* node, double lost, double& decayed) const;
    void FindPlugFlowQual(Pollutant& pollutant, double* conc, const double* node);
    template <bool Single> void ScatterNode(std::size_t i);
    void ScatterLinks();
    void UpdateResidenceTime(std::size_t i, double dt);
    void KeepExtremes(std::size_t i, std::size_t p);
    void MoveExtremes(std::size_t i, std::size_t p);
    void BookReactedMass(double dt);

    ElementContext& engine;
    std::size_t nodeCount = 0;
    std::size_t nodeStride = 0; ///< the nodes and the place of a link's missing end
    std::size_t linkCount = 0;
    std::size_t pollutantCount = 0;
    bool fresh = true;           ///< the first step of a run takes the elements' state as it stands then
    bool hostWrote = true;       ///< the host wrote on the elements since the last step
    uint64_t seenGeneration = 0; ///< the host's count of writes at the start of the step

    // Per node in list order: the water of the step, which every pollutant shares.
    std::vector<double> residenceTime; ///< [s]; kept for storage nodes
    std::vector<double> lastLateral;   ///< lateral inflow [ft3/s] at the end of the last step
    /// The water of a node over the step, on one cache line: what the passes over the links add up and read
    /// at the link's ends lies together.
    struct alignas(64) NodeWater {
        double oldVolume = 0.0; ///< the volume the balance counts at the start of the step [ft3]
        double newVolume = 0.0; ///< the volume the balance counts at the end of the step [ft3]
        double inVolume = 0.0;  ///< water delivered over the step by links and lateral inflow [ft3]
        double mixVolume = 0.0; ///< the old volume less what evaporated [ft3]
        double net = 0.0;       ///< net volume [ft3] that flowed in, less what left the system
        double surface = 0.0;   ///< the pipe surfaces [ft2] the node equation counted
        double excess = 0.0;    ///< what the node stored beyond its own volume, per surface [ft]
        double endFlow = 0.0;   ///< inflow at the end of the step [ft3/s]
    };
    std::vector<NodeWater> nodeWater;
    /// What the node mixing reads and writes, held where the mixing of a node cannot reach.
    struct NodeArrays {
        double* conc;
        const double* mass;
        const double* endRate;
        const NodeWater* water;
        const double* decay;
        std::size_t stride;
    };
    std::vector<uint8_t> nodeKind; ///< the NODE_ flags of the .cpp
    /// A storage node as such, found once as the run starts, else null.
    std::vector<const Storage*> storageOf;
    std::vector<int32_t> treatedNodes; ///< positions of the nodes with a treatment
    /// The values of each node's quality array; null when not sized. Nulls run on past the last node.
    std::vector<double*> nodeQual;
    std::vector<uint8_t> nodeMixed; ///< links that pass their water through: the node is mixed this step

    /// The water a link moves over the step, which the link gather writes and the end volumes read.
    struct LinkWater {
        double barrels = 0.0;     ///< of a conduit
        double lengthening = 0.0; ///< what a conduit holds beyond its real length, per volume
        double lastFlow1 = 0.0;   ///< flow [ft3/s] at the node1 end at the end of the last step
        double lastFlow2 = 0.0;   ///< flow [ft3/s] at the node2 end at the end of the last step
        double endVolume1 = 0.0;  ///< water [ft3] from node1 into the link over the step
        double endVolume2 = 0.0;  ///< water [ft3] from the link into node2 over the step
        double newVolume = 0.0;   ///< the volume the balance counts at the end of the step [ft3]
        double surface1 = 0.0;    ///< pipe surface [ft2] that node1's equation counted
        double surface2 = 0.0;    ///< pipe surface [ft2] that node2's equation counted
        double water = 0.0;       ///< the water the quality routing booked in the link [ft3]
    };
    /// What every pollutant's passes read of a link, on one cache line.
    struct alignas(64) LinkMix {
        int32_t node1 = 0;          ///< position of node1 in the node list, the last place without one
        int32_t node2 = 0;          ///< position of node2 in the node list, the last place without one
        int32_t receiver = 0;       ///< the node that receives deliveredFlow, kept where an end is an outfall
        uint32_t kind = 0;          ///< the LINK_ flags of the .cpp; wider than a byte, which could alias
        double deliveredFlow = 0.0; ///< flow [ft3/s] the link delivers at the end of the step
        /// The shares of the link's new water that were its old water, and came from node1 and node2.
        double mixOld = 0.0;
        double mix1 = 0.0;
        double mix2 = 0.0;
        double decayVolume = 0.0; ///< the water [ft3] in which the link's concentration decays
    };

    // Per link in list order.
    /// The values of each link's quality array; null when not sized. Nulls run on past the last link.
    std::vector<double*> linkQual;
    std::vector<LinkWater> linkWater;
    std::vector<LinkMix> linkMix;
    std::vector<double> travelTime; ///< plug flow: [s]
    /// The conduit's record in the view of the conduits' state, else null.
    std::vector<const std::byte*> linkRecord;
    std::vector<int32_t> sortedLink; ///< the links from upstream to downstream, as positions in the list
    /// The view whose records linkRecord points into.
    const std::byte* recordsFirst = nullptr;
    const int32_t* recordsLinks = nullptr;
    std::size_t recordsCount = 0;
    std::size_t recordsStride = 0;

    // Per pollutant, each a block of one value per node or link in list order.
    std::vector<double> nodeConc;    ///< at the end of the last step, then of this one
    std::vector<double> nodeMass;    ///< mass [concentration × ft3] delivered over the step
    std::vector<double> nodeEndRate; ///< mass rate arriving at the end of the step
    std::vector<double> lateralRate; ///< mass rate of the lateral inflow at the end of the last step
    std::vector<double> nodeMinQual; ///< the smallest concentration the node's statistics hold
    std::vector<double> nodeMaxQual; ///< the largest concentration the node's statistics hold
    std::vector<double> linkConc;    ///< at the end of the last step, then of this one

    // Per pollutant.
    std::vector<double> reactedOwed; ///< reacted mass that the balance has yet to book
    std::vector<double> reactedRate; ///< reacted mass rate passed on to the balance in the last step
    std::vector<double> decayFactor; ///< what first-order decay leaves of a concentration over the step
    std::vector<double> stepDecayed; ///< the decayed mass the node pass sums up
};

} // namespace Orvo::Fluvio::Simulation
