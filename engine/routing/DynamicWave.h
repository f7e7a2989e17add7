#pragma once
// The dynamic wave routing model: full unsteady flow on the whole network, solved per step by successive
// approximation of link flows and node depths, with surcharge, ponding, a Preissmann slot and a Courant step.

#include "network/FlowClass.h"
#include "routing/Routing.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class Conduit;
class FluvioSimulationImpl;
class HRegler;
class Link;
class Node;
class Pump;
class Xsect;

class DynamicWave : public Routing {
public:
    /// The model of type 4 on an engine core; its lists stay empty until Init.
    explicit DynamicWave(FluvioSimulationImpl& engine);
    ~DynamicWave() override;

    /// Length of the next step [s]: the Courant step when the variable step applies, else the fixed step.
    double GetRoutingStep() override;
    /// Counts the outlets of the nodes, raises the hot-start event when asked for, then initialises.
    void Open() override;
    /// Ends the run of this model.
    void Close() override;
    /// Checks the layout, sorts the links into true conduits and other links, estimates initial depths,
    /// prepares the elements for routing and sizes the solver's arrays.
    void Init() override;
    /// Routes one step by trials of link flows and node depths; returns the number of trials.
    int FlowExecute() override;
    /// The conduit records while they hold what the conduit objects hold: from the write-back of a step until
    /// an element is written.
    ConduitStateView ConduitStates() const override;

    /// Checks the layout rules of the dynamic wave and marks nodes that no link ends at.
    void ValidateGeneralLayout();

    double variableStep = 0.0;       ///< last variable step [s]; 0 until the first one
    int32_t steps = 0;               ///< trials done in the current step
    bool converged = false;          ///< no node moved by more than the head tolerance in the last trial
    double omega = 0.0;              ///< under-relaxation factor of the current step
    double minSurfArea = 0.0;        ///< smallest surface area of a node [ft2]
    double linkYNorm = 0.0;          ///< normal depth of the link last classified [ft]
    double linkYCrit = 0.0;          ///< critical depth of the link last classified [ft]
    double downstreamShare = 1.0;    ///< share of the downstream surface area of the link last classified
    std::vector<Link*> trueConduits; ///< conduits with a real cross section, in link order
    std::vector<Link*> otherLinks;   ///< every other link, in link order

    /// Momentum solutions of true conduits since Init (one per conduit and trial that was not bypassed).
    int64_t conduitUpdates = 0;
    /// Those of them solved four at a time in vector lanes.
    int64_t laneUpdates = 0;
    /// Node depths solved four at a time in vector lanes since Init.
    int64_t nodeLaneUpdates = 0;
    /// Plain circles are solved in vector lanes where the processor has them; off, every conduit is solved
    /// alone. Both give the same results bit for bit; the switch is read when the model is initialised.
    bool lanesAllowed = true;
    /// Whether the processor can solve conduits in lanes.
    static bool LanesSupported();

    /// Darcy friction factor by three fixed-point sweeps of the Prandtl-Colebrook equation.
    /// @param d hydraulic diameter [ft]
    /// @param k sand roughness [ft]
    /// @param v velocity [ft/s], positive
    static double FrictionFactor(double d, double k, double v);

    /// Bytes of a cache line, the size and alignment of the node state the conduit loop touches.
    static constexpr std::size_t CACHE_LINE = 64;

    /// Node state the conduit loop reads and accumulates into; one cache line per node.
    struct alignas(CACHE_LINE) NodeFlow {
        double invertElev = 0.0;  ///< [ft]
        double newDepth = 0.0;    ///< depth of the last trial [ft]
        double inflow = 0.0;      ///< inflow collected in the trial [ft3/s]
        double outflow = 0.0;     ///< outflow collected in the trial [ft3/s]
        double newSurfArea = 0.0; ///< surface area collected in the trial [ft2]
        double sumdqdh = 0.0;     ///< sum of the attached dqdh [ft2/s]
        bool isOutfall = false;
        bool converged = false; ///< depth moved by at most the head tolerance in the last trial
        // Fixed properties of the node equations, in the space the line leaves.
        bool isStorage = false;
        bool canPond = false;
        int32_t degree = 0;
    };

