#include "quality/QualityRouting.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/ElementPrefetch.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Storage.h"
#include "quality/Pollutant.h"
#include "quality/Treatment.h"
#include "xsect/Xsect.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double MIN_VELOCITY = 1e-10;      ///< [ft/s]
constexpr double MIN_STORED_VOLUME = 1e-10; ///< [ft3]

constexpr uint8_t NODE_STORAGE = 1;
constexpr uint8_t NODE_OUTFALL = 2;
constexpr uint8_t NODE_TREATED = 4;

constexpr uint32_t LINK_MIXES = 1;    ///< a true conduit, which holds water of its own
constexpr uint32_t LINK_REVERSED = 2; ///< the flow of this step runs from node2 to node1
constexpr uint32_t LINK_DRY = 4;      ///< the depth of this step is at most FUDGE; told under plug flow only
/// An end of the link is an outfall, whose concentration follows the load arriving at the end of the step:
/// only such a link books the flow and load it delivers there.
constexpr uint32_t LINK_OUTFALL_END = 8;
constexpr uint32_t LINK_FIXED = LINK_MIXES | LINK_OUTFALL_END; ///< what a run's start sets once

// The passes over the elements walk objects that live apart on the heap, each with its quality array in a
// block of its own. An element is fetched this far ahead of the one worked on, its array half as far (by
// then the pointer has arrived).
constexpr std::size_t OBJECT_AHEAD = 2 * PREFETCH_DISTANCE;
constexpr std::size_t ARRAY_AHEAD = PREFETCH_DISTANCE;

template <class T, class Fetch>
[[gnu::always_inline]] inline void FetchAhead(const std::vector<T*>& list, std::size_t i,
                                              std::size_t distance, Fetch fetch) {
    if (i + distance < list.size())
        fetch(*list[i + distance]);
}

// The quality array ARRAY_AHEAD places ahead, to be written. The lists of the arrays run on by that many
// nulls, so that the end of a pass needs no test (a hint never faults, so a null is harmless).
[[gnu::always_inline]] inline void FetchQualityAhead(double* const* quality, std::size_t i) {
    __builtin_prefetch(quality[i + ARRAY_AHEAD], 1);
}

// The water the balance counts in a node: a surcharged node also holds what its slot stores.
double StoredVolume(const Node& n) {
    return n.newVolume + n.slotVolume;
}

// The flows at a link's node1 and node2 ends, positive towards node2, from its flow and, for a conduit, its
// flows per barrel at the ends: a conduit of the kinematic wave takes in and gives out different flows.
[[gnu::always_inline]] inline std::pair<double, double> EndFlows(double flow, double q1, double q2,
                                                                 bool mixes, double barrels) {
    if (!mixes)
        return {flow, flow};
    const double qIn = std::fabs(q1) * barrels;
    const double qOut = std::fabs(q2) * barrels;
    return flow >= 0.0 ? std::pair{qIn, qOut} : std::pair{-qOut, -qIn};
}

std::pair<double, double> EndFlows(const Link& l, bool mixes, double barrels) {
    if (!mixes)
        return {l.newFlow, l.newFlow};
    const auto& conduit = static_cast<const Conduit&>(l);
    return EndFlows(l.newFlow, conduit.q1, conduit.q2, mixes, barrels);
}

// What the quality routing reads of a link at the end of a step.
struct LinkStepState {
    double flow = 0.0;   ///< [ft3/s]
    double q1 = 0.0;     ///< a conduit's flow per barrel at the node1 end [ft3/s]
    double q2 = 0.0;     ///< and at the node2 end
    double depth = 0.0;  ///< [ft]
    double volume = 0.0; ///< [ft3]
    double surf1 = 0.0;  ///< surface area per barrel the node1 equation counted [ft2]
    double surf2 = 0.0;
    double a1 = 0.0; ///< a conduit's area per barrel at the node1 end [ft2]; read for a weighted scheme
    double a2 = 0.0; ///< and at the node2 end
};

[[gnu::always_inline]] inline LinkStepState StateOf(const Link& link, bool mixes, bool areas = false) {
    LinkStepState s{link.newFlow, 0.0, 0.0, link.newDepth, link.newVolume, link.surfArea1, link.surfArea2};
    if (mixes) {
        const auto& conduit = static_cast<const Conduit&>(link);
        s.q1 = conduit.q1;
        s.q2 = conduit.q2;
        if (areas) {
            s.a1 = conduit.a1;
            s.a2 = conduit.a2;
        }
    }
    return s;
}

[[gnu::always_inline]] inline LinkStepState StateOf(const ConduitStateView& view, const std::byte* record) {
    return {ConduitStateView::Read(record, view.newFlow),   ConduitStateView::Read(record, view.q1),
            ConduitStateView::Read(record, view.q2),        ConduitStateView::Read(record, view.newDepth),
            ConduitStateView::Read(record, view.newVolume), ConduitStateView::Read(record, view.surfArea1),
            ConduitStateView::Read(record, view.surfArea2)};
}

// The water a conduit holds as a weighted scheme booked it, in the terms of the mean end flows its nodes
// exchange: the weighted area over the length, less what the scheme's weighting of the flows moved beyond
// their mean over the step. From one step to the next it changes by the mean of the end flows f1 and f2
// (whole link, towards node2) wherever the scheme's continuity held.
double SchemeWater(const ConduitWaterScheme& scheme, const LinkStepState& link, double length, double barrels,
                   double f1, double f2, double dt) {
    const double w = scheme.outletWeight;
    const double stored = ((1.0 - w) * link.a1 + w * link.a2) * length * barrels;
    return stored - (scheme.newFlowWeight - 0.5) * dt * (f1 - f2);
}

// Explicit decay over a step; a step longer than the decay time leaves nothing of the stored mass.
double DecayFactor(const Pollutant& pollutant, double dt) {
    return std::max(1.0 - pollutant.decayRate * dt, 0.0);
}

