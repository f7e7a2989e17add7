#pragma once
// Base of every point element of the network: hydraulic state of one point, its geometry and its links.

#include "network/CompactArray.h"
#include "network/DateTime.h"
#include "network/ElementStats.h"
#include "network/NetObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class HRegler;
class Link;
class Treatment;

class Node : public NetObject {
public:
    /// Zeroes every number and flag and appends the node to the owner's node list.
    explicit Node(ElementContext& owner);
    ~Node() override;

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Virtual operations in slot order (slot 0 is NetObject::Init2).

    /// Stored volume [ft3] at a depth [ft].
    virtual double GetVolume(double depth);
    /// Sets the depth of a node at the end of an outlet link from its normal and critical depth and the
    /// link's invert height z above the node invert [ft].
    virtual void SetOutletDepth(double yNorm, double yCrit, double z);
    /// Surface area [ft2] at a depth [ft].
    virtual double GetSurfArea(double depth);
    /// Depth [ft] at a stored volume [ft3].
    virtual double GetDepth(double volume);
    /// Reports a node with more outlets than its type allows.
    virtual void CheckOutlets();
    /// Resets the statistics record at the start of a run phase.
    virtual void InitStats(DateTime startDate);
    /// Flow [ft3/s] that leaves the system at this node; isFlooded tells whether it is flood water.
    virtual double GetSystemOutflow(bool& isFlooded);
    /// Flow lost by evaporation or seepage over a step [ft3/s].
    virtual double GetLosses(double tStep);
    /// Updates the statistics record at the end of a step of tStep seconds ending at date.
    virtual void UpdateStats(double tStep, DateTime date);
    /// Overflow rate [ft3/s] of the volume above the full volume.
    virtual void SetOverflow(double tStep);
    /// New volume, overflow and depth from the flows of a step (tree-shaped models).
    virtual void SetNewNodeState(double tStep);
    /// Raises the node depth to the depth [ft] reported by an attached link.
    virtual void UpdateNodeDepth(double depth);
    /// Flow [ft3/s] the node hands to one of its outlet links.
    virtual double GetOutflow(Link* link);
    /// Limits an outflow q [ft3/s] to what the node can deliver in a step of tStep seconds.
    virtual double GetMaxOutflow(double q, double tStep);
    /// Initial depth and volume before a run.
    virtual void InitState();
    /// Checks the node data and reports faults.
    virtual void Validate();

    // Non-virtual operations.

    /// Registers the node under its name, refusing a duplicate node name while the uniqueness test is on.
    void Init(const std::wstring& nodeName);
    /// Sizes the per-pollutant vectors to the number of pollutants, keeping the values already present.
    void InitQual();
    /// Prepares inflow, outflow and volume when routing starts.
    void InitFlowRouting();
    /// Starts the flows of a new step of tStep seconds.
    void ResetStepFlows(double tStep);
    /// Keeps the state of the step just finished as the old state.
    void SaveOldState();
    /// Keeps the end-of-step concentrations as the old ones and tracks their extremes.
    void SaveOldQual();
    /// Surface area [ft2] at a depth [ft] including the ponded area above the full depth.
    double GetPondedArea(double depth);
    /// Depth [ft] at a volume [ft3] including the ponded volume above the full volume.
    double GetPondedDepth(double volume);

    /// The engine as this node sees it.
    ElementContext& Context() const;

    // Read when a run starts; the flag and the first counter of the topology sort fill the space the
    // registry base leaves at its end.
    bool hasTreatment = false;
    int32_t inDegree = 0; ///< working counter of the topology sort

    // Data of the node, read when a run starts; the state every step touches follows further down, in one
    // block, so that the passes over the nodes meet as few cache lines as possible.
    double initDepth = 0.0;
    double surDepth = 0.0;
    double pondedArea = 0.0;
    double surfArea = 0.0;
    double linkSurfArea = 0.0;
    // Further working counters of the topology sort.
    int32_t startPos = 0;
    int32_t dummyMark = 0;

    // Quality, one entry per pollutant.
    CompactArray<double> oldQual;
    CompactArray<double> newQual;
    CompactArray<double> externalConc;
    CompactArray<double> surfaceConc;
    CompactArray<double> dryWeatherConc;
    CompactArray<double> load;

    // Treatment of each pollutant at this node (none where the slot is empty).
    CompactArray<Treatment*> treatments;

    // Every link attached at either end, in the order the links were added.
    CompactArray<Link*> links;

    HRegler* levelRegulator = nullptr;

    TNodeStats stats;

    // State of the step, read and written by the routing, the balance, the statistics and the records.
    double invertElev = 0.0;
    double crownElev = 0.0;
    double fullDepth = 0.0;
    double fullVolume = 0.0;
    double newDepth = 0.0;
    double oldDepth = 0.0;
    double newVolume = 0.0;
    double oldVolume = 0.0;
    double inflow = 0.0;
    double outflow = 0.0;
    double newLatFlow = 0.0;
    double oldLatFlow = 0.0;
    double overflow = 0.0;
    double oldFlowInflow = 0.0;
    double oldNetInflow = 0.0;

    // Inflows the host writes through the node's result record.
    double externalInflow = 0.0;
    double surfaceInflow = 0.0;
    double dryWeatherInflow = 0.0;

    // State of the dynamic wave solver.
    double newSurfArea = 0.0;
    double oldSurfArea = 0.0;
    double sumdqdh = 0.0;
    double dYdT = 0.0;
    double overflowVolume = 0.0;
    /// Water that the Preissmann slot stores above the crown beyond the node's own volume [ft3].
    double slotVolume = 0.0;
    // Last, so that the small fields of a derived node fill the space after them.
    int32_t degree = 0;
    bool isOutfall = false;
    bool isStorage = false;
    bool canPond = false;
    bool updated = false;
    bool converged = false; ///< dynamic wave: the depth moved by at most the head tolerance in the last trial
};

} // namespace Orvo::Fluvio::Simulation
