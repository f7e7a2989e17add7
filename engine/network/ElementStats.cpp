/*
 * Resets the statistics records of nodes, links and their special kinds for a run phase, and
 * counts the reversals of a link's flow trend. The time stamps take the phase's start time, so a
 * maximum that is not exceeded still carries that date.
 */
#include "network/ElementStats.h"

#include "network/Const.h"

#include <algorithm>
#include <cmath>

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

void TOutfallStats::Init(int32_t pollutantCount, DateTime startTime) {
    maxFlow = 0.0;
    maxFlowTime = startTime;
    totalVolume = 0.0;
    // Without the clamp a negative count would turn into a huge size in the cast.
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
    // The sign is stored even for changes within the tolerance: after +0.5, -0.0005 and -0.5 no
    // reversal is counted, because the last two share a sign. A change of 0 clears the trend, so
    // +0.5, 0, -0.5 counts none either.
    const int32_t previous = lastTrend;
    lastTrend = trend;
    if (std::fabs(dq) > kTrendTolerance && previous * trend < 0) {
        stabilityIndex += 1;
    }
}

// The zeros come from the member initializers in the header.
void TWeirStats::Init() {
    *this = TWeirStats{};
}

void TPumpStats::Init(std::size_t curveRows, bool runningAtStart) {
    rowDuration.assign(curveRows, 0.0);
    rowVolume.assign(curveRows, 0.0);
    startCount = 0;
    runDuration = 0.0;
    pumpedVolume = 0.0;
    running = runningAtStart;
}

} // namespace Orvo::Fluvio::Simulation