// A value the host wrote is taken only when it is a concentration.
double Concentration(double c) {
    return std::isfinite(c) && c > 0.0 ? c : 0.0;
}
} // namespace

QualityRouting::QualityRouting(ElementContext& owner) : engine(owner) {}

QualityRouting::~QualityRouting() {
    for (Node* node : engine.nodes) {
        for (Treatment* treatment : node->treatments) {
            if (treatment)
                treatment->BindResidenceTime(nullptr);
        }
    }
}

void QualityRouting::Init() {
    nodeCount = linkCount = pollutantCount = 0;
    treatedNodes.clear();
    // A network without pollutants never routes any, and keeps no quality state.
    if (engine.pollutants.empty())
        return;
    const std::vector<Node*>& nodes = engine.nodes;
    const std::vector<Link*>& links = engine.links;
    const std::size_t n = nodes.size();
    const std::size_t l = links.size();
    const std::size_t pc = engine.pollutants.size();
    // every node array ends in a place of its own for the missing end of a link, which stays empty
    const std::size_t stride = n + 1;
    for (auto* values : {&residenceTime, &lastLateral})
        values->assign(n, 0.0);
    nodeWater.assign(stride, NodeWater{});
    travelTime.assign(l, 0.0);
    linkWater.assign(l, LinkWater{});
    LinkMix unlinked;
    unlinked.node1 = unlinked.node2 = unlinked.receiver = static_cast<int32_t>(n);
    linkMix.assign(l, unlinked);
    for (auto* values : {&nodeConc, &nodeMass, &nodeEndRate, &lateralRate, &nodeMinQual, &nodeMaxQual})
        values->assign(stride * pc, 0.0);
    linkConc.assign(l * pc, 0.0);
    reactedOwed.assign(pc, 0.0);
    decayFactor.assign(pc, 1.0);
    stepDecayed.assign(pc, 0.0);
    reactedRate.assign(pc, 0.0);
    nodeKind.assign(n, 0);
    storageOf.assign(n, nullptr);
    linkRecord.assign(l, nullptr);
    recordsFirst = nullptr;
    recordsLinks = nullptr;
    recordsCount = 0;

    std::unordered_map<const Node*, int32_t> position;
    for (std::size_t i = 0; i < n; ++i) {
        Node& node = *nodes[i];
        position[&node] = static_cast<int32_t>(i);
        nodeKind[i] =
            static_cast<uint8_t>((node.isStorage ? NODE_STORAGE : 0) | (node.isOutfall ? NODE_OUTFALL : 0) |
                                 (node.hasTreatment ? NODE_TREATED : 0));
        if (node.hasTreatment)
            treatedNodes.push_back(static_cast<int32_t>(i));
        storageOf[i] = node.isStorage ? dynamic_cast<const Storage*>(&node) : nullptr;
        for (std::size_t p = 0; p < pc; ++p) {
            const double c = p < node.newQual.size() ? Concentration(node.newQual[p]) : 0.0;
            nodeConc[p * stride + i] = c;
            nodeMinQual[p * stride + i] = p < node.stats.minQual.size() ? node.stats.minQual[p] : c;
            nodeMaxQual[p * stride + i] = p < node.stats.maxQual.size() ? node.stats.maxQual[p] : c;
        }
        for (Treatment* treatment : node.treatments) {
            if (treatment)
                treatment->BindResidenceTime(&residenceTime[i]);
        }
    }
    const auto positionOf = [&position, n](const Node* node) {
        const auto found = node ? position.find(node) : position.end();
        return found == position.end() ? static_cast<int32_t>(n) : found->second;
    };
    // Pumps, weirs, orifices and dummy sections hold no water of their own; only true conduits mix, and
    // decay.
    for (std::size_t i = 0; i < l; ++i) {
        const Link& link = *links[i];
        LinkMix& mix = linkMix[i];
        mix.kind = link.isConduit && link.xsect && !link.xsect->isDummy ? LINK_MIXES : 0;
        if ((mix.kind & LINK_MIXES) != 0) {
            // the balance counts what a lengthened conduit holds over its computational length
            const auto& conduit = static_cast<const Conduit&>(link);
            LinkWater& water = linkWater[i];
            water.barrels = conduit.barrels;
            water.lengthening = conduit.modLength > conduit.length
                                    ? (conduit.modLength - conduit.length) / conduit.length
                                    : 0.0;
        }
        mix.node1 = positionOf(link.node1);
        mix.node2 = positionOf(link.node2);
        const auto outfall = [this, n](int32_t k) {
            return static_cast<std::size_t>(k) < n &&
                   (nodeKind[static_cast<std::size_t>(k)] & NODE_OUTFALL) != 0;
        };
        if (outfall(mix.node1) || outfall(mix.node2))
            mix.kind |= LINK_OUTFALL_END;
        for (std::size_t p = 0; p < pc; ++p)
            linkConc[p * l + i] = p < link.newQual.size() ? Concentration(link.newQual[p]) : 0.0;
    }
    // Links that pass their water through are routed from upstream to downstream; without a complete order
    // they take the list's.
    std::unordered_map<const Link*, int32_t> linkPosition;
    for (std::size_t i = 0; i < l; ++i)
        linkPosition[links[i]] = static_cast<int32_t>(i);
    sortedLink.clear();
    for (const Link* link : engine.sortedLinks) {
        const auto found = linkPosition.find(link);
        if (found != linkPosition.end())
            sortedLink.push_back(found->second);
    }
    if (sortedLink.size() != l) {
        sortedLink.resize(l);
        for (std::size_t i = 0; i < l; ++i)
            sortedLink[i] = static_cast<int32_t>(i);
    }
    nodeMixed.assign(n, 0);
    // The elements' quality arrays keep their blocks while the run lasts (only the run's start sizes them),
    // so the passes reach them without the element.
    nodeQual.assign(n + ARRAY_AHEAD, nullptr);
    for (std::size_t i = 0; i < n; ++i)
        nodeQual[i] = nodes[i]->newQual.size() >= pc ? nodes[i]->newQual.data() : nullptr;
    linkQual.assign(l + ARRAY_AHEAD, nullptr);
    for (std::size_t i = 0; i < l; ++i)
        linkQual[i] = links[i]->newQual.size() >= pc ? links[i]->newQual.data() : nullptr;
    nodeCount = n;
    nodeStride = stride;
    linkCount = l;
    pollutantCount = pc;
    TakeElementState();
    fresh = true;
}

