#include "quality/QualityRouting.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/ElementPrefetch.h"
#include "network/Link.h"
#include "network/Node.h"
#include "quality/Pollutant.h"
#include "quality/Treatment.h"
#include "xsect/Xsect.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double MIN_VELOCITY = 1e-10;      ///< [ft/s]
constexpr double MIN_STORED_VOLUME = 1e-10; ///< [ft3]

// The passes walk elements that live apart on the heap, each with its quality arrays in blocks of their own.
// An element is fetched this far ahead of the one worked on, the arrays it points to half as far (by then
// the pointers have arrived), and the arrays of the node a link reads or feeds a quarter as far.
constexpr std::size_t OBJECT_AHEAD = 2 * PREFETCH_DISTANCE;
constexpr std::size_t ARRAY_AHEAD = PREFETCH_DISTANCE;
constexpr std::size_t NODE_ARRAY_AHEAD = PREFETCH_DISTANCE / 2;

template <class T, class Fetch>
[[gnu::always_inline]] inline void FetchAhead(const std::vector<T*>& list, std::size_t i,
                                              std::size_t distance, Fetch fetch) {
    if (i + distance < list.size())
        fetch(*list[i + distance]);
}

[[gnu::always_inline]] inline void FetchArray(const CompactArray<double>& values) {
    __builtin_prefetch(values.data()); // a hint never faults, so an empty array's null is harmless
}

// A link's ends, its quality arrays and its step state with the end flows of a conduit right after it.
[[gnu::always_inline]] inline void FetchLink(const Link& l) {
    PrefetchFields(l.node1, l.oldQual);
    PrefetchBetween(&l.newFlow, &l.bypassed, CACHE_LINE_BYTES);
}

[[gnu::always_inline]] inline void FetchNode(const Node& n) {
    PrefetchFields(n.hasTreatment, n.oldQual, n.oldVolume, n.inflow, n.isStorage);
}

// The node that a link draws from (up) or delivers to.
const Node* EndNode(const Link& l, bool up) {
    return (l.newFlow >= 0.0) == up ? l.node1 : l.node2;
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
    residenceTime.clear();
    linkMixes.clear();
    linkOldVolume.clear();
    // A network without pollutants never routes any, and keeps no quality state.
    if (engine.pollutants.empty())
        return;
    residenceTime.assign(engine.nodes.size(), 0.0);
    // Pumps, weirs, orifices and dummy sections hold no water of their own; only true conduits mix.
    linkMixes.assign(engine.links.size(), 0);
    for (std::size_t i = 0; i < engine.links.size(); ++i) {
        const Link& link = *engine.links[i];
        linkMixes[i] = link.isConduit && link.xsect && !link.xsect->isDummy ? 1 : 0;
    }
    linkOldVolume.assign(engine.links.size(), 0.0);
    for (std::size_t i = 0; i < engine.links.size(); ++i)
        linkOldVolume[i] = engine.links[i]->newVolume;
    for (std::size_t i = 0; i < engine.nodes.size(); ++i) {
        for (Treatment* treatment : engine.nodes[i]->treatments) {
            if (treatment)
                treatment->BindResidenceTime(&residenceTime[i]);
        }
    }
}

void QualityRouting::SaveOldQual() {
    const std::vector<Node*>& nodes = engine.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        FetchAhead(nodes, i, OBJECT_AHEAD, [](const Node& n) { PrefetchFields(n.oldQual, n.stats.minQual); });
        FetchAhead(nodes, i, ARRAY_AHEAD, [](const Node& n) {
            FetchArray(n.oldQual);
            FetchArray(n.newQual);
            FetchArray(n.stats.minQual);
            FetchArray(n.stats.maxQual);
        });
        nodes[i]->SaveOldQual();
    }
    const std::vector<Link*>& links = engine.links;
    for (std::size_t i = 0; i < links.size(); ++i) {
        FetchAhead(links, i, OBJECT_AHEAD, [](const Link& l) { PrefetchFields(l.oldQual, l.newVolume); });
        FetchAhead(links, i, ARRAY_AHEAD, [](const Link& l) {
            FetchArray(l.oldQual);
            FetchArray(l.newQual);
        });
        Link* link = links[i];
        if (i < linkOldVolume.size())
            linkOldVolume[i] = link->newVolume;
        link->SaveOldQual();
    }
}

