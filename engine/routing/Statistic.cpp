/*
 * Resets and advances the statistics of the elements together with the run-wide step figures. Open
 * comes before a run phase; after a routing step the nodes are updated first, then the links, then
 * the step figures. UpdateLinkStats is also an entry of its own for callers whose nodes are done,
 * so the sums are kept there.
 */
#include "routing/Statistic.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementPrefetch.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Orvo::Fluvio::Simulation {

Statistic::Statistic(FluvioSimulationImpl& core) : engine(core) {}

void Statistic::Open() {
    for (Node* node : engine.nodes) {
        node->InitStats(engine.startTime);
    }
    for (Link* link : engine.links) {
        link->InitStats();
    }
    // The exact type test gives a class derived from Conduit a 0, so its own UpdateStats still
    // runs. Flags match links by position alone.
    plainConduit.clear();
    for (const Link* link : engine.links)
        plainConduit.push_back(typeid(*link) == typeid(Conduit) ? 1 : 0);
    stepSum = 0.0;
    maxStep = 0.0;
    iterationSum = 0.0;
    // minStep can only fall from here: with a routeStep of 10, later steps of 12 and 8 leave it at
    // 8.
    minStep = engine.routeStep;
}

void Statistic::UpdateStepStats(double dt, DateTime time, int iterations) {
    const std::vector<Node*>& nodes = engine.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PrefetchAhead(nodes, i, [](const Node& n) {
            PrefetchFields(n);
            PrefetchBetween(&n.stats, &n.converged);
        });
        nodes[i]->UpdateStats(dt, time);
    }
    UpdateLinkStats(dt, time, iterations);
}

void Statistic::UpdateLinkStat(std::size_t i, double dt, DateTime time) {
    Link* link = engine.links[i];
    if (i < plainConduit.size() && plainConduit[i] != 0)
        static_cast<Conduit*>(link)->UpdateConduitStats(dt, time);
    else
        link->UpdateStats(dt, time);
}

void Statistic::UpdateLinkStats(double dt, DateTime time, int iterations,
                                const std::vector<uint8_t>* updated) {
    const std::vector<Link*>& links = engine.links;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Skips only the link's own record; the sums below still count the step. The flags need an
        // entry for every link.
        if (updated != nullptr && (*updated)[i] != 0) {
            continue;
        }
        // a conduit keeps its barrels and the area of its depth right after the link's step state
        PrefetchAhead(links, i,
                      [](const Link& l) { PrefetchBetween(&l.stats, &l.bypassed, CACHE_LINE_BYTES); });
        UpdateLinkStat(i, dt, time);
    }
    // The first step may be shorter than any later one and does not count for the smallest step.
    if (engine.stepCount > 1) {
        minStep = std::min(minStep, dt);
    }
    stepSum += dt;
    maxStep = std::max(maxStep, dt);
    iterationSum += iterations;
}

} // namespace Orvo::Fluvio::Simulation