bool QualityRouting::Opened() const {
    return pollutantCount > 0 && engine.nodes.size() == nodeCount && engine.links.size() == linkCount &&
           engine.pollutants.size() == pollutantCount;
}

void QualityRouting::TakeElementState() {
    for (std::size_t i = 0; i < nodeCount; ++i) {
        // an outfall passes all it receives out of the system
        nodeWater[i].newVolume = (nodeKind[i] & NODE_OUTFALL) != 0 ? 0.0 : StoredVolume(*engine.nodes[i]);
        lastLateral[i] = engine.nodes[i]->newLatFlow;
    }
    for (std::size_t i = 0; i < linkCount; ++i) {
        const Link& link = *engine.links[i];
        const bool mixes = (linkMix[i].kind & LINK_MIXES) != 0;
        LinkWater& w = linkWater[i];
        w.newVolume = w.water = mixes ? link.newVolume + link.newVolume * w.lengthening : 0.0;
        std::tie(w.lastFlow1, w.lastFlow2) = EndFlows(link, mixes, w.barrels);
    }
}

void QualityRouting::SaveOldQual(uint64_t stateGeneration) {
    if (!Opened())
        return;
    // a run starts from the state the elements hold when its first step begins, after the host's hot start
    if (fresh)
        TakeElementState();
    hostWrote = fresh || stateGeneration != seenGeneration;
    seenGeneration = stateGeneration;
    for (std::size_t i = 0; i < nodeCount; ++i) {
        FetchQualityAhead(nodeQual.data(), i);
        double* quality = nodeQual[i];
        if (!quality)
            continue;
        if (hostWrote) {
            for (std::size_t p = 0; p < pollutantCount; ++p) {
                const std::size_t k = p * nodeStride + i;
                // what the host wrote since the last step, and what the node holds as a run starts, counts
                // for the statistics as any end-of-step concentration does
                if (quality[p] != nodeConc[k] || fresh) {
                    nodeConc[k] = Concentration(quality[p]);
                    KeepExtremes(i, p);
                }
            }
        }
        // the first value by itself, as a call to clear a single one costs more than clearing it
        quality[0] = 0.0;
        for (std::size_t p = 1; p < pollutantCount; ++p)
            quality[p] = 0.0;
    }
}

// Inline, so that the passes calling it keep what they hold in registers across it.
[[gnu::always_inline]] inline void QualityRouting::MoveExtremes(std::size_t i, std::size_t p) {
    const std::size_t k = p * nodeStride + i;
    const double c = nodeConc[k];
    TNodeStats& stats = engine.nodes[i]->stats;
    if (c > nodeMaxQual[k] && p < stats.maxQual.size())
        stats.maxQual[p] = nodeMaxQual[k] = c;
    if (c < nodeMinQual[k] && p < stats.minQual.size())
        stats.minQual[p] = nodeMinQual[k] = c;
}

[[gnu::always_inline]] inline void QualityRouting::KeepExtremes(std::size_t i, std::size_t p) {
    // the statistics' arrays are written only when an extreme moves
    const std::size_t k = p * nodeStride + i;
    const double c = nodeConc[k];
    if (c <= nodeMaxQual[k] && c >= nodeMinQual[k])
        return;
    MoveExtremes(i, p);
}

// Every exchange of water between a link and a node is booked with one volume and one concentration on both
// sides, so that the mass one loses the other gains. The volumes are those the hydraulics moved: the node
// equations integrate the mean of the flows and lateral inflows at the start and at the end of the step, and
// they store what a node receives beyond its own volume in its pipes, over the surfaces they counted. Links
// deliver at their concentration of the last step and are mixed after all nodes, so that each takes in the
// final concentration of the nodes it draws from. The water that a pipe holds is booked apart from what the
// hydraulics shows: a pipe whose depths store more or less than the flows and surfaces brought would
// otherwise create or lose mass; the two are brought together as the pipe's water is renewed.
void QualityRouting::Execute(double dt, bool plugFlow, const ConduitStateView& conduits, bool passThrough,
                             const ConduitWaterScheme& scheme) {
    for (Pollutant* pollutant : engine.pollutants)
        pollutant->PrepareStep();
    if (!Opened())
        return;
    for (std::size_t p = 0; p < pollutantCount; ++p)
        decayFactor[p] = DecayFactor(*engine.pollutants[p], dt);
    // one pollutant takes passes whose loops over the pollutants the compiler removes
    const bool single = pollutantCount == 1;
    if (single)
        GatherNodes<true>(dt);
    else
        GatherNodes<false>(dt);
    GatherLinks(dt, plugFlow, conduits, scheme);
    if (passThrough) {
        FindPassThroughVolumes();
        if (single)
            RoutePassThrough<true>(dt, plugFlow);
        else
            RoutePassThrough<false>(dt, plugFlow);
        BookReactedMass(dt);
        fresh = false;
        return;
    }
    if (single && plugFlow)
        FindEndVolumes<true, true>();
    else if (single)
        FindEndVolumes<true, false>();
    else if (plugFlow)
        FindEndVolumes<false, true>();
    else
        FindEndVolumes<false, false>();
    if (single)
        MixNodes<true>(dt);
    else
        MixNodes<false>(dt);
    TreatNodes(dt);
    if (plugFlow) {
        for (std::size_t p = 0; p < pollutantCount; ++p)
            FindPlugFlowQual(*engine.pollutants[p], linkConc.data() + p * linkCount,
                             nodeConc.data() + p * nodeStride);
        ScatterLinks();
    } else if (single) {
        MixLinks<true>(dt);
    } else {
        MixLinks<false>(dt);
    }
    BookReactedMass(dt);
    fresh = false;
}

