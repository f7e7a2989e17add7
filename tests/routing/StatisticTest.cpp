/*
 * Feeds hand-set flows, depths and volumes to the engine's step statistics and checks the sums,
 * extremes and durations that result. No flow routing runs: a test writes the state of the
 * manhole, pipe or outfall directly and then calls Update once per step. The link trend is the
 * exception and is tested on a bare TLinkStats object without a network.
 */
#include "routing/TreeNetwork.h"

#include "network/Const.h"
#include "network/DateTime.h"
#include "routing/Statistic.h"

#include <gtest/gtest.h>

#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;
using FluvioTest::TreeNetwork;

namespace {

const Sim::DateTime kStart(45444.0);
const Sim::DateTime kLater(45444.5);

// A manhole, a pipe and an outfall on an engine with a requested step of 30 s, statistics opened.
struct OpenedNetwork {
    // The order matters: the time span, the network and its initial states must be set up before
    // Open, which takes the requested 30 s as the first smallest step and kStart as the time of
    // the maxima.
    OpenedNetwork() {
        net.engine.SetTime(kStart, kStart + 1.0, 30.0);
        manhole = &net.Manhole(L"S", 10.0, 2.0);
        outfall = &net.Outlet(L"O", 9.0);
        pipe = &net.Pipe(L"R", L"S", L"O", 10.0, 9.0);
        net.engine.SetRouting(Orvo::Fluvio::Simulation::RouteModelType::SteadyFlowRouting);
        net.engine.Validate();
        net.engine.InitStates();
        net.engine.statistics->Open();
    }
    void Update(double dt, Sim::DateTime time, int iterations = 1) {
        // ExecRouting would advance stepCount; here it is raised by hand, because the first step
        // is treated differently from later ones.
        net.engine.stepCount += 1;
        net.engine.statistics->UpdateStepStats(dt, time, iterations);
    }

    TreeNetwork net;
    Sim::Junction* manhole = nullptr;
    Sim::Outfall* outfall = nullptr;
    Sim::Conduit* pipe = nullptr;
};

} // namespace

TEST(Statistic, OpenResetsStepSumsAndStartsTheSmallestStepAtTheRequestedStep) {
    OpenedNetwork n;
    // Leaves values that differ from the opened state, so that the second Open has something to
    // reset.
    n.Update(12.0, kLater, 3);
    n.net.engine.statistics->Open();
    const Sim::Statistic& s = *n.net.engine.statistics;
    EXPECT_EQ(s.minStep, 30.0);
    EXPECT_EQ(s.maxStep, 0.0);
    EXPECT_EQ(s.stepSum, 0.0);
    EXPECT_EQ(s.iterationSum, 0.0);
    EXPECT_EQ(n.pipe->stats.maxY1, Sim::Const::MISSING);
    EXPECT_EQ(n.pipe->stats.maxY2, Sim::Const::MISSING);
    EXPECT_EQ(n.pipe->stats.maxFlowTime.value, kStart.value);
    EXPECT_EQ(n.manhole->stats.maxDepthTime.value, kStart.value);
}

// For the minimum, 5 s is ignored as the first step, 40 s exceeds 30 s, and 20 s is taken. The
// first step still counts in the sums: 5 + 40 + 20 = 65 s and 2 + 1 + 4 = 7 iterations.
TEST(Statistic, FirstStepNeverLowersTheSmallestStep) {
    OpenedNetwork n;
    const Sim::Statistic& s = *n.net.engine.statistics;
    n.Update(5.0, kLater, 2); // first step: shorter than any later one
    EXPECT_EQ(s.minStep, 30.0);
    n.Update(40.0, kLater, 1);
    EXPECT_EQ(s.minStep, 30.0) << "never above the requested step";
    n.Update(20.0, kLater, 4);
    EXPECT_EQ(s.minStep, 20.0);
    EXPECT_EQ(s.maxStep, 40.0);
    EXPECT_EQ(s.stepSum, 65.0);
    EXPECT_EQ(s.iterationSum, 7.0);
}

struct TrendCase {
    const char* label;
    std::vector<double> flowChanges;
    int32_t stabilityIndex;
    int32_t lastTrend;
};

class LinkTrend : public ::testing::TestWithParam<TrendCase> {};

// A reversal counts when the new change opposes the stored trend and is itself large enough; the
// size of the previous change does not matter, so 0.0005 then -0.01 counts one. A zero change sets
// the trend to 0, so 0.5, 0.0, -0.5 counts none. Small changes still update the trend.
TEST_P(LinkTrend, CountsReversalsLargerThanTheTolerance) {
    Sim::TLinkStats stats;
    stats.Init(kStart);
    for (double dq : GetParam().flowChanges) {
        stats.UpdateTrend(dq);
    }
    EXPECT_EQ(stats.stabilityIndex, GetParam().stabilityIndex);
    EXPECT_EQ(stats.lastTrend, GetParam().lastTrend);
}

