#include "routing/DynamicWave.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementPrefetch.h"
#include "network/HRegler.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Outfall.h"
#include "network/QRegler.h"
#include "quality/ConduitStateView.h"
#include "routing/DynamicWaveMirror.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Statistic.h"
#include "routing/TopoSort.h"
#include "xsect/ShapeCircular.h"
#include "xsect/ShapeForceMain.h"
#include "xsect/Xsect.h"
#include "xsect/tables/ShapeTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Orvo::Fluvio::Simulation {

namespace {

constexpr double UNDER_RELAXATION = 0.5; // the solver's own factor, not the shared OMEGA
constexpr double MINSURFAREA = 12.566;   // [ft2]
constexpr double SLOT_THRESHOLD = 0.96;  // share of the crown height where the slot transition starts
constexpr double SLOT_TRANSITION = 4.0;
constexpr double SURCHARGE_LIMIT = 1.25; // share of the crown height where the blend ends
constexpr double SURCHARGE_FACTOR = -15.0;
constexpr double NO_INFLOW_CORRECTION = 0.6;
constexpr double COURANT_FULL_FLOW_SHARE = 0.05;
constexpr double COURANT_MIN_FROUDE = 0.01;
// The division-free bound of a Courant time differs from the time by a few ulp; the margin lies far beyond,
// and outside the range its products may have lost their precision.
constexpr double COURANT_BOUND_MARGIN = 1e-12;
constexpr double COURANT_BOUND_SMALLEST = 1e-250;
constexpr double COURANT_BOUND_LARGEST = 1e250;
constexpr double NODE_DEPTH_SHARE = 0.25;
constexpr double MSEC_PER_SEC = 1000.0;
constexpr std::size_t PREFETCH_AHEAD = 16; // element objects fetched ahead when the arrays meet the objects

#ifdef FLUVIO_CHECK_MIRROR
constexpr bool CHECK_MIRROR = true;
#else
constexpr bool CHECK_MIRROR = false;
#endif

using namespace Mirror;

// The element's name for a message in plain text; a character beyond ASCII shows as '?'.
std::string PlainName(std::wstring_view name) {
    std::string text;
    for (const wchar_t ch : name) {
        text += ch > 0 && ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return text;
}

} // namespace

DynamicWave::DynamicWave(FluvioSimulationImpl& owner) : Routing(owner) {
    modelType = RouteModelType::DynamicWaveRouting;
    variableStep = 0.0;
}

DynamicWave::~DynamicWave() = default;

void DynamicWave::Open() {
    linkSorter->SortLinksSimple();
    InitHotStart();
    Init();
}

void DynamicWave::Close() {
    Routing::Close();
}

void DynamicWave::ValidateGeneralLayout() {
    linkSorter->ValidateGeneralLayout();
}

void DynamicWave::Init() {
    const ProjectOptions& options = engine.options;
    minSurfArea = options.minSurfArea != 0.0 ? options.minSurfArea : MINSURFAREA;
    ValidateGeneralLayout();
    variableStep = 0.0;
    conduitUpdates = 0;
    laneUpdates = 0;
    nodeLaneUpdates = 0;
    for (Node* node : engine.nodes) {
        node->newSurfArea = 0.0;
        node->oldSurfArea = 0.0;
    }
    trueConduits.clear();
    otherLinks.clear();
    for (Link* link : engine.links) {
        link->flowClass = FlowClass::Dry;
        link->dqdh = 0.0;
        if (link->isConduit && !link->xsect->isDummy) {
            trueConduits.push_back(link);
        } else {
            otherLinks.push_back(link);
        }
    }
    if (!options.hotStart && !engine.statesInitialised) {
        EstimateInitialDepths();
    }
    Routing::Init();
    BuildArrays();
}

void DynamicWave::EstimateInitialDepths() {
    // inflow and outflow serve as sum of the adjacent link depths and as their count
    for (Node* node : engine.nodes) {
        node->inflow = 0.0;
        node->outflow = 0.0;
    }
    for (Link* link : engine.links) {
        const double y = link->newDepth > Const::FUDGE ? link->newDepth + link->offset1 : 0.0;
        for (Node* node : {link->node1, link->node2}) {
            node->inflow += y;
            node->outflow += 1.0;
        }
    }
    for (Node* node : engine.nodes) {
        if (!node->isOutfall && !node->isStorage && node->initDepth <= 0.0 && node->outflow > 0.0) {
            node->newDepth = node->inflow / node->outflow;
        }
    }
    for (Link* link : engine.links) {
        link->SetOutfallDepth();
    }
    for (Conduit* conduit : engine.conduits) {
        if (conduit->q0 != 0.0) {
            continue;
        }
        const double yFull = conduit->xsect->yFull;
        const double y1 = std::clamp(conduit->node1->newDepth - conduit->offset1, 0.0, yFull);
        double y2 = std::clamp(conduit->node2->newDepth - conduit->offset2, 0.0, yFull);
        // a closed flap gate keeps the outfall's level out of the conduit
        const auto* outfall =
            conduit->node2->isOutfall ? static_cast<const Outfall*>(conduit->node2) : nullptr;
        if (outfall && outfall->GateHolds(conduit->node1->newDepth + conduit->node1->invertElev)) {
            y2 = y1;
        }
        conduit->newDepth = std::max(0.5 * (y1 + y2), Const::FUDGE);
    }
}

double DynamicWave::GetRoutingStep() {
    if constexpr (CHECK_MIRROR) {
        CheckMirror(true);
    }
    const ProjectOptions& options = engine.options;
    if (engine.links.empty() || options.courantFactor == 0.0 || options.minRouteStep > fixedStep) {
        return Routing::GetRoutingStep();
    }
    variableStep = variableStep == 0.0 ? options.minRouteStep : ComputeVariableStep(fixedStep);
    variableStep = std::floor(MSEC_PER_SEC * variableStep) / MSEC_PER_SEC;
    previousStep = routingStep;
    routingStep = variableStep;
    return routingStep;
}

double DynamicWave::ComputeVariableStep(double maxStep) {
    Conduit* criticalConduit = nullptr;
    Node* criticalNode = nullptr;
    const double tLink = ConduitCourantStep(maxStep, criticalConduit);
    const double tNode = NodeDepthStep(tLink, criticalNode);
    double t = tLink;
    if (tLink > tNode) {
        t = tNode;
        criticalConduit = nullptr;
    }
    if (criticalConduit != nullptr) {
        criticalConduit->stats.courantCount += 1.0;
    }
    if (criticalNode != nullptr) {
        criticalNode->stats.courantCount += 1.0;
    }
    return std::max(t, engine.options.minRouteStep);
}

double DynamicWave::CourantTime(const ConduitState& c, double newFlow, double newVolume) const {
    const double q = std::fabs(newFlow) / c.barrels;
    if (!(q > COURANT_FULL_FLOW_SHARE * c.qFull && c.a1 > Const::FUDGE && c.froude > COURANT_MIN_FROUDE)) {
        return std::numeric_limits<double>::infinity();
    }
    return newVolume / c.barrels / q * c.modLength / c.length * c.froude / (1.0 + c.froude) *
           engine.options.courantFactor;
}

// The time is v / |Q| * L' / L * F / (1 + F) * courantFactor up to rounding, for one barrel or many; with
// both sides multiplied out, the test needs no division, and a conduit it rules out cannot have a time
// shorter than the one given, which is all the step length asks of most conduits.
bool DynamicWave::CourantTimeMayBeShorter(const ConduitState& c, double newFlow, double newVolume,
                                          double shortest) const {
    const double time = newVolume * c.modLength * c.froude * engine.options.courantFactor;
    const double bound = shortest * std::fabs(newFlow) * c.length * (1.0 + c.froude);
    const bool inRange = time > COURANT_BOUND_SMALLEST && time < COURANT_BOUND_LARGEST &&
                         bound > COURANT_BOUND_SMALLEST && bound < COURANT_BOUND_LARGEST;
    return !inRange || time * (1.0 - COURANT_BOUND_MARGIN) < bound;
}

double DynamicWave::NodeDepthTime(std::size_t k, double newDepth) const {
    const NodeState& s = nodeState[k];
    const double infinity = std::numeric_limits<double>::infinity();
    if (nodeFlow[k].isOutfall || newDepth <= Const::FUDGE || newDepth + Const::FUDGE >= s.crownDepth) {
        return infinity;
    }
    const double d = NODE_DEPTH_SHARE * s.crownDepth;
    if (d < Const::FUDGE || s.dYdT < Const::FUDGE) {
        return infinity;
    }
    return d / s.dYdT;
}

// The step length depends on flows, volumes and depths that the host may have written through the result
// records since the last step; only then are they read from the element objects. Else the write-back has
// already found the shortest time and the first element that has it, which is what the pass would find.
double DynamicWave::ConduitCourantStep(double tMax, Conduit*& critical) const {
    // a conduit without geometry has no area and never limits the step, so the true conduits suffice
    double t = tMax;
    if (lastWriteBack.Holds(engine.stateGeneration)) {
        const ShortestTime& shortest = lastWriteBack.courant;
        if (shortest.time < t) {
            t = shortest.time;
            critical = conduitState[static_cast<std::size_t>(shortest.index)].conduit;
        }
        return t;
    }
    const std::size_t count = conduitState.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + PREFETCH_AHEAD < count) {
            const Conduit* next = conduitState[k + PREFETCH_AHEAD].conduit;
            PrefetchFields(next->newFlow, next->newVolume);
        }
        const ConduitState& c = conduitState[k];
        const double newFlow = c.conduit->newFlow;
        const double newVolume = c.conduit->newVolume;
        if (!CourantTimeMayBeShorter(c, newFlow, newVolume, t)) {
            continue;
        }
        const double tc = CourantTime(c, newFlow, newVolume);
        if (tc < t) {
            t = tc;
            critical = c.conduit;
        }
    }
    return t;
}

