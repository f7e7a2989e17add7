// The old state of a conduit, which the statistics compare the new one with: the write-back of a step keeps
// it for the next step only where every step is routed; a step skipped as steady compares with the state
// before the last routed step.

#include "network/Conduit.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;

namespace {

using FluvioTest::InspectableSimulation;
using FluvioTest::RunStart;

struct Counts {
    int steps = 0;
    int differing = 0; ///< steps after which some conduit's old flow differs from its new flow
};

// Two pipes under an inflow that steps up once and then stays constant, so that later steps are steady.
Counts RunTwoPipes(bool skipSteadySteps) {
    InspectableSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    const auto inlet = FluvioTest::AddManhole(sim, L"S0", 101.0);
    FluvioTest::AddManhole(sim, L"S1", 100.8);
    FluvioTest::AddOutfall(sim, L"A", 100.6);
    FluvioTest::AddPipe(sim, L"R0", L"S0", L"S1", 0.4, 80.0, 101.0, 100.8);
    FluvioTest::AddPipe(sim, L"R1", L"S1", L"A", 0.4, 80.0, 100.8, 100.6);
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
    FluvioTest::InitRun(sim, std::chrono::hours(1), 10.0, options);
    sim.Engine().options.skipSteadySteps = skipSteadySteps;
    sim.GetInflowEvent() += [&inlet](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = FluvioTest::SecondsSinceStart(e);
        inlet->ExternerZufluss(t < 300.0 ? 0.0 : 0.05);
        e.DatenGesetzt(true);
    };
    Counts counts;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) {
        ++counts.steps;
        bool differs = false;
        for (const Sim::Conduit* c : sim.Engine().conduits) {
            differs = differs || c->oldFlow != c->newFlow;
        }
        counts.differing += differs ? 1 : 0;
    };
    sim.Start();
    return counts;
}

TEST(ConduitOldState, IsKeptByTheWriteBackOnlyWhereEveryStepIsRouted) {
    const Counts routed = RunTwoPipes(false);
    const Counts skipping = RunTwoPipes(true);
    ASSERT_EQ(routed.steps, skipping.steps);
    // every step routed: the write-back leaves the new state as the next step's old state
    EXPECT_EQ(routed.differing, 0);
    // steps skipped as steady keep the old state of the last routed step, which the flow changed
    EXPECT_GT(skipping.differing, 0);
}

} // namespace
