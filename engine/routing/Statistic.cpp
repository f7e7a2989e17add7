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

namespace {

// Flow changes up to this size [cfs] set the trend but never count as a reversal.
constexpr double kTrendTolerance = 0.001;

} // namespace

void TNodeStats::Init(DateTime startTime) {
    maxDepth = 0.0;
    maxDepthTime = startTime;
    floodVolume = 0.0;
    floodDuration = 0.0;
    surchargeDuration = 0.0;
    courantCount = 0.0;
    lateralVolume = 0.0;
    maxLateralFlow = 0.0;
    maxOverflow = 0.0;
    maxPondedVolume = 0.0;
}

void TStorageStats::Init(DateTime startTime) {
    maxVolume = 0.0;
    maxVolumeTime = startTime;
}

void TOutfallStats::Init(int32_t pollutantCount) {
    maxFlow = 0.0;
    totalVolume = 0.0;
    const auto count = static_cast<std::size_t>(std::max(pollutantCount, 0));
    loadSum.assign(count, 0.0);
    loadMax.assign(count, 0.0);
}

void TLinkStats::Init(DateTime startTime) {
    maxFlow = 0.0;
    maxFlowTime = startTime;
    maxVelocity = 0.0;
    maxVelocityTime = startTime;
    maxDepth = 0.0;
    maxY1 = Const::MISSING;
    maxY1Time = startTime;
    maxY2 = Const::MISSING;
    maxY2Time = startTime;
    flowVolume = 0.0;
    flowDuration = 0.0;
    courantCount = 0.0;
    stabilityIndex = 0;
    lastTrend = 0;
}

void TLinkStats::UpdateTrend(double dq) {
    const int32_t trend = dq > 0.0 ? 1 : (dq < 0.0 ? -1 : 0);
    const int32_t previous = lastTrend;
    lastTrend = trend;
    if (std::fabs(dq) > kTrendTolerance && previous * trend < 0) {
        stabilityIndex += 1;
    }
}

void TPumpStats::Init(std::size_t curveRows) {
    rowDuration.assign(curveRows, 0.0);
    rowVolume.assign(curveRows, 0.0);
}

Statistic::Statistic(FluvioSimulationImpl& engine) : engine(engine) {}

void Statistic::Open() {
    for (Node* node : engine.nodes) {
        node->InitStats(engine.startTime);
    }
    for (Link* link : engine.links) {
        link->InitStats();
    }
    plainConduit.clear();
    for (const Link* link : engine.links)
        plainConduit.push_back(typeid(*link) == typeid(Conduit) ? 1 : 0);
    stepSum = 0.0;
    maxStep = 0.0;
    iterationSum = 0.0;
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
