// The kinematic wave updates its conduits' statistics and keeps their old state where it sets their new
// state: each step must count exactly once in the statistics, and a link state the host wrote between two
// steps must become the old state of the next one.

#include "network/Conduit.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;

namespace {

using FluvioTest::InspectableSimulation;

constexpr double kStep = 10.0;
constexpr double kWriteTime = 900.0; // the host writes the lower pipe's flow in the inflow event of this step
constexpr double kHostFlow = 0.1;    // twice the inflow [m3/s]
// Below this flow a link does not count as flowing for its statistics [cfs].
constexpr double kFlowingLimit = 1e-5;

struct Observed {
    std::vector<double> flowVolume; ///< per conduit: sum of the flows of the flowing steps times the step
    int stepsWithStaleOldState = 0; ///< steps after which a routed conduit's old flow is not its new flow
    double hostFlow = 0.0;          ///< what the host wrote, in the engine's units [cfs]
    double routedAtWrite = 0.0;     ///< the lower pipe's flow that the step of the write routed [cfs]
    int trendAtWrite = 0;           ///< the sign of the flow change that step's statistics recorded
};

// Two pipes in a row under an inflow that steps up once and then stays constant, so that later steps are
// steady enough to be skipped where that is allowed.
Observed RunTwoPipes(bool skipSteadySteps) {
    InspectableSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    const auto inlet = FluvioTest::AddManhole(sim, L"S0", 101.0);
    FluvioTest::AddManhole(sim, L"S1", 100.8);
    FluvioTest::AddOutfall(sim, L"A", 100.6);
    FluvioTest::AddPipe(sim, L"R0", L"S0", L"S1", 0.4, 200.0, 101.0, 100.8);
    const auto lower = FluvioTest::AddPipe(sim, L"R1", L"S1", L"A", 0.4, 200.0, 100.8, 100.6);
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::KinematischeWelle;
    FluvioTest::InitRun(sim, std::chrono::hours(1), kStep, options);
    sim.Engine().options.skipSteadySteps = skipSteadySteps;
    const std::vector<Sim::Conduit*>& conduits = sim.Engine().conduits;
    Observed seen;
    seen.flowVolume.assign(conduits.size(), 0.0);
    double lastTime = 0.0;
    sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = FluvioTest::SecondsSinceStart(e);
        inlet->ExternerZufluss(t < 300.0 ? 0.0 : 0.05);
        if (t == kWriteTime) {
            lower->Durchfluss(kHostFlow);
            seen.hostFlow = conduits[1]->newFlow;
        }
        e.DatenGesetzt(true);
    };
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = FluvioTest::SecondsSinceStart(e);
        bool stale = false;
        for (std::size_t k = 0; k < conduits.size(); ++k) {
            const double q = conduits[k]->newFlow;
            if (std::fabs(q) > kFlowingLimit)
                seen.flowVolume[k] += q * (t - lastTime);
            stale = stale || conduits[k]->oldFlow != q;
        }
        if (!skipSteadySteps && t != kWriteTime)
            seen.stepsWithStaleOldState += stale ? 1 : 0;
        if (t == kWriteTime) {
            seen.routedAtWrite = conduits[1]->newFlow;
            seen.trendAtWrite = conduits[1]->stats.lastTrend;
        }
        lastTime = t;
    };
    sim.Start();
    for (std::size_t k = 0; k < conduits.size(); ++k)
        EXPECT_NEAR(conduits[k]->stats.flowVolume, seen.flowVolume[k], 1e-12 * seen.flowVolume[k])
            << "conduit " << k << (skipSteadySteps ? " skipping steady steps" : "");
    return seen;
}

TEST(KinematicWaveWriteBack, CountsEveryStepOnceInTheConduitStatistics) {
    for (const bool skip : {false, true}) {
        const Observed seen = RunTwoPipes(skip);
        // the inflow reaches both pipes, so the statistics have something to count
        EXPECT_GT(seen.flowVolume[0], 0.0);
        EXPECT_GT(seen.flowVolume[1], 0.0);
    }
}

TEST(KinematicWaveWriteBack, KeepsTheOldStateUnlessTheHostWroteTheLinkBetweenSteps) {
    const Observed seen = RunTwoPipes(false);
    // every step routed: the new state of a step is the old state of the next
    EXPECT_EQ(seen.stepsWithStaleOldState, 0);
    // The flow the host wrote before the step, not the one the step before left, is the step's old flow:
    // the pipe still fills, so only the written flow lies above the routed one.
    ASSERT_GT(seen.hostFlow, seen.routedAtWrite);
    EXPECT_EQ(seen.trendAtWrite, -1);
}

} // namespace