double DynamicWave::NodeDepthStep(double tMax, Node*& critical) const {
    double t = tMax;
    if (lastWriteBack.Holds(engine.stateGeneration)) {
        const ShortestTime& shortest = lastWriteBack.depthChange;
        if (shortest.time < t) {
            t = shortest.time;
            critical = nodeState[static_cast<std::size_t>(shortest.index)].node;
        }
        return t;
    }
    const std::size_t count = nodeState.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + PREFETCH_AHEAD < count) {
            PrefetchFields(nodeState[k + PREFETCH_AHEAD].node->newDepth);
        }
        const double t1 = NodeDepthTime(k, nodeState[k].node->newDepth);
        if (t1 < t) {
            t = t1;
            critical = nodeState[k].node;
        }
    }
    return t;
}

int DynamicWave::FlowExecute() {
    Routing::FlowExecute();
    steps = 0;
    converged = false;
    omega = UNDER_RELAXATION;
    if constexpr (CHECK_MIRROR) {
        CheckMirror(false);
    }
    GatherStepState(); // also resets the per-step state of the nodes; the first trial starts the conduits
    for (Link* link : otherLinks) {
        link->bypassed = false;
        link->surfArea1 = 0.0;
        link->surfArea2 = 0.0;
        if (link->isConduit) {
            auto* conduit = static_cast<Conduit*>(link);
            conduit->a2 = conduit->a1;
        }
    }
    // From the third trial on a link is bypassed when both its nodes converged in the trial before; the link
    // loops of the trial set the flags as they reach each link, which is the same as setting them all between
    // the trials. A step that ends at the trial limit still leaves the flags of its last trial.
    const int32_t trialLimit = maxTrials;
    while (steps < trialLimit) {
        ExecuteTrial();
        ++steps;
        if (steps > 1 && converged) {
            break;
        }
    }
    if (steps == trialLimit && steps > 1 && !converged) {
        SetBypassFlags();
    }
    if (preissmannSlot) {
        BookSlotVolumes();
    }
    ScatterStepState(); // also marks the conduits that run at their capacity
    for (const int32_t k : dummyConduitIndex) {
        auto* conduit = static_cast<Conduit*>(otherLinks[static_cast<std::size_t>(k)]);
        const Node* n1 = conduit->node1;
        const Node* n2 = conduit->node2;
        conduit->capacityLimited = RunsAtCapacity(
            conduit->a1, conduit->xsect->aFull, [&] { return std::fabs(conduit->slope) * conduit->length; },
            [&] { return (n1->newDepth + n1->invertElev) - (n2->newDepth + n2->invertElev); });
    }
    if constexpr (CHECK_MIRROR) {
        CheckMirror(true);
    }
    return steps;
}