    /// Remaining node state of the depth equations.
    struct NodeState {
        Node* node = nullptr;
        double crownDepth = 0.0; ///< crownElev - invertElev [ft]
        double fullDepth = 0.0;
        double fullVolume = 0.0;
        double surDepth = 0.0;
        double oldDepth = 0.0;
        double oldVolume = 0.0;
        double newVolume = 0.0;
        double oldNetInflow = 0.0;
        double newLatFlow = 0.0;
        double overflow = 0.0;
        double oldSurfArea = 0.0;
        double dYdT = 0.0;
        double overflowVolume = 0.0;
        double slotArea = 0.0; ///< the slot's surface area in the last trial, 0 off the slot [ft2]
    };

    /// State and constants of one true conduit for the momentum solution; four cache lines, the constants of
    /// the section and the friction on the first two, the flags and the state of the trial on the last two.
    struct alignas(CACHE_LINE) ConduitState {
        Conduit* conduit = nullptr;
        int32_t n1 = 0;       ///< index of the upstream node
        int32_t n2 = 0;       ///< index of the downstream node
        double offset1 = 0.0; ///< of the upstream end above the node's invert [ft]
        double offset2 = 0.0;
        double yFull = 0.0;
        double aFull = 0.0;
        double barrels = 1.0;
        double modLength = 0.0;
        double length = 0.0;  ///< GetLength()
        double rFull = 0.0;   ///< hydraulic radius of the full section [ft]
        double wMax = 0.0;    ///< largest top width [ft]
        double width96 = 0.0; ///< top width at the clamp depth of a closed section [ft]
        double roughFactor = 0.0;
        double beta = 0.0;
        double qFull = 0.0;
        double qLimit = 0.0;
        bool isOpen = false;
        bool isCircle = false;    ///< a plain circle with the standard tables, evaluated inline
        bool isForceMain = false; ///< the friction of a full force main follows its own law
        bool prandtlColebrook = false;
        bool hasLosses = false;
        bool checkFlapGate = false; ///< a flap gate of the conduit or of an end outfall may block the flow
        bool outfallEnd = false;    ///< either end node is an outfall
        bool laneEligible = false;  ///< a plain Manning circle without losses or gates, solvable in lanes
        bool flowRegulator = false; ///< a flow regulator bounds the conduit's flow
        // State of the step and of the last trial.
        bool bypassed = false;
        bool capacityLimited = false;
        FlowClass flowClass = FlowClass::Dry;
        double oldFlow = 0.0;
        double newFlow = 0.0;
        double q1 = 0.0; ///< flow per barrel of the last trial
        double a1 = 0.0; ///< mid-point area of the last trial
        double a2 = 0.0; ///< mid-point area at the start of the step
        double dqdh = 0.0;
        double surfArea1 = 0.0;
        double surfArea2 = 0.0;
        double froude = 0.0;
        double newDepth = 0.0;
        double newVolume = 0.0;
        double y1 = 0.0; ///< water-surface elevation at the upstream end [ft]
        double y2 = 0.0; ///< water-surface elevation at the downstream end [ft]
    };

protected:
    // The internal operations and the solver's arrays are open to derived classes, so that a probe can drive
    // single link flows from a prepared state.

    /// A link that lets an outfall at one of its ends set its depth; conduit is -1 for other links.
    struct OutfallLink {
        Link* link = nullptr;
        int32_t conduit = -1;
        int32_t node1 = -1; ///< index of node1 when it is an outfall, else -1
        int32_t node2 = -1; ///< index of node2 when it is an outfall, else -1
    };