void QualityRouting::BookReactedMass(double dt) {
    // The balance books each step's rate over the second half of the step and the first half of the next
    // one, whose length it learns only then; the rate passed on carries what the earlier ones booked too
    // much or too little, so that the reacted mass booked is the mass that reacted.
    for (std::size_t p = 0; p < pollutantCount; ++p) {
        Pollutant& pollutant = *engine.pollutants[p];
        double& owed = reactedOwed[p];
        owed += pollutant.stepLostOut * dt - reactedRate[p] * 0.5 * dt;
        const double rate = owed / dt;
        owed -= rate * 0.5 * dt;
        reactedRate[p] = rate;
        pollutant.stepLostOut = rate;
    }
}

template <bool Single> void QualityRouting::GatherNodes(double dt) {
    const std::vector<Node*>& nodes = engine.nodes;
    const std::size_t n = nodeCount;
    // the arrays are held in locals, which the call that finds a storage node cannot reach
    NodeWater* waters = nodeWater.data();
    double* lastLaterals = lastLateral.data();
    const uint8_t* kinds = nodeKind.data();
    double* const* qualities = nodeQual.data();
    const Storage* const* storages = storageOf.data();
    double* mass = nodeMass.data();
    double* endRate = nodeEndRate.data();
    double* rate = lateralRate.data();
    const std::size_t pc = Single ? 1 : pollutantCount;
    const std::size_t stride = nodeStride;
    const bool first = fresh;
    for (std::size_t i = 0; i < n; ++i) {
        FetchAhead(nodes, i, OBJECT_AHEAD, [](const Node& node) {
            PrefetchFields(node.fullVolume, node.newVolume, node.newLatFlow, node.overflow, node.slotVolume);
        });
        FetchQualityAhead(qualities, i);
        const Node& node = *nodes[i];
        const uint8_t kind = kinds[i];
        const bool outfall = (kind & NODE_OUTFALL) != 0;
        // an outfall passes all it receives out of the system
        NodeWater& water = waters[i];
        water.oldVolume = water.newVolume;
        water.newVolume = outfall ? 0.0 : StoredVolume(node);
        // the node keeps the step's lateral inflow as its old one before the hydraulics run
        const double lastLat = std::exchange(lastLaterals[i], node.newLatFlow);
        const double lateral = 0.5 * (lastLat + node.newLatFlow) * dt;
        water.inVolume = lateral;
        water.endFlow = node.newLatFlow;
        water.surface = 0.0;
        // evaporation takes water without mass; flood water leaves the system with the node's mix
        double evaporated = 0.0;
        if ((kind & NODE_STORAGE) != 0) {
            if (const Storage* storage = storages[i])
                evaporated = storage->lastLosses;
        }
        const double flooded = !outfall && node.newVolume <= node.fullVolume ? node.overflow * dt : 0.0;
        water.mixVolume = water.oldVolume - evaporated;
        water.net = lateral - evaporated - flooded;
        // the host's inflows enter at the mean of the loads at the start and at the end of the step, as the
        // balance books them; before a run's first step they had the concentration they have now
        const double* quality = qualities[i];
        const std::size_t count = quality ? pc : 0;
        for (std::size_t p = 0; p < count; ++p) {
            const std::size_t k = p * stride + i;
            const double w = std::isfinite(quality[p]) ? quality[p] : 0.0;
            if (first)
                rate[k] = node.newLatFlow != 0.0 ? w / node.newLatFlow * lastLat : 0.0;
            mass[k] = 0.5 * (rate[k] + w) * dt;
            endRate[k] = w;
            rate[k] = w;
        }
    }
    // the place of the missing link ends collects what they would exchange, and is never read
    nodeWater[n] = NodeWater{};
    for (std::size_t p = 0; p < pollutantCount; ++p)
        nodeMass[p * nodeStride + n] = nodeEndRate[p * nodeStride + n] = 0.0;
}

void QualityRouting::FindRecords(const ConduitStateView& conduits) {
    if (conduits.first == recordsFirst && conduits.linkIndex == recordsLinks &&
        conduits.count == recordsCount && conduits.stride == recordsStride)
        return;
    recordsFirst = conduits.first;
    recordsLinks = conduits.linkIndex;
    recordsCount = conduits.first && conduits.linkIndex ? conduits.count : 0;
    recordsStride = conduits.stride;
    std::fill(linkRecord.begin(), linkRecord.end(), nullptr);
    for (std::size_t k = 0; k < recordsCount; ++k) {
        const int32_t i = conduits.linkIndex[k];
        if (i >= 0 && static_cast<std::size_t>(i) < linkCount && (linkMix[i].kind & LINK_MIXES) != 0)
            linkRecord[static_cast<std::size_t>(i)] = conduits.Record(k);
    }
}