void DynamicWave::SetBypassFlags() {
    for (ConduitState& c : conduitState) {
        c.bypassed = Bypassed(c.n1, c.n2);
    }
    for (std::size_t k = 0; k < otherLinks.size(); ++k) {
        otherLinks[k]->bypassed = Bypassed(otherLinkNode1[k], otherLinkNode2[k]);
    }
}

void DynamicWave::ExecuteTrial() {
    const auto nodeCount = static_cast<int32_t>(nodeFlow.size());
    for (int32_t i = 0; i < nodeCount; ++i) {
        PrepareNodeTrial(i);
    }
    converged = true;
    const bool setBypass = steps > 1;
    SolveConduits(setBypass, steps == 0);
    for (std::size_t k = 0; k < otherLinks.size(); ++k) {
        if (setBypass) {
            otherLinks[k]->bypassed = Bypassed(otherLinkNode1[k], otherLinkNode2[k]);
        }
        ComputeNonConduitFlow(k);
    }
    if (!levelRegulators.empty()) {
        HoldRegulatedLevels();
    }
    // outfalls take their depth from the flows just computed
    for (const OutfallLink& o : outfallLinks) {
        if (o.conduit >= 0) {
            o.link->newFlow = conduitState[static_cast<std::size_t>(o.conduit)].newFlow;
        }
        o.link->SetOutfallDepth();
        if (o.node1 >= 0) {
            nodeFlow[static_cast<std::size_t>(o.node1)].newDepth = o.link->node1->newDepth;
        }
        if (o.node2 >= 0) {
            nodeFlow[static_cast<std::size_t>(o.node2)].newDepth = o.link->node2->newDepth;
        }
    }
    ComputeNodeDepths();
}