    // Step length.
    double ComputeVariableStep(double maxStep);
    double ConduitCourantStep(double tMax, Conduit*& critical) const;
    double NodeDepthStep(double tMax, Node*& critical) const;
    /// Courant time of a conduit at the given flow and volume; infinite where it does not limit the step.
    double CourantTime(const ConduitState& c, double newFlow, double newVolume) const;
    /// False only where the conduit's Courant time is certainly not shorter than shortest.
    bool CourantTimeMayBeShorter(const ConduitState& c, double newFlow, double newVolume,
                                 double shortest) const;
    /// Time of a node to change its depth by the node depth share; infinite where it does not limit the step.
    double NodeDepthTime(std::size_t k, double newDepth) const;

    /// The shortest of a sequence of times and the position of its first element.
    struct ShortestTime {
        double time = std::numeric_limits<double>::infinity();
        int32_t index = -1;
        void Take(double t, std::size_t k) {
            if (t < time) {
                time = t;
                index = static_cast<int32_t>(k);
            }
        }
    };

    // Trial loop and node depths.
    void ExecuteTrial();
    void SetBypassFlags();
    void PrepareNodeTrial(int32_t i);
    void ComputeNodeDepth(int32_t i);
    void ComputeNodeDepths();
    bool OnPlainFreeSurface(int32_t i) const;
    void MarkNodeConvergence(int32_t i, double yPrev);
    void SolveNodeLanes(const int32_t* lanes);
    double ComputeFloodedDepth(int32_t i, double dV, double yNew, double yMax);
    /// Books on every node the water that the slot stores above its crown at its new depth.
    void BookSlotVolumes();
    void MarkCapacityLimited(ConduitState& c);
    /// A conduit runs at its capacity when its inlet end is full and the water surface between the end nodes
    /// falls more steeply than the conduit. The two falls [ft] are asked for only when the inlet is full, so
    /// that the write-back of a conduit below capacity never reaches for its object or its nodes.
    template <class ConduitFall, class SurfaceFall>
    static bool RunsAtCapacity(double a1, double aFull, ConduitFall conduitFall, SurfaceFall surfaceFall) {
        return a1 >= aFull && conduitFall() < surfaceFall();
    }
    /// A link whose end nodes both converged in the last trial keeps its flow in this one.
    bool Bypassed(int32_t n1, int32_t n2) const {
        return nodeFlow[static_cast<std::size_t>(n1)].converged &&
               nodeFlow[static_cast<std::size_t>(n2)].converged;
    }
    void EstimateInitialDepths();

    // Link flows of one trial.
    void UpdateConduit(ConduitState& c);
    /// Solves every true conduit of a trial; the first trial of a step also starts the step of each conduit.
    void SolveConduits(bool setBypass, bool stepStart);
    void StartConduitStep(ConduitState& c, bool fromObject);
    void SolveConduit(ConduitState& c);
    void AddConduitToNodes(const ConduitState& c);
    /// Number of conduits that one lane solution takes at once.
    static constexpr std::size_t LANES = 4;
    void SolveCircleLanes(ConduitState* const* lanes);
    template <class Geometry> double ComputeConduitFlow(ConduitState& c, const Geometry& x, double qOld);
    /// Whether the conduit ends at an outfall whose flap gate holds back its level h2 above the level h1 at
    /// the upstream end [ft].
    bool BehindClosedGate(const ConduitState& c, double h1, double h2) const;
    /// Invert elevation of a conduit end [ft], from its node and its offset.
    static double EndInvert(const NodeFlow& node, double offset) { return node.invertElev + offset; }
    FlowClass ClassifyFlow(ConduitState& c, double q, double h1, double h2, double y1, double y2);
    void AdjustEndDepths(const ConduitState& c, double& h1, double& h2, double& y1, double& y2) const;
    template <class Geometry>
    void ComputeSurfaceShares(ConduitState& c, const Geometry& x, double length, double y1, double y2,
                              double yMid, double w1, double w2, double wMid);
    double LimitToNormalFlow(ConduitState& c, double q, double y1, double y2, double a1, double r1,
                             double w1);
    static double LocalLossTerm(const ConduitState& c, double a1, double a2, double aMid, double q);
    /// Lets every level regulator take off its conduit's flow what would lift its node above the active
    /// level.
    void HoldRegulatedLevels();
    void ComputeNonConduitFlow(std::size_t k);
    void NonConduitSurfaceShares(Link& link);
    /// Limits a pump's flow q [ft3/s] to what its upstream node can give in the step.
    double LimitPumpFlow(const Pump& pump, double q) const;
    void AddLinkFlowToNodes(int32_t n1, int32_t n2, double q);