double QualityRouting::GetMixedQual(double c, double vOld, double wIn, double qIn, double dt) {
    if (qIn <= Const::ZERO)
        return c;
    const double vIn = qIn * dt;
    const double cIn = wIn * dt / vIn;
    const double cMax = std::max(c, cIn);
    double cMix = (c * vOld + wIn * dt) / (vOld + vIn);
    cMix = std::min(cMix, cMax);
    return cMix > 0.0 ? cMix : 0.0;
}

double QualityRouting::GetReactedQual(Pollutant& pollutant, double c, double vOld, double dt) {
    const double k = pollutant.decayRate;
    if (k == 0.0)
        return c;
    // Explicit decay over the step; a step longer than the decay time leaves nothing of the stored mass.
    double c2 = c * (1.0 - k * dt);
    if (c2 < 0.0)
        c2 = 0.0;
    pollutant.stepLostOut += (c - c2) * vOld / dt;
    return c2;
}

void QualityRouting::Execute(double dt, bool plugFlow) {
    for (Pollutant* pollutant : engine.pollutants)
        pollutant->PrepareStep();
    // Links deliver their mass at the concentration of the previous step; links are mixed after all nodes,
    // so that each sees the final concentration of its upstream node.
    const std::vector<Link*>& links = engine.links;
    for (std::size_t i = 0; i < links.size(); ++i) {
        FetchAhead(links, i, OBJECT_AHEAD, FetchLink);
        FetchAhead(links, i, ARRAY_AHEAD, [](const Link& l) {
            FetchArray(l.oldQual);
            if (const Node* receiver = EndNode(l, false))
                PrefetchFields(receiver->newQual);
        });
        FetchAhead(links, i, NODE_ARRAY_AHEAD, [](const Link& l) {
            if (const Node* receiver = EndNode(l, false))
                FetchArray(receiver->newQual);
        });
        links[i]->Link::FindMassFlow(); // one form for every kind of link
    }
    const std::vector<Node*>& nodes = engine.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        FetchAhead(nodes, i, OBJECT_AHEAD, FetchNode);
        FetchAhead(nodes, i, ARRAY_AHEAD, [](const Node& n) {
            FetchArray(n.oldQual);
            FetchArray(n.newQual);
        });
        Node& node = *nodes[i];
        double qIn = node.inflow;
        if (node.hasTreatment) {
            if (qIn < Const::ZERO)
                qIn = 0.0;
            for (Treatment* treatment : node.treatments) {
                if (treatment)
                    treatment->SetInflow();
            }
        }
        FindNodeQual(node, i, dt);
        if (node.hasTreatment && node.newDepth > Const::FUDGE) {
            for (Treatment* treatment : node.treatments) {
                if (treatment)
                    treatment->Treat(qIn, dt);
            }
        }
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        FetchAhead(links, i, OBJECT_AHEAD, FetchLink);
        FetchAhead(links, i, ARRAY_AHEAD, [](const Link& l) {
            FetchArray(l.oldQual);
            FetchArray(l.newQual);
            if (const Node* upstream = EndNode(l, true))
                PrefetchFields(upstream->newQual);
        });
        FetchAhead(links, i, NODE_ARRAY_AHEAD, [](const Link& l) {
            if (const Node* upstream = EndNode(l, true))
                FetchArray(upstream->newQual);
        });
        Link& link = *links[i];
        const bool mixes = i < linkMixes.size() && linkMixes[i] != 0;
        FindLinkQual(link, mixes, i < linkOldVolume.size() ? linkOldVolume[i] : link.oldVolume, dt, plugFlow);
    }
}

void QualityRouting::FindNodeQual(Node& node, std::size_t nodeIndex, double dt) {
    if (node.isStorage || node.oldVolume > Const::FUDGE) {
        MixNodeQual(node, nodeIndex, dt);
        return;
    }
    // A node that stores nothing passes on the flow-weighted mean of its inflows.
    const bool flowing = node.inflow > Const::ZERO;
    const std::size_t count = std::min(node.newQual.size(), engine.pollutants.size());
    for (std::size_t p = 0; p < count; ++p)
        node.newQual[p] = flowing ? node.newQual[p] / node.inflow : 0.0;
}