// A node's depth depends only on its own state and on the flows of this trial, so nodes on the plain
// free-surface path wait in a group until it is full and are solved together.
void DynamicWave::ComputeNodeDepths() {
    std::array<int32_t, LANES> group{};
    std::array<double, LANES> groupPrevious{};
    std::size_t waiting = 0;
    const auto nodeCount = static_cast<int32_t>(nodeFlow.size());
    for (int32_t i = 0; i < nodeCount; ++i) {
        NodeFlow& n = nodeFlow[static_cast<std::size_t>(i)];
        if (n.isOutfall) {
            continue;
        }
        if (laneKernel && OnPlainFreeSurface(i)) {
            group[waiting] = i;
            groupPrevious[waiting++] = n.newDepth;
            if (waiting == LANES) {
                SolveNodeLanes(group.data());
                for (std::size_t l = 0; l < LANES; ++l) {
                    MarkNodeConvergence(group[l], groupPrevious[l]);
                }
                waiting = 0;
            }
            continue;
        }
        const double yPrev = n.newDepth;
        ComputeNodeDepth(i);
        MarkNodeConvergence(i, yPrev);
    }
    for (std::size_t l = 0; l < waiting; ++l) {
        ComputeNodeDepth(group[l]);
        MarkNodeConvergence(group[l], groupPrevious[l]);
    }
}

// A level regulator throttles its conduit within every trial, before the node depths are computed, so that
// the equations of both end nodes see the flow it lets through: the water it holds back stays in the
// upstream node, which fills and, when full, floods, and the balance closes.
void DynamicWave::HoldRegulatedLevels() {
    const double dt = routingStep;
    for (const LevelRegulatorLink& r : levelRegulators) {
        ConduitState& c = conduitState[static_cast<std::size_t>(r.conduit)];
        const auto held = static_cast<std::size_t>(r.node);
        // the regulated node stays the one the regulator was given, also for a conduit the model turned round
        const auto other = static_cast<std::size_t>(c.n2 == r.node ? c.n1 : c.n2);
        NodeFlow& n2 = nodeFlow[held];
        NodeFlow& n1 = nodeFlow[other];
        const NodeState& s2 = nodeState[held];
        // the flow into the held node, whichever way the model turned the conduit
        const double sign = c.n2 == r.node ? 1.0 : -1.0;
        // the depth the held node's free-surface equation reaches in this trial with the whole flow
        const double dV = 0.5 * (s2.oldNetInflow + n2.inflow - n2.outflow) * dt;
        const double depth2 = s2.oldDepth + dV / n2.newSurfArea;
        const double cut = r.regulator->AdjustLevel(dt, depth2, n2.newSurfArea, sign * c.newFlow);
        if (cut == 0.0) {
            continue;
        }
        c.newFlow -= sign * cut;
        c.q1 = c.newFlow / c.barrels;
        n2.inflow -= cut;
        n1.outflow -= cut;
    }
}

bool DynamicWave::OnPlainFreeSurface(int32_t i) const {
    const NodeFlow& n = nodeFlow[static_cast<std::size_t>(i)];
    const NodeState& s = nodeState[static_cast<std::size_t>(i)];
    const double yLast = n.newDepth;
    return !n.isStorage && !(n.canPond && yLast > s.fullDepth) && yLast <= s.crownDepth &&
           !(preissmannSlot && yLast > SLOT_THRESHOLD * s.crownDepth);
}

void DynamicWave::MarkNodeConvergence(int32_t i, double yPrev) {
    NodeFlow& n = nodeFlow[static_cast<std::size_t>(i)];
    n.converged = true;
    if (std::fabs(yPrev - n.newDepth) > headTol) {
        converged = false;
        n.converged = false;
    }
}

void DynamicWave::PrepareNodeTrial(int32_t i) {
    NodeFlow& n = nodeFlow[static_cast<std::size_t>(i)];
    NodeState& s = nodeState[static_cast<std::size_t>(i)];
    double area = 0.0;
    if (n.isStorage) {
        PushNodeState(i);
        area = allowPonding ? s.node->GetPondedArea(n.newDepth) : s.node->GetSurfArea(n.newDepth);
    } else if (allowPonding && n.newDepth > s.fullDepth && s.node->pondedArea > 0.0) {
        // a plain node has no surface area of its own, only the ponded area above its lid
        area = s.node->pondedArea;
    }
    n.newSurfArea = std::max(area, minSurfArea);
    n.inflow = s.newLatFlow;
    n.outflow = 0.0;
    n.sumdqdh = 0.0;
}

