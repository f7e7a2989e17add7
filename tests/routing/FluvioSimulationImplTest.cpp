/*
 * Runs the engine directly, without the facade, and checks how it chooses its step, swaps routing
 * models, refuses a run and places a pre-run ahead of the main one. The model sits in
 * `sim.routing` and carries the clock and the fixed step, so the engine's step and the model's
 * have to agree. Tests on the fixture reach that same model through the plain pointer `routing`,
 * while the others build an engine of their own and set time or model before asking for results.
 */
#include "RoutingFixture.h"

#include "network/Conduit.h"
#include "network/MessageId.h"
#include "network/Node.h"
#include "network/RouteModelType.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"
#include "routing/Routing.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace Orvo::Fluvio::Simulation;
using Testing::CountingRouting;
using Testing::RoutingFixture;

// 720 steps of 5 s end exactly at 3600 s, which is still short of the bound one millisecond later,
// so one more step runs. The model's clock counts milliseconds, and the flow is computed once per
// step.
TEST_F(RoutingFixture, StartRunsUntilThePeriodPlusOneMillisecond) {
    new Node(sim);
    sim.Start();
    EXPECT_EQ(sim.stepCount, 721); // the last step ends at 3605 s
    EXPECT_EQ(routing->elapsedTime, 3605000.0);
    EXPECT_EQ(routing->flowCalls, 721);
    EXPECT_EQ(sim.LevelCount(ErrorLevel::Fatal), 0);
    EXPECT_EQ(sim.massBalance->flowTotals.errorPercent, 0.0);
}

// After the reset the fixture's `routing` pointer no longer matches the engine's model, so only
// `sim` is examined here.
TEST_F(RoutingFixture, StartWithoutRoutingModelRefusesTheRun) {
    sim.routing.reset();
    sim.Start();
    EXPECT_EQ(sim.LevelCount(ErrorLevel::Fatal), 2); // 114, then 122
    EXPECT_EQ(sim.lastNumber, static_cast<int32_t>(MessageId::FatalErrorsAbort));
    EXPECT_EQ(sim.lastMessage, L"Die Simulation wurde wegen fataler Fehler abgebrochen.");
    EXPECT_EQ(sim.stepCount, 0);
}

// The severity decides, not the mere presence of a message: after a `Fehler` the run takes its
// full 721 steps.
TEST_F(RoutingFixture, AnEarlierFatalMessageRefusesTheRunALevelOneMessageDoesNot) {
    sim.RaiseError(ErrorLevel::Fehler, MessageId::InitialDepthTooLarge, L"S1");
    sim.Start();
    EXPECT_EQ(sim.stepCount, 721);

    // A second engine is needed because the fixture's has already run. The two fatal messages are
    // the one raised here and the abort message that `Start` adds; the clock still at 0 shows that
    // no step was taken.
    FluvioSimulationImpl refused;
    refused.SetTime(start, start + 1.0 / 24.0, 5.0);
    refused.routing = std::make_unique<CountingRouting>(refused);
    refused.routing->fixedStep = 5.0;
    refused.RaiseError(ErrorLevel::Fatal, MessageId::UpperNodeNotFound, L"R1", L"S9");
    refused.Start();
    EXPECT_EQ(refused.LevelCount(ErrorLevel::Fatal), 2);
    EXPECT_EQ(refused.lastNumber, static_cast<int32_t>(MessageId::FatalErrorsAbort));
    EXPECT_EQ(refused.routing->elapsedTime, 0.0);
}

// With no conduit to limit it, the step keeps its huge starting value, and the first step already
// passes the end of the period.
TEST_F(RoutingFixture, CourantStepWithoutConduitsRunsASingleStep) {
    new Node(sim);
    sim.routeStep = 0.0; // the host asked for the Courant step
    sim.Start();
    EXPECT_EQ(sim.routeStep, 99999999999.0);
    EXPECT_EQ(sim.stepCount, 1);
}

TEST(FluvioSimulationImpl, SetTimeBoundsTheStep) {
    struct Case {
        double requested, expected;
    };
    // Zero is a case of its own and gives the 5 s default, while other values below 0.01 s,
    // negative ones included, are raised to 0.01 s.
    for (const auto& c :
         {Case{0.0, 5.0}, Case{0.001, 0.01}, Case{-3.0, 0.01}, Case{0.01, 0.01}, Case{30.0, 30.0}}) {
        FluvioSimulationImpl sim;
        sim.SetTime(DateTime(1.0), DateTime(2.0), c.requested);
        EXPECT_EQ(sim.routeStep, c.expected) << c.requested;
        EXPECT_EQ(sim.startTime.value, 1.0);
        EXPECT_EQ(sim.endTime.value, 2.0);
    }
}