    // Exchange between the element objects and the solver's arrays.
    void BuildArrays();
    void GatherStepState();
    void ScatterStepState();
    void PushNodeState(int32_t i);
    /// Throws std::logic_error naming the element and the field where an element object no longer holds what
    /// the last write-back left in it although no write was noted since; betweenSteps is false once the
    /// routing step has started, which rewrites some node fields before the solver runs.
    void CheckMirror(bool betweenSteps) const;

    std::vector<NodeFlow> nodeFlow;
    std::vector<NodeState> nodeState;
    std::vector<ConduitState> conduitState;
    std::vector<int32_t> otherLinkNode1; ///< node indices of the other links, same order as otherLinks
    std::vector<int32_t> otherLinkNode2;
    std::vector<OutfallLink> outfallLinks;  ///< links with an outfall at an end, in link order
    std::vector<int32_t> dummyConduitIndex; ///< position of a dummy conduit of otherLinks in conduits
    std::vector<int32_t> conduitLinkIndex;  ///< position of each true conduit in the link list
    /// A level regulator that is a true conduit, the position of its state and of the node it holds.
    struct LevelRegulatorLink {
        HRegler* regulator = nullptr;
        int32_t conduit = -1;
        int32_t node = -1;
    };
    std::vector<LevelRegulatorLink> levelRegulators;
    double headTol = 0.0;
    int32_t maxTrials = 0;
    bool allowPonding = false;
    bool waterReturn = false;
    bool preissmannSlot = false;
    int32_t normalFlowLimited = 0;
    int32_t inertialDamping = 0;
    bool laneKernel = false; ///< the processor solves plain circles four at a time
    /// What the write-back at the end of the last step left: while the engine's state generation is still
    /// the one it recorded, the objects hold what the arrays hold, so the passes that start a step read the
    /// arrays, and the step length takes the shortest times found there instead of a pass over the objects.
    struct WriteBack {
        std::optional<uint64_t> generation;
        ShortestTime courant;     ///< of the conduits
        ShortestTime depthChange; ///< of the nodes
        /// Whether nothing was written to an element since, so that the arrays may stand for the objects.
        bool Holds(uint64_t stateGeneration) const { return generation == stateGeneration; }
    };
    WriteBack lastWriteBack;
};

// A node's flow state is one line, so the conduit loop meets one line per end node; a conduit's state is four
// lines, the constants on the first two apart from the flags and the state the trials write on the last two.
static_assert(sizeof(DynamicWave::NodeFlow) == DynamicWave::CACHE_LINE &&
              alignof(DynamicWave::NodeFlow) == DynamicWave::CACHE_LINE);
static_assert(sizeof(DynamicWave::ConduitState) == 4 * DynamicWave::CACHE_LINE &&
              alignof(DynamicWave::ConduitState) == DynamicWave::CACHE_LINE);
static_assert(offsetof(DynamicWave::ConduitState, qLimit) < 2 * DynamicWave::CACHE_LINE &&
              offsetof(DynamicWave::ConduitState, isOpen) == 2 * DynamicWave::CACHE_LINE);

} // namespace Orvo::Fluvio::Simulation