void DynamicWave::ComputeNodeDepth(int32_t i) {
    NodeFlow& n = nodeFlow[static_cast<std::size_t>(i)];
    NodeState& s = nodeState[static_cast<std::size_t>(i)];
    const double dt = routingStep;
    const double yCrown = s.crownDepth;
    const double yOld = s.oldDepth;
    const double yLast = n.newDepth;
    s.overflow = 0.0;
    s.slotArea = 0.0;
    double area = n.newSurfArea;

    const double dQ = n.inflow - n.outflow;
    double losses = 0.0;
    if (n.isStorage) {
        PushNodeState(i);
        losses = s.node->GetLosses(dt);
    }
    const double dV = 0.5 * (s.oldNetInflow + dQ) * dt - losses;
    const bool ponded = n.canPond && yLast > s.fullDepth;
    const bool waterReturnOnly = waterReturn && !allowPonding;

    double yNew = 0.0;
    if (yLast <= yCrown || n.isStorage || ponded || (preissmannSlot && yLast < s.fullDepth)) {
        // free-surface equation
        if (preissmannSlot && !n.isStorage && !ponded && yLast > SLOT_THRESHOLD * yCrown) {
            // the slot narrows the surface from the pipes' width to the manhole area above the crown
            const double y96 = SLOT_THRESHOLD * yCrown;
            const double surfArea = s.node->surfArea;
            const double linkSurfArea = s.node->linkSurfArea;
            if (surfArea > 0.0 && linkSurfArea > 0.0) {
                const double a0 = std::max(linkSurfArea, area);
                const double x = (yLast - y96) / y96 * SLOT_TRANSITION * std::log(surfArea / a0);
                area = std::max(a0 * std::exp(x), surfArea);
            } else {
                area = surfArea;
            }
            n.newSurfArea = area;
            s.slotArea = area;
        }
        const double dy = area == 0.0 ? 0.0 : dV / area;
        if (!ponded) {
            s.oldSurfArea = n.newSurfArea;
        }
        yNew = yOld + dy;
        if (steps > 0) {
            yNew = (1.0 - omega) * yLast + omega * yNew;
        }
        if (ponded && yNew < s.fullDepth) {
            yNew = s.fullDepth - Const::FUDGE;
        }
        if (waterReturnOnly) {
            if (yNew > s.fullDepth) {
                yNew = s.fullDepth + Const::FUDGE;
            }
            if (n.isStorage && yNew < s.fullDepth && s.fullVolume < s.oldVolume) {
                yNew = s.fullDepth + Const::FUDGE;
            }
        }
    } else {
        // surcharge equation
        const double corr = n.degree < 0 ? NO_INFLOW_CORRECTION : 1.0;
        double denom = n.sumdqdh;
        if (yLast < SURCHARGE_LIMIT * yCrown) {
            // blends from the free-surface storage term at the crown to the pure dqdh term
            const double f = (yLast - yCrown) / yCrown;
            denom += (s.oldSurfArea / dt - n.sumdqdh) * std::exp(SURCHARGE_FACTOR * f);
        }
        const double dy = denom == 0.0 ? 0.0 : corr * dQ / denom;
        yNew = yLast + dy;
        if (yNew < yCrown) {
            yNew = yCrown - Const::FUDGE;
        }
        if (n.canPond && yNew > s.fullDepth) {
            yNew = s.fullDepth + Const::FUDGE;
        }
        if (waterReturnOnly &&
            (yNew > s.fullDepth + s.surDepth || (yNew < s.fullDepth && s.fullVolume < s.oldVolume))) {
            yNew = s.fullDepth + s.surDepth + Const::FUDGE;
        }
    }
    yNew = std::max(yNew, 0.0);
    const double yMax = n.canPond ? s.fullDepth : s.fullDepth + s.surDepth;
    if (yNew > yMax) {
        yNew = ComputeFloodedDepth(i, dV, yNew, yMax);
    } else if (n.isStorage) {
        s.newVolume = s.node->GetVolume(yNew);
    } else {
        s.newVolume = s.fullDepth > 0.0 ? yNew / s.fullDepth * s.fullVolume : 0.0;
    }
    s.dYdT = std::fabs(yNew - yOld) / dt;
    n.newDepth = yNew;
}

// The conduits count their water only up to the crown and the node its own volume; what the free-surface
// equation stores above the crown over the slot's wider surface is booked apart, with the area of the
// step's last trial.
void DynamicWave::BookSlotVolumes() {
    const std::size_t count = nodeFlow.size();
    for (std::size_t i = 0; i < count; ++i) {
        const NodeFlow& n = nodeFlow[i];
        NodeState& s = nodeState[i];
        Node& node = *s.node;
        const double yCrown = s.crownDepth;
        const double slotArea = std::exchange(s.slotArea, 0.0);
        if (n.isStorage || n.isOutfall || n.newDepth <= yCrown) {
            node.slotVolume = 0.0;
            continue;
        }
        if (slotArea <= 0.0) {
            continue; // above the lid or under the surcharge equation the slot holds what it held
        }
        const auto aboveCrown = [&](double y) {
            return std::clamp(y, yCrown, std::max(s.fullDepth, yCrown));
        };
        const double ownArea = s.fullDepth > 0.0 ? s.fullVolume / s.fullDepth : 0.0;
        node.slotVolume += (slotArea - ownArea) * (aboveCrown(n.newDepth) - aboveCrown(s.oldDepth));
    }
}