// `SetTime` comes first because the new model takes over the step the engine holds at that moment.
// A number without a model also drops the previous one instead of keeping it.
TEST(FluvioSimulationImpl, SetRoutingReplacesTheModelAndGivesItTheStep) {
    FluvioSimulationImpl sim;
    sim.SetTime(DateTime(0.0), DateTime(1.0), 12.0);
    sim.SetRouting(RouteModelType::SteadyFlowRouting);
    ASSERT_TRUE(sim.routing);
    EXPECT_EQ(sim.routing->modelType, RouteModelType::SteadyFlowRouting);
    EXPECT_EQ(sim.routing->fixedStep, 12.0);
    sim.SetRouting(RouteModelType::ZebevRouting);
    ASSERT_TRUE(sim.routing);
    EXPECT_EQ(sim.routing->modelType, RouteModelType::ZebevRouting);
    sim.SetRouting(static_cast<RouteModelType>(3)); // a number without a model
    EXPECT_FALSE(sim.routing);
}

// Elements ask the engine, not the model: its policy and clock follow whichever model runs now, and an
// engine without a model answers like the tree-shaped models at time 0.
TEST(FluvioSimulationImpl, ElementContextAnswersForTheRunningModel) {
    struct Case {
        std::optional<RouteModelType> model;
        bool dynamicWave;
        double elapsedTime; // [ms] as the context reports it after the model's clock was set to 1234.5
    };
    FluvioSimulationImpl sim;
    const ElementContext& context = sim;
    // The order matters, as one engine serves all cases: the empty case must come before any
    // `SetRouting`, and `NoRouting` comes last to show that a dynamic wave model leaves neither
    // policy nor clock behind.
    for (const Case c :
         {Case{std::nullopt, false, 0.0}, Case{RouteModelType::DynamicWaveRouting, true, 1234.5},
          Case{RouteModelType::SteadyFlowRouting, false, 1234.5},
          Case{RouteModelType::ZebevRouting, false, 1234.5},
          Case{RouteModelType::DynamicWaveRouting, true, 1234.5},
          Case{RouteModelType::NoRouting, false, 0.0}}) {
        const auto label = c.model ? static_cast<int32_t>(*c.model) : -1;
        if (c.model)
            sim.SetRouting(*c.model);
        const RoutingPolicy policy = context.Policy();
        EXPECT_EQ(policy.reverseAdverseConduits, c.dynamicWave) << label;
        EXPECT_EQ(policy.lengthenConduits, c.dynamicWave) << label;
        EXPECT_EQ(policy.forceMainFriction, c.dynamicWave) << label;
        EXPECT_EQ(policy.terminalNodesPassInflow, !c.dynamicWave) << label;
        if (sim.routing)
            sim.routing->elapsedTime = 1234.5;
        EXPECT_EQ(context.ElapsedTime(), c.elapsedTime) << label;
    }
}

// The Courant factor of 0.7 is there to be found unchanged after the pre-run.
struct PreRunFixture : RoutingFixture {
    PreRunFixture() {
        new Node(sim);
        sim.options.preRunRequested = true;
        sim.options.preRunModel = RouteModelType::SteadyFlowRouting;
        sim.options.preRunDuration = 7200.0;
        sim.options.preRunStep = 10.0;
        sim.options.courantFactor = 0.7;
    }
};

TEST_F(PreRunFixture, EndsAtThe52ndSteadyStepAndRestoresTheMainRun) {
    sim.Start();
    EXPECT_EQ(sim.dryWeatherSteps, 52); // nothing flows, so every step is steady
    // The very same model object returns, so the pre-run sets it aside rather than rebuilding it.
    EXPECT_EQ(sim.routing.get(), routing);
    EXPECT_FALSE(routing->isDryWeatherRun);
    // The count covers the main run alone; the 52 pre-run steps are not in it.
    EXPECT_EQ(sim.stepCount, 721);
    EXPECT_EQ(sim.startTime.value, start.value);
    EXPECT_EQ(sim.options.courantFactor, 0.7);
    EXPECT_FALSE(sim.options.skipSteadySteps);
    EXPECT_TRUE(sim.statesInitialised);
}