INSTANTIATE_TEST_SUITE_P(Statistic, LinkTrend,
                         ::testing::Values(TrendCase{"alternating", {0.5, -0.5, 0.5, -0.5}, 3, -1},
                                           TrendCase{"steadily rising", {0.1, 0.2, 0.3}, 0, 1},
                                           TrendCase{"constant", {0.0, 0.0, 0.0}, 0, 0},
                                           TrendCase{"small wobble", {0.001, -0.001, 0.0005, -0.0002}, 0, -1},
                                           TrendCase{"reversal after a pause", {0.5, 0.0, -0.5}, 0, -1},
                                           TrendCase{
                                               "large change after a small one", {0.0005, -0.01}, 1, -1}),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param.label;
                             // GoogleTest does not accept blanks in parameter names.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The maximum compares magnitudes, so -3.0 beats 2.5 and keeps the time of its own step. The
// volume adds signed flows: 1.5 x 30 = 45.
TEST(Statistic, LinkKeepsTheFlowOfLargestMagnitudeWithItsSign) {
    OpenedNetwork n;
    n.pipe->newFlow = 2.0;
    n.Update(30.0, kStart + 0.1);
    n.pipe->oldFlow = n.pipe->newFlow;
    n.pipe->newFlow = -3.0;
    n.Update(30.0, kLater);
    n.pipe->oldFlow = n.pipe->newFlow;
    n.pipe->newFlow = 2.5;
    n.Update(30.0, kLater + 0.1);

    EXPECT_EQ(n.pipe->stats.maxFlow, -3.0);
    EXPECT_EQ(n.pipe->stats.maxFlowTime.value, kLater.value);
    EXPECT_EQ(n.pipe->stats.flowVolume, (2.0 - 3.0 + 2.5) * 30.0);
    EXPECT_EQ(n.pipe->stats.flowDuration, 90.0);
}

// Below the threshold neither the maximum nor the volume moves, so after both steps the volume is
// just 0.5 x 30 = 15.
TEST(Statistic, OutfallIgnoresInflowBelowTheDischargeThreshold) {
    OpenedNetwork n;
    n.outfall->inflow = 0.0009;
    n.Update(30.0, kLater);
    EXPECT_EQ(n.outfall->outfallStats.maxFlow, 0.0);
    EXPECT_EQ(n.outfall->outfallStats.totalVolume, 0.0);
    n.outfall->inflow = 0.5;
    n.Update(30.0, kLater);
    EXPECT_EQ(n.outfall->outfallStats.maxFlow, 0.5);
    EXPECT_EQ(n.outfall->outfallStats.totalVolume, 15.0);
}

struct NodeStateCase {
    const char* label;
    double volumeAboveFull; // newVolume - fullVolume [ft3]
    double overflow;        // [cfs]
    double depthBelowCrown; // crownElev - (invertElev + newDepth) [ft]; the lid is 6.56 ft above the crown
    bool canPond;
    bool flooded;
    bool surcharged;
};

class NodeState : public ::testing::TestWithParam<NodeStateCase> {};

TEST_P(NodeState, FloodingAndSurchargeFollowVolumeOverflowAndLevel) {
    const NodeStateCase& c = GetParam();
    OpenedNetwork n;
    Sim::Node& node = *n.manhole;
    // Puts the crown 1 ft above the invert, so a distance of 0.5 gives a depth of 0.5 ft and a
    // distance of -6.0 gives 7 ft.
    node.crownElev = node.invertElev + 1.0;
    node.newDepth = 1.0 - c.depthBelowCrown;
    node.newVolume = node.fullVolume + c.volumeAboveFull;
    node.overflow = c.overflow;
    node.canPond = c.canPond;
    n.Update(30.0, kLater);
    EXPECT_EQ(node.stats.floodDuration, c.flooded ? 30.0 : 0.0);
    // A node above its full volume is flooded even without overflow, and its flood volume is then
    // 0; an overflow of 0.2 cfs over 30 s gives 6 ft3.
    EXPECT_EQ(node.stats.floodVolume, c.flooded ? c.overflow * 30.0 : 0.0);
    EXPECT_EQ(node.stats.surchargeDuration, c.surcharged ? 30.0 : 0.0);
}

// Exactly full is not yet flooded. The crown tolerance lies between 0.00005 and 0.0002 ft. The
// last two cases differ only in canPond, which turns off the surcharge but not the flooding.
INSTANTIATE_TEST_SUITE_P(
    Statistic, NodeState,
    ::testing::Values(NodeStateCase{"exactly full", 0.0, 0.0, 0.5, false, false, false},
                      NodeStateCase{"above full", 1.0, 0.0, 0.5, false, true, false},
                      NodeStateCase{"overflowing", 0.0, 0.2, 0.5, false, true, false},
                      NodeStateCase{"within tolerance of the crown", 0.0, 0.0, 0.00005, false, false, true},
                      NodeStateCase{"just below the tolerance", 0.0, 0.0, 0.0002, false, false, false},
                      NodeStateCase{"ponded above the lid", 1.0, 0.0, -6.0, true, true, false},
                      NodeStateCase{"above the lid without ponding", 1.0, 0.0, -6.0, false, true, true}),
    [](const auto& paramInfo) {
        std::string name = paramInfo.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