double DynamicWave::ComputeFloodedDepth(int32_t i, double dV, double yNew, double yMax) {
    NodeState& s = nodeState[static_cast<std::size_t>(i)];
    const double dt = routingStep;
    if (!waterReturn) {
        // the excess leaves the system
        s.overflow = dV / dt;
        s.newVolume = s.fullVolume;
        yNew = yMax;
    } else {
        // the water stays in the node above its full volume
        s.newVolume = std::max(s.oldVolume + dV, s.fullVolume);
        s.overflow = (s.newVolume - std::max(s.oldVolume, s.fullVolume)) / dt;
    }
    if (s.overflow < Const::FUDGE) {
        s.overflow = 0.0;
    }
    s.overflowVolume = s.overflow * dt;
    return yNew;
}

void DynamicWave::MarkCapacityLimited(ConduitState& c) {
    const NodeFlow& n1 = nodeFlow[static_cast<std::size_t>(c.n1)];
    const NodeFlow& n2 = nodeFlow[static_cast<std::size_t>(c.n2)];
    c.capacityLimited = RunsAtCapacity(
        c.a1, c.aFull, [&] { return std::fabs(c.conduit->slope) * c.length; },
        [&] { return (n1.newDepth + n1.invertElev) - (n2.newDepth + n2.invertElev); });
}

// ---------------------------------------------------------------------------------------------------------
// Exchange with the element objects. The trial loop runs on the arrays; the objects receive the results at
// the end of every step, so result records, statistics and balance see the state of the step as it ends.