template <bool FromRecords, bool PlugFlow, bool OneEndFlow>
void QualityRouting::GatherLinkFlows(double dt, const ConduitStateView& conduits,
                                     const ConduitWaterScheme& scheme) {
    // records serve no weighted scheme
    const bool weighted = !FromRecords && scheme.weighted;
    const std::vector<Link*>& links = engine.links;
    const ConduitStateView view = conduits;
    const std::byte* const* records = linkRecord.data();
    const double half = 0.5 * dt;
    LinkWater* waters = linkWater.data();
    LinkMix* mixes = linkMix.data();
    NodeWater* nodeOf = nodeWater.data();
    // Link i's water over the step from its end-of-step state; holds tells a true conduit. Inlined, so that
    // a link known to be one is booked without asking.
    const auto gather = [&](std::size_t i, const LinkStepState& link, bool holds)
        __attribute__((always_inline)) {
        LinkWater& w = waters[i];
        LinkMix& m = mixes[i];
        const bool reversed = link.flow < 0.0;
        const double barrels = w.barrels;
        const auto [f1, f2] = EndFlows(link.flow, link.q1, link.q2, holds, barrels);
        const double e1 = half * (w.lastFlow1 + f1);
        const double e2 = half * (w.lastFlow2 + f2);
        w.lastFlow1 = f1;
        w.lastFlow2 = f2;
        w.endVolume1 = e1;
        w.endVolume2 = e2;
        const int32_t n1 = m.node1;
        const int32_t n2 = m.node2;
        const uint32_t kind = m.kind;
        // only plug flow tells a dry conduit apart
        m.kind = (kind & LINK_FIXED) | (reversed ? LINK_REVERSED : 0U) |
                 (PlugFlow && link.depth <= Const::FUDGE ? LINK_DRY : 0U);
        nodeOf[n1].net -= e1;
        nodeOf[n2].net += e2;
        if ((kind & LINK_OUTFALL_END) != 0) {
            const int32_t r = reversed ? n1 : n2;
            m.receiver = r;
            m.deliveredFlow = reversed ? -f1 : f2;
            nodeOf[r].endFlow += m.deliveredFlow;
        }
        // only a conduit holds water of its own, stored over the surfaces its nodes counted
        const double volume = link.volume;
        const double s1 = holds ? barrels * link.surf1 : 0.0;
        const double s2 = holds ? barrels * link.surf2 : 0.0;
        w.newVolume = holds ? volume + volume * w.lengthening : 0.0;
        // the pipe's water is drawn towards what the scheme conserved, not towards the volume it shows: the
        // gap between the two comes and goes with the wave, and drawn in it would carry the concentration of
        // the rise in and that of the fall out
        if (weighted && holds)
            w.newVolume = SchemeWater(scheme, link, links[i]->length, barrels, f1, f2, dt);
        w.surface1 = s1;
        w.surface2 = s2;
        nodeOf[n1].surface += s1;
        nodeOf[n2].surface += s2;
    };
    const std::size_t count = linkCount;
    for (std::size_t i = 0; i < count; ++i) {
        const bool holds = (mixes[i].kind & LINK_MIXES) != 0;
        // the conduits the records hold are read there, in the order they lie in; the others from the objects
        if constexpr (FromRecords) {
            // only true conduits have records
            if (const std::byte* record = records[i]) {
                LinkStepState link = StateOf(view, record);
                if constexpr (OneEndFlow)
                    link.q2 = link.q1;
                gather(i, link, true);
            } else {
                gather(i, StateOf(*links[i], holds), holds);
            }
        } else {
            // a conduit keeps its end flows right after the link's step state
            FetchAhead(links, i, OBJECT_AHEAD,
                       [](const Link& l) { PrefetchBetween(&l.newFlow, &l.bypassed, CACHE_LINE_BYTES); });
            gather(i, StateOf(*links[i], holds, weighted), holds);
        }
    }
}

void QualityRouting::GatherLinks(double dt, bool plugFlow, const ConduitStateView& conduits,
                                 const ConduitWaterScheme& scheme) {
    const std::vector<Link*>& links = engine.links;
    FindRecords(conduits);
    // records that hold one flow per barrel for both ends are read once for both; a weighted scheme's
    // areas are read from the conduits
    const bool records = recordsCount > 0 && !scheme.weighted;
    const bool oneEndFlow = conduits.q2 == conduits.q1;
    if (records && plugFlow)
        GatherLinkFlows<true, true, false>(dt, conduits, scheme);
    else if (records && oneEndFlow)
        GatherLinkFlows<true, false, true>(dt, conduits, scheme);
    else if (records)
        GatherLinkFlows<true, false, false>(dt, conduits, scheme);
    else if (plugFlow)
        GatherLinkFlows<false, true, false>(dt, conduits, scheme);
    else
        GatherLinkFlows<false, false, false>(dt, conduits, scheme);
    // the host's writes on a link since the last step count from this step on
    if (hostWrote) {
        for (std::size_t i = 0; i < linkCount; ++i) {
            if (!linkQual[i])
                continue;
            for (std::size_t p = 0; p < pollutantCount; ++p) {
                const std::size_t k = p * linkCount + i;
                if (linkQual[i][p] != linkConc[k])
                    linkConc[k] = Concentration(linkQual[i][p]);
            }
        }
    }
    if (!plugFlow)
        return;
    // plug flow: the water in a conduit left its upstream node one travel time ago
    for (std::size_t i = 0; i < linkCount; ++i) {
        if ((linkMix[i].kind & LINK_MIXES) == 0)
            continue;
        Link& link = *links[i];
        const double v = link.GetVelocity(link.newFlow, link.newDepth);
        travelTime[i] = v > MIN_VELOCITY ? link.GetLength() / v : dt;
    }
}