TEST_F(PreRunFixture, RunsOnlyThePreRunWhenAskedTo) {
    sim.options.dryWeatherInitOnly = true;
    sim.Start();
    EXPECT_EQ(sim.dryWeatherSteps, 52);
    EXPECT_EQ(sim.stepCount, 52);
    // The main model is back in place but was never stepped, so its clock reads 0 and its date is
    // still the start.
    EXPECT_EQ(routing->elapsedTime, 0.0);
    EXPECT_EQ(routing->GetDateTime().value, start.value);
}

TEST_F(PreRunFixture, RunsOutItsTimeWhenTheOutflowNeverSettles) {
    sim.options.preRunSteadySteps = 1000; // more steps than the pre-run has
    sim.options.dryWeatherInitOnly = true;
    sim.Start();
    // The same number as in the main run, but by another sum: 7200 / 10 + 1 here, 3600 / 5 + 1
    // there.
    EXPECT_EQ(sim.dryWeatherSteps, 721); // 7200 s in steps of 10 s, plus the step across the bound
}

// A pre-run that cannot get a model is skipped without stopping the main run, and the states stay
// marked as not initialised.
TEST_F(PreRunFixture, WithoutAnyUsableModelTheMainRunStillRuns) {
    sim.options.preRunModel.reset(); // and the main model's kind cannot be created anew
    sim.Start();
    EXPECT_EQ(sim.dryWeatherSteps, 0);
    EXPECT_FALSE(sim.statesInitialised);
    EXPECT_EQ(sim.routing.get(), routing);
    EXPECT_EQ(sim.stepCount, 721);
}

} // namespace

namespace {

using namespace Orvo::Fluvio::Simulation;

// A conduit whose validation yields a given Courant time and counts how often it ran.
struct FixedCourantConduit : Conduit {
    // The time is only stored here; it reaches `courantTime` in `Validate`, so an engine that
    // skipped validation would not see it.
    FixedCourantConduit(FluvioSimulationImpl& sim, double time) : Conduit(sim), time_(time) {}
    void Validate() override {
        ++validations;
        courantTime = time_;
    }
    int validations = 0;
    double time_;
};

TEST(FluvioSimulationImpl, CourantStepFromTheSmallestCourantTime) {
    struct Case {
        std::vector<double> times;
        double expected;
    };
    // The smallest time counts and is rounded down, to whole seconds from 1 s upwards and to
    // hundredths below: 12.5 gives 12, 0.456 gives 0.45. 0.004 would round to 0 and is lifted to
    // 0.01.
    for (const auto& c : {Case{{7.9}, 7.0}, Case{{0.456}, 0.45}, Case{{0.004}, 0.01},
                          Case{{30.0, 12.5, 99.0}, 12.0}, Case{{1.0}, 1.0}, Case{{}, 99999999999.0}}) {
        FluvioSimulationImpl sim;
        // The model has to exist before the computation, since the result is also handed to it as
        // its fixed step.
        sim.SetRouting(RouteModelType::SteadyFlowRouting);
        std::vector<FixedCourantConduit*> conduits;
        for (double t : c.times)
            conduits.push_back(new FixedCourantConduit(sim, t));
        sim.ComputeCourantStep();
        EXPECT_DOUBLE_EQ(sim.routeStep, c.expected);
        EXPECT_EQ(sim.routing->fixedStep, sim.routeStep);
        for (auto* conduit : conduits)
            EXPECT_EQ(conduit->validations, 1);
    }
}

// Two conduits in a chain a, b, c. Unlike the routing step, the smallest Courant time is kept
// unrounded, 2.25 and not 2.
TEST(FluvioSimulationImpl, TopologyCheckValidatesOnceAndKeepsTheSmallestCourantTime) {
    FluvioSimulationImpl sim;
    Node* a = new Node(sim);
    Node* b = new Node(sim);
    Node* c = new Node(sim);
    auto* first = new FixedCourantConduit(sim, 4.5);
    auto* second = new FixedCourantConduit(sim, 2.25);
    first->node1 = a;
    first->node2 = b;
    second->node1 = b;
    second->node2 = c;
    EXPECT_EQ(sim.minCourantTime, 0.0);
    EXPECT_TRUE(sim.PruefeNetztopologie());
    ASSERT_TRUE(sim.routing); // a steady-flow model is chosen when there is none
    EXPECT_EQ(sim.routing->modelType, RouteModelType::SteadyFlowRouting);
    EXPECT_EQ(sim.minCourantTime, 2.25);
    EXPECT_EQ(first->validations, 1);
    EXPECT_EQ(second->validations, 1);
}

} // namespace