void DynamicWave::BuildArrays() {
    const ProjectOptions& options = engine.options;
    headTol = options.headTol;
    maxTrials = options.maxTrials;
    allowPonding = options.allowPonding;
    waterReturn = options.waterReturn;
    preissmannSlot = options.preissmannSlot.value_or(false);
    normalFlowLimited = static_cast<int32_t>(options.normalFlowLimited);
    inertialDamping = static_cast<int32_t>(options.inertialDamping);
    laneKernel = lanesAllowed && LanesSupported();

    // node positions ordered by the nodes' addresses: a lookup by address that needs little memory while the
    // run is being set up, which is when the memory of the whole network peaks
    std::vector<int32_t> byAddress(engine.nodes.size());
    nodeFlow.assign(engine.nodes.size(), NodeFlow{});
    nodeState.assign(engine.nodes.size(), NodeState{});
    for (std::size_t i = 0; i < engine.nodes.size(); ++i) {
        Node* node = engine.nodes[i];
        byAddress[i] = static_cast<int32_t>(i);
        NodeState& s = nodeState[i];
        s.node = node;
        ToArrays<AT_INIT>(NODE, *node, nodeFlow[i], s);
        s.crownDepth = node->crownElev - node->invertElev;
    }
    const std::vector<Node*>& nodes = engine.nodes;
    const auto address = [&nodes](int32_t i) { return nodes[static_cast<std::size_t>(i)]; };
    std::sort(byAddress.begin(), byAddress.end(),
              [&](int32_t a, int32_t b) { return std::less<const Node*>()(address(a), address(b)); });
    const auto indexOf = [&](const Node* node) {
        const auto it =
            std::lower_bound(byAddress.begin(), byAddress.end(), node, [&](int32_t i, const Node* key) {
                return std::less<const Node*>()(address(i), key);
            });
        if (it == byAddress.end() || address(*it) != node) {
            throw std::out_of_range("a link ends at a node the engine does not know");
        }
        return *it;
    };

    conduitState.assign(trueConduits.size(), ConduitState{});
    for (std::size_t k = 0; k < trueConduits.size(); ++k) {
        auto* conduit = static_cast<Conduit*>(trueConduits[k]);
        ConduitState& c = conduitState[k];
        const Xsect& x = *conduit->xsect;
        c.conduit = conduit;
        c.n1 = indexOf(conduit->node1);
        c.n2 = indexOf(conduit->node2);
        ToArrays<AT_INIT>(CONDUIT, *conduit, c);
        ToArrays<AT_INIT>(SECTION, x, c);
        c.isForceMain = dynamic_cast<const ShapeForceMain*>(&x) != nullptr;
        c.width96 = x.GetWidth96();
        // a plain circle with the standard tables is evaluated inline; every other section virtually
        if (typeid(x) == typeid(ShapeCircular)) {
            const auto& circle = static_cast<const ShapeCircular&>(x);
            c.isCircle = !circle.isOpen && circle.aTable.data() == ShapeTables::A_Circ.data() &&
                         circle.rTable.data() == ShapeTables::R_Circ.data() &&
                         circle.wTable.data() == ShapeTables::W_Circ.data() &&
                         circle.aTable.size() == ShapeTables::A_Circ.size() &&
                         circle.rTable.size() == ShapeTables::R_Circ.size() &&
                         circle.wTable.size() == ShapeTables::W_Circ.size();
        }
        c.length = conduit->GetLength();
        c.outfallEnd = conduit->node1->isOutfall || conduit->node2->isOutfall;
        // a flap gate can only act when the conduit has one or ends at an outfall
        c.checkFlapGate = conduit->hasFlapGate || c.outfallEnd;
        c.flowRegulator = dynamic_cast<const QRegler*>(conduit) != nullptr;
        // the lanes give no storage node the special surface shares of its full pipe ends
        c.laneEligible = c.isCircle && !c.isForceMain && !c.prandtlColebrook && !c.hasLosses &&
                         !c.checkFlapGate && !c.flowRegulator && !conduit->node1->isStorage &&
                         !conduit->node2->isStorage;
    }
    levelRegulators.clear();
    for (std::size_t i = 0; i < nodeFlow.size(); ++i) {
        HRegler* regulator = nodeState[i].node->levelRegulator;
        if (regulator == nullptr) {
            continue;
        }
        for (std::size_t k = 0; k < conduitState.size(); ++k) {
            if (conduitState[k].conduit == regulator) {
                levelRegulators.push_back({regulator, static_cast<int32_t>(k), static_cast<int32_t>(i)});
            }
        }
    }

    otherLinkNode1.clear();
    otherLinkNode2.clear();
    dummyConduitIndex.clear();
    for (std::size_t k = 0; k < otherLinks.size(); ++k) {
        Link* link = otherLinks[k];
        otherLinkNode1.push_back(indexOf(link->node1));
        otherLinkNode2.push_back(indexOf(link->node2));
        if (link->isConduit) {
            dummyConduitIndex.push_back(static_cast<int32_t>(k));
        }
    }

    // the true conduits are a subsequence of the links, so one walk in link order finds their positions
    outfallLinks.clear();
    conduitLinkIndex.assign(trueConduits.size(), 0);
    statsInWriteBack.assign(engine.links.size(), 0);
    std::size_t nextConduit = 0;
    for (std::size_t i = 0; i < engine.links.size(); ++i) {
        Link* link = engine.links[i];
        const bool isTrueConduit = nextConduit < trueConduits.size() && trueConduits[nextConduit] == link;
        const int32_t conduit = isTrueConduit ? static_cast<int32_t>(nextConduit++) : -1;
        if (isTrueConduit) {
            conduitLinkIndex[static_cast<std::size_t>(conduit)] = static_cast<int32_t>(i);
            statsInWriteBack[i] = 1;
        }
        if (!link->node1->isOutfall && !link->node2->isOutfall) {
            continue;
        }
        OutfallLink o;
        o.link = link;
        o.conduit = conduit;
        o.node1 = link->node1->isOutfall ? indexOf(link->node1) : -1;
        o.node2 = link->node2->isOutfall ? indexOf(link->node2) : -1;
        outfallLinks.push_back(o);
    }
}

void DynamicWave::GatherStepState() {
    const std::size_t nodeCount = nodeFlow.size();
    for (std::size_t i = 0; i < nodeCount; ++i) {
        if (i + PREFETCH_AHEAD < nodeCount) {
            PrefetchToRead<AT_GATHER>(NODE, *nodeState[i + PREFETCH_AHEAD].node);
        }
        NodeFlow& n = nodeFlow[i];
        NodeState& s = nodeState[i];
        ToArrays<AT_GATHER>(NODE, *s.node, n, s);
        n.converged = false;
        s.dYdT = 0.0;
    }
}