template <bool Single, bool PlugFlow> void QualityRouting::FindEndVolumes() {
    // What a node received and did not keep went into its pipes over the surfaces its equation counted
    // (what it kept beyond that came back from them); booked there, each node's water closes. An outfall's
    // depth is set, not solved from its water, so it fills none of them.
    NodeWater* nodeOf = nodeWater.data();
    for (std::size_t i = 0; i < nodeCount; ++i) {
        NodeWater& water = nodeOf[i];
        const double surface = water.surface;
        const double excess = water.oldVolume + water.net - water.newVolume;
        water.excess = (nodeKind[i] & NODE_OUTFALL) != 0 || !(surface > 0.0) ? 0.0 : excess / surface;
    }
    nodeOf[nodeCount].excess = 0.0;
    // Each end exchanges its net volume, so that no water runs round between a node and a pipe's end; what
    // every pollutant shares of the mixing is worked out here once.
    LinkWater* waters = linkWater.data();
    LinkMix* mixes = linkMix.data();
    const std::size_t count = linkCount;
    // taken out of the loop, whose stores the compiler cannot tell apart from it
    const double lostFirst = 1.0 - decayFactor[0];
    for (std::size_t i = 0; i < count; ++i) {
        LinkWater& w = waters[i];
        LinkMix& m = mixes[i];
        const int32_t n1 = m.node1;
        const int32_t n2 = m.node2;
        const double e1 = w.endVolume1 + nodeOf[n1].excess * w.surface1;
        const double e2 = w.endVolume2 - nodeOf[n2].excess * w.surface2;
        // the other way round an end gives what it does not take: the difference is exact
        const double in1 = std::max(e1, 0.0);
        const double out2 = std::max(e2, 0.0);
        const double out1 = in1 - e1;
        const double in2 = out2 - e2;
        nodeOf[n1].inVolume += out1;
        nodeOf[n2].inVolume += out2;
        DeliverLinkMass<Single>(i, out1, out2, PlugFlow, lostFirst);
        if ((m.kind & LINK_MIXES) == 0) {
            // a link that holds no water of its own passes its upstream concentration on
            const bool reversed = (m.kind & LINK_REVERSED) != 0;
            m.mixOld = m.decayVolume = 0.0;
            m.mix1 = reversed ? 0.0 : 1.0;
            m.mix2 = reversed ? 1.0 : 0.0;
            continue;
        }
        if constexpr (PlugFlow)
            continue;
        // The pipe's water gives out what the nodes took from it and gains what they gave; the water the
        // hydraulics booked beyond that mixes in as the pipe's water is renewed, by the share of it
        // given out.
        const double vOld = w.water;
        const double out = out1 + out2;
        const double kept = vOld - out;
        const double vNew = kept + in1 + in2;
        m.decayVolume = vOld;
        if (kept >= 0.0 && vNew > MIN_STORED_VOLUME) {
            const double share = 1.0 / vNew;
            m.mixOld = kept * share;
            m.mix1 = in1 * share;
            m.mix2 = in2 * share;
            const double renewed = vOld > MIN_STORED_VOLUME ? std::min(out / vOld, 1.0) : 1.0;
            w.water = vNew + (w.newVolume - vNew) * renewed;
            continue;
        }
        // A pipe that gave out more than it held, which a step far beyond the pipe's Courant time allows,
        // ends with what it took in; an empty one holds nothing.
        const double in = in1 + in2;
        m.mixOld = 0.0;
        m.mix1 = in > 0.0 ? in1 / in : 0.0;
        m.mix2 = in > 0.0 ? in2 / in : 0.0;
        w.water = w.newVolume;
    }
}

// A link that stores nothing takes in and gives out what flowed at its ends; its nodes count what it gave.
void QualityRouting::FindPassThroughVolumes() {
    NodeWater* nodeOf = nodeWater.data();
    for (std::size_t i = 0; i < linkCount; ++i) {
        const LinkWater& w = linkWater[i];
        LinkMix& m = linkMix[i];
        nodeOf[m.node1].inVolume += std::max(-w.endVolume1, 0.0);
        nodeOf[m.node2].inVolume += std::max(w.endVolume2, 0.0);
        const bool reversed = (m.kind & LINK_REVERSED) != 0;
        m.mixOld = m.decayVolume = 0.0;
        m.mix1 = reversed ? 0.0 : 1.0;
        m.mix2 = reversed ? 1.0 : 0.0;
    }
}

// Each link, from upstream to downstream, passes on within the step the water it takes in from its upstream
// node at that node's new concentration, so that the mass a link takes in leaves it in the same step. A node
// is mixed before the first link that draws from it; by then every link upstream has delivered to it. Under
// plug flow the water decays over its travel time on the way.
template <bool Single> void QualityRouting::RoutePassThrough(double dt, bool plugFlow) {
    const std::size_t pc = Single ? 1 : pollutantCount;
    std::fill(nodeMixed.begin(), nodeMixed.end(), uint8_t{0});
    std::fill_n(stepDecayed.data(), pc, 0.0);
    for (const int32_t position : sortedLink) {
        const auto i = static_cast<std::size_t>(position);
        const LinkMix& m = linkMix[i];
        const LinkWater& w = linkWater[i];
        const bool reversed = (m.kind & LINK_REVERSED) != 0;
        const auto from = static_cast<std::size_t>(reversed ? m.node2 : m.node1);
        if (from < nodeCount && nodeMixed[from] == 0)
            MixPassThroughNode<Single>(from, dt);
        const double out1 = std::max(-w.endVolume1, 0.0);
        const double out2 = std::max(w.endVolume2, 0.0);
        const bool plug = plugFlow && (m.kind & LINK_MIXES) != 0;
        for (std::size_t p = 0; p < pc; ++p) {
            const double c = nodeConc[p * nodeStride + from];
            double reached = c;
            const double k = engine.pollutants[p]->decayRate;
            if (plug && k > 0.0 && reached > 0.0) {
                reached = c * std::exp(-k * travelTime[i]);
                engine.pollutants[p]->stepLostOut += (c - reached) * (out1 + out2) / dt;
            }
            linkConc[p * linkCount + i] = reached;
        }
        DeliverLinkMass<Single>(i, out1, out2, true, 0.0);
        // a dry conduit shows no concentration, though the little it passed carried its mass on
        if (plug && (m.kind & LINK_DRY) != 0) {
            for (std::size_t p = 0; p < pc; ++p)
                linkConc[p * linkCount + i] = 0.0;
        }
    }
    for (std::size_t i = 0; i < nodeCount; ++i) {
        if (nodeMixed[i] == 0)
            MixPassThroughNode<Single>(i, dt);
    }
    for (std::size_t p = 0; p < pc; ++p)
        engine.pollutants[p]->stepLostOut += stepDecayed[p] / dt;
    ScatterLinks();
}