void QualityRouting::MixNodeQual(Node& node, std::size_t nodeIndex, double dt) {
    const double qIn = node.inflow;
    const double vOld = node.oldVolume;
    if (node.isStorage)
        UpdateResidenceTime(node, nodeIndex, dt);
    const std::size_t count = std::min(node.newQual.size(), engine.pollutants.size());
    for (std::size_t p = 0; p < count; ++p) {
        double c = node.oldQual[p];
        // A treated node leaves all removal to its treatments.
        if (!node.hasTreatment)
            c = GetReactedQual(*engine.pollutants[p], c, vOld, dt);
        node.newQual[p] = GetMixedQual(c, vOld, node.newQual[p], qIn, dt);
    }
}

void QualityRouting::UpdateResidenceTime(const Node& node, std::size_t nodeIndex, double dt) {
    if (nodeIndex >= residenceTime.size())
        return;
    double& t = residenceTime[nodeIndex];
    if (node.oldVolume < MIN_STORED_VOLUME) {
        t = 0.0;
        return;
    }
    t = (t + dt) * node.oldVolume / (node.oldVolume + node.inflow * dt);
    if (!(t > 0.0))
        t = 0.0;
}

void QualityRouting::FindLinkQual(Link& link, bool mixes, double vOld, double dt, bool plugFlow) {
    const Node* upstream = link.newFlow >= 0.0 ? link.node1 : link.node2;
    const std::size_t count = std::min(link.newQual.size(), engine.pollutants.size());
    if (!upstream) {
        for (std::size_t p = 0; p < count; ++p)
            link.newQual[p] = 0.0;
        return;
    }
    // A link that holds no water of its own passes its upstream concentration on.
    if (!mixes) {
        for (std::size_t p = 0; p < count; ++p)
            link.newQual[p] = p < upstream->newQual.size() ? upstream->newQual[p] : 0.0;
        return;
    }
    if (link.newDepth <= Const::FUDGE) {
        for (std::size_t p = 0; p < count; ++p)
            link.newQual[p] = 0.0;
        return;
    }
    if (plugFlow) {
        FindSFQual(link, dt);
        return;
    }
    const auto& conduit = static_cast<const Conduit&>(link);
    double qIn = std::fabs(conduit.q1) * conduit.barrels;
    const double qOut = std::fabs(conduit.q2) * conduit.barrels;
    const double vNew = link.newVolume;
    // With equal end flows the change of the stored volume stands for the inflow that filled it.
    if (qOut == qIn) {
        qIn += (vNew - vOld) / dt;
        if (!(qIn > 0.0))
            qIn = 0.0;
    }
    for (std::size_t p = 0; p < count; ++p) {
        const double c = GetReactedQual(*engine.pollutants[p], link.oldQual[p], vOld, dt);
        const double wIn = (p < upstream->newQual.size() ? upstream->newQual[p] : 0.0) * qIn;
        link.newQual[p] = GetMixedQual(c, vOld, wIn, qIn, dt);
    }
}

void QualityRouting::FindSFQual(Link& link, double dt) {
    // Plug flow: the water in the conduit left its upstream node one travel time ago.
    const double v = link.GetVelocity(link.newFlow, link.newDepth);
    const double travelTime = v > MIN_VELOCITY ? link.GetLength() / v : dt;
    const std::size_t count = std::min(link.newQual.size(), engine.pollutants.size());
    for (std::size_t p = 0; p < count; ++p) {
        Pollutant& pollutant = *engine.pollutants[p];
        const double c1 = link.node1 && p < link.node1->newQual.size() ? link.node1->newQual[p] : 0.0;
        double c2 = c1;
        if (pollutant.decayRate > 0.0) {
            c2 = c1 * std::exp(-pollutant.decayRate * travelTime);
            if (c2 < 0.0)
                c2 = 0.0;
            pollutant.stepLostOut += (c1 - c2) * link.newFlow;
        }
        link.newQual[p] = c2;
    }
}

} // namespace Orvo::Fluvio::Simulation