void DynamicWave::ScatterStepState() {
    Statistic& statistics = *engine.statistics;
    const double dt = routingStep;
    const DateTime time = GetDateTime();
    // a step skipped as steady keeps the old state of the step before for its statistics
    const bool keepOldState = !engine.options.skipSteadySteps;
    ShortestTime& shortestCourant = lastWriteBack.courant;
    ShortestTime& shortestDepthChange = lastWriteBack.depthChange;
    shortestCourant = ShortestTime{};
    shortestDepthChange = ShortestTime{};
    const std::size_t nodeCount = nodeFlow.size();
    for (std::size_t i = 0; i < nodeCount; ++i) {
        if (i + PREFETCH_AHEAD < nodeCount) {
            PrefetchToWrite<LEFT_EQUAL>(NODE, *nodeState[i + PREFETCH_AHEAD].node);
        }
        const NodeFlow& n = nodeFlow[i];
        const NodeState& s = nodeState[i];
        ToObject<LEFT_EQUAL>(NODE, *s.node, n, s);
        shortestDepthChange.Take(NodeDepthTime(i, n.newDepth), i);
    }
    const std::size_t count = conduitState.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + PREFETCH_AHEAD < count) {
            Conduit* next = conduitState[k + PREFETCH_AHEAD].conduit;
            PrefetchToWrite<AT_WRITE_BACK>(CONDUIT, *next);
            PrefetchBetween(&next->stats, &next->bypassed, CACHE_LINE_BYTES);
        }
        ConduitState& c = conduitState[k];
        MarkCapacityLimited(c);
        Conduit* conduit = c.conduit;
        ToObject<AT_WRITE_BACK>(CONDUIT, *conduit, c);
        // a flowing conduit's mid-point area is its area at the new depth
        if (c.newFlow != 0.0) {
            conduit->KeepArea(c.newDepth, c.a1);
        }
        if (CourantTimeMayBeShorter(c, c.newFlow, c.newVolume, shortestCourant.time)) {
            shortestCourant.Take(CourantTime(c, c.newFlow, c.newVolume), k);
        }
        // the link statistics read only the link's own state, which is final here
        const auto link = static_cast<std::size_t>(conduitLinkIndex[k]);
        statistics.UpdateLinkStat(link, dt, time);
        // and after them the state is the old state of the next step, unless something writes it before
        if (keepOldState && plainConduit[link] != 0) {
            conduit->Conduit::SetOldHydState();
        }
    }
    shortcuts.linkStatsUpdated = true;
    if (keepOldState) {
        shortcuts.oldStateKept = engine.stateGeneration;
    }
    lastWriteBack.generation = engine.stateGeneration;
}

ConduitStateView DynamicWave::ConduitStates() const {
    if (conduitState.empty() || !lastWriteBack.Holds(engine.stateGeneration))
        return {};
    ConduitStateView view;
    view.first = reinterpret_cast<const std::byte*>(conduitState.data());
    view.count = conduitState.size();
    view.stride = sizeof(ConduitState);
    view.linkIndex = conduitLinkIndex.data();
    view.newFlow = offsetof(ConduitState, newFlow);
    view.q1 = offsetof(ConduitState, q1);
    view.q2 = offsetof(ConduitState, q1); // one flow per barrel, as the write-back gives the conduit
    view.newDepth = offsetof(ConduitState, newDepth);
    view.newVolume = offsetof(ConduitState, newVolume);
    view.surfArea1 = offsetof(ConduitState, surfArea1);
    view.surfArea2 = offsetof(ConduitState, surfArea2);
    return view;
}

void DynamicWave::PushNodeState(int32_t i) {
    const NodeState& s = nodeState[static_cast<std::size_t>(i)];
    ToObject<AT_PUSH>(NODE, *s.node, nodeFlow[static_cast<std::size_t>(i)], s);
}

void DynamicWave::CheckMirror(bool betweenSteps) const {
    if (!lastWriteBack.Holds(engine.stateGeneration)) {
        return; // the objects were written since, and the solver reads them again
    }
    const auto fail = [](const char* kind, const NetObject& element, const char* field) {
        throw std::logic_error(std::string("the dynamic wave's copy of ") + kind + " " +
                               PlainName(element.name) + " differs in " + field +
                               " from the element, which was written without noting the write");
    };
    for (std::size_t i = 0; i < nodeState.size(); ++i) {
        const NodeFlow& n = nodeFlow[i];
        const NodeState& s = nodeState[i];
        const Node& node = *s.node;
        const char* field = nullptr;
        if (n.isOutfall) {
            field = betweenSteps
                        ? FirstDifference<LEFT_EQUAL, BOOKED_AT_OUTFALLS>(NODE, node, n, s)
                        : FirstDifference<LEFT_EQUAL, BOOKED_AT_OUTFALLS | STEP_REWRITES>(NODE, node, n, s);
        } else {
            field = betweenSteps ? FirstDifference<LEFT_EQUAL, 0>(NODE, node, n, s)
                                 : FirstDifference<LEFT_EQUAL, STEP_REWRITES>(NODE, node, n, s);
        }
        if (field != nullptr) {
            fail("node", node, field);
        }
    }
    for (const ConduitState& c : conduitState) {
        if (const char* field = FirstDifference<AT_WRITE_BACK, 0>(CONDUIT, *c.conduit, c)) {
            fail("conduit", *c.conduit, field);
        }
    }
}

} // namespace Orvo::Fluvio::Simulation