template <bool Single> void QualityRouting::MixPassThroughNode(std::size_t i, double dt) {
    nodeMixed[i] = 1;
    const uint8_t kind = nodeKind[i];
    if ((kind & NODE_STORAGE) != 0)
        UpdateResidenceTime(i, dt);
    if ((kind & NODE_TREATED) != 0) {
        TreatNode(i, dt);
        return;
    }
    const NodeArrays arrays = ArraysOfNodes();
    for (std::size_t p = 0; p < (Single ? 1 : pollutantCount); ++p)
        stepDecayed[p] += MixNode(arrays, i, p, kind, dt);
    ScatterNode<Single>(i);
}

// The link gives its nodes the water out1 and out2 at its concentrations of the last step. A conduit's water
// decays over the step before the mixing, the water that leaves it too; under plug flow its concentration has
// decayed over its travel time already.
template <bool Single>
[[gnu::always_inline]] inline void QualityRouting::DeliverLinkMass(std::size_t i, double out1, double out2,
                                                                   bool plugFlow, double lostFirst) {
    const LinkMix& m = linkMix[i];
    const bool decays = !plugFlow && (m.kind & LINK_MIXES) != 0;
    const std::size_t pc = Single ? 1 : pollutantCount;
    const std::size_t stride = nodeStride;
    const std::size_t count = linkCount;
    const double* conc = linkConc.data() + i;
    double* mass = nodeMass.data();
    double* endRate = nodeEndRate.data();
    for (std::size_t p = 0; p < pc; ++p) {
        const double c0 = conc[p * count];
        const double c = decays ? c0 - c0 * (p == 0 ? lostFirst : 1.0 - decayFactor[p]) : c0;
        mass[p * stride + static_cast<std::size_t>(m.node1)] += out1 * c;
        mass[p * stride + static_cast<std::size_t>(m.node2)] += out2 * c;
        if ((m.kind & LINK_OUTFALL_END) != 0)
            endRate[p * stride + static_cast<std::size_t>(m.receiver)] += m.deliveredFlow * c;
    }
}

QualityRouting::NodeArrays QualityRouting::ArraysOfNodes() {
    return {nodeConc.data(),  nodeMass.data(),    nodeEndRate.data(),
            nodeWater.data(), decayFactor.data(), nodeStride};
}

template <bool Single> void QualityRouting::MixNodes(double dt) {
    // One pass over the nodes mixes and decays every pollutant of an untreated node and writes it back. The
    // first pollutant's decayed mass is summed where no store can reach it.
    const std::size_t pc = Single ? 1 : pollutantCount;
    double* decayed = stepDecayed.data();
    std::fill_n(decayed, pc, 0.0);
    double decayedFirst = 0.0;
    // the arrays are held in locals: loads on the branches of the mixing would be made again per node
    const NodeArrays arrays = ArraysOfNodes();
    const uint8_t* kinds = nodeKind.data();
    for (std::size_t i = 0; i < nodeCount; ++i) {
        FetchQualityAhead(nodeQual.data(), i);
        const uint8_t kind = kinds[i];
        if ((kind & NODE_STORAGE) != 0)
            UpdateResidenceTime(i, dt);
        if ((kind & NODE_TREATED) != 0)
            continue;
        decayedFirst += MixNode(arrays, i, 0, kind, dt);
        for (std::size_t p = 1; p < pc; ++p)
            decayed[p] += MixNode(arrays, i, p, kind, dt);
        ScatterNode<Single>(i);
    }
    decayed[0] = decayedFirst;
    for (std::size_t p = 0; p < pc; ++p)
        engine.pollutants[p]->stepLostOut += decayed[p] / dt;
}

// The node's new concentration of pollutant p in the arrays a; returns the mass that decayed.
[[gnu::always_inline]] inline double QualityRouting::MixNode(const NodeArrays& a, std::size_t i,
                                                             std::size_t p, uint8_t kind, double dt) const {
    const std::size_t k = p * a.stride + i;
    double& conc = a.conc[k];
    const double mass = a.mass[k];
    const NodeWater& water = a.water[i];
    const double vIn = water.inVolume;
    if ((kind & NODE_OUTFALL) != 0) {
        // what leaves the system leaves at the load arriving at the end of the step, as the balance books it
        conc = water.endFlow > Const::ZERO ? std::max(a.endRate[k] / water.endFlow, 0.0) : 0.0;
        return 0.0;
    }
    const double inflowLimit = Const::ZERO * dt;
    const double vOld = water.oldVolume;
    if ((kind & NODE_STORAGE) == 0 && !(vOld > Const::FUDGE)) {
        // a node that stores nothing passes on the mean of its inflows
        conc = vIn > inflowLimit ? std::max(mass / vIn, 0.0) : 0.0;
        return 0.0;
    }
    const double c = conc * a.decay[p];
    const double decayed = (conc - c) * vOld;
    if (!(vIn > inflowLimit)) {
        conc = c;
        return decayed;
    }
    const double vMix = water.mixVolume + vIn;
    conc = std::max(vMix > MIN_STORED_VOLUME ? (c * vOld + mass) / vMix : mass / vIn, 0.0);
    return decayed;
}

void QualityRouting::TreatNodes(double dt) {
    // A treated node mixes every pollutant before its treatments, which may read them all, act; it leaves
    // all removal to them.
    for (const int32_t position : treatedNodes)
        TreatNode(static_cast<std::size_t>(position), dt);
}

void QualityRouting::TreatNode(std::size_t i, double dt) {
    Node& node = *engine.nodes[i];
    const double vIn = nodeWater[i].inVolume;
    const double qIn = vIn / dt > Const::ZERO ? vIn / dt : 0.0;
    const double vOld = nodeWater[i].oldVolume;
    const bool stores = node.isStorage || vOld > Const::FUDGE;
    const std::size_t count = std::min({node.newQual.size(), node.oldQual.size(), pollutantCount});
    for (std::size_t p = 0; p < count; ++p) {
        node.oldQual[p] = nodeConc[p * nodeStride + i];
        node.newQual[p] = nodeMass[p * nodeStride + i] / dt;
    }
    for (Treatment* treatment : node.treatments) {
        if (treatment)
            treatment->SetInflow(qIn);
    }
    for (std::size_t p = 0; p < count; ++p) {
        const double c = node.oldQual[p];
        const double mass = node.newQual[p] * dt;
        double mixed = qIn > 0.0 ? mass / vIn : 0.0;
        if (stores) {
            const double vMix = nodeWater[i].mixVolume + vIn;
            mixed = qIn == 0.0 ? c : (vMix > MIN_STORED_VOLUME ? (c * vOld + mass) / vMix : mixed);
        }
        node.newQual[p] = std::max(mixed, 0.0);
    }
    if (node.newDepth > Const::FUDGE) {
        for (Treatment* treatment : node.treatments) {
            if (treatment)
                treatment->Treat(qIn, dt, vOld);
        }
    }
    for (std::size_t p = 0; p < count; ++p)
        nodeConc[p * nodeStride + i] = node.newQual[p];
    ScatterNode<false>(i);
}

// The pipe's water decays, gives out and takes in as the shares of the step say; a link that holds no water
// of its own keeps no share of its old water and has none to decay in. One pollutant is written back as it is
// mixed; several are mixed one after the other, each in a pass of its own, and then written back.
template <bool Single> void QualityRouting::MixLinks(double dt) {
    if constexpr (Single) {
        const double lost = 1.0 - decayFactor[0];
        double decayed = 0.0;
        const std::size_t count = linkCount;
        for (std::size_t i = 0; i < count; ++i) {
            FetchQualityAhead(linkQual.data(), i);
            const double c = MixLink(i, linkConc.data(), nodeConc.data(), lost, decayed);
            if (double* quality = linkQual[i])
                quality[0] = c;
        }
        engine.pollutants[0]->stepLostOut += decayed / dt;
    } else {
        for (std::size_t p = 0; p < pollutantCount; ++p) {
            const double lost = 1.0 - decayFactor[p];
            double decayed = 0.0;
            double* conc = linkConc.data() + p * linkCount;
            const double* node = nodeConc.data() + p * nodeStride;
            for (std::size_t i = 0; i < linkCount; ++i)
                MixLink(i, conc, node, lost, decayed);
            engine.pollutants[p]->stepLostOut += decayed / dt;
        }
        ScatterLinks();
    }
}

// Link i's new concentration in conc from its nodes' in node; adds the mass that decayed to decayed.
[[gnu::always_inline]] inline double QualityRouting::MixLink(std::size_t i, double* conc, const double* node,
                                                             double lost, double& decayed) const {
    const LinkMix& m = linkMix[i];
    const double reacted = conc[i] * lost;
    decayed += reacted * m.decayVolume;
    const double c = (conc[i] - reacted) * m.mixOld + node[m.node1] * m.mix1 + node[m.node2] * m.mix2;
    conc[i] = std::max(c, 0.0);
    return conc[i];
}

void QualityRouting::FindPlugFlowQual(Pollutant& pollutant, double* conc, const double* node) {
    // plug flow: a conduit's water left its upstream node one travel time ago
    const double k = pollutant.decayRate;
    double travelled = 0.0;
    for (std::size_t i = 0; i < linkCount; ++i) {
        const LinkMix& m = linkMix[i];
        if ((m.kind & LINK_MIXES) == 0) {
            conc[i] = node[m.node1] * m.mix1 + node[m.node2] * m.mix2;
            continue;
        }
        double c = (m.kind & LINK_DRY) != 0 ? 0.0 : node[m.node1];
        if (k > 0.0 && c > 0.0) {
            const double reached = c * std::exp(-k * travelTime[i]);
            travelled += (c - reached) * linkWater[i].lastFlow2;
            c = reached;
        }
        conc[i] = c;
    }
    pollutant.stepLostOut += travelled;
}

template <bool Single> [[gnu::always_inline]] inline void QualityRouting::ScatterNode(std::size_t i) {
    double* quality = nodeQual[i];
    if (!quality)
        return;
    for (std::size_t p = 0; p < (Single ? 1 : pollutantCount); ++p) {
        quality[p] = nodeConc[p * nodeStride + i];
        KeepExtremes(i, p);
    }
}

void QualityRouting::ScatterLinks() {
    for (std::size_t i = 0; i < linkCount; ++i) {
        FetchQualityAhead(linkQual.data(), i);
        double* quality = linkQual[i];
        if (!quality)
            continue;
        for (std::size_t p = 0; p < pollutantCount; ++p)
            quality[p] = linkConc[p * linkCount + i];
    }
}

void QualityRouting::UpdateResidenceTime(std::size_t i, double dt) {
    double& t = residenceTime[i];
    const double vOld = nodeWater[i].oldVolume;
    if (vOld < MIN_STORED_VOLUME) {
        t = 0.0;
        return;
    }
    t = (t + dt) * vOld / (vOld + nodeWater[i].inVolume);
    if (!(t > 0.0))
        t = 0.0;
}

} // namespace Orvo::Fluvio::Simulation
