/*
 * Drives the engine through sim.ExecRouting() and checks its clock, the skipping of steady steps,
 * the step statistics and the dispatch to derived elements. The fixture installs a counting model,
 * so flowCalls tells whether a step was computed or skipped. Nodes and links constructed with sim
 * take part from the next step without further registration. The order of steps within a test
 * matters, since each step starts from the flows, settings and balance totals that the one before
 * it left.
 */
#include "routing/Routing.h"
#include "RoutingFixture.h"
#include "network/Conduit.h"
#include "network/Junction.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"
#include "routing/Statistic.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvo::Fluvio::Simulation;

using Testing::CountingRouting;
using Testing::RoutingFixture;

// Elapsed times are in milliseconds: 720 x 5 s = 3600 s gives 3600000, and the step before ended
// at 719 x 5 s = 3595 s. Dates count in days, so the hour is 1/24.
TEST_F(RoutingFixture, ClockAfter720StepsOfFiveSeconds) {
    // One node is needed for flowCalls to rise, because a network without nodes gets no flow
    // routing.
    new Node(sim);
    for (int i = 0; i < 720; ++i)
        sim.ExecRouting();
    EXPECT_EQ(sim.stepCount, 720);
    EXPECT_EQ(routing->elapsedTime, 3600000.0);
    EXPECT_EQ(routing->previousElapsedTime, 3595000.0);
    EXPECT_EQ(routing->routingStep, 5.0);
    EXPECT_EQ(routing->previousStep, 5.0);
    EXPECT_DOUBLE_EQ(routing->GetDateTime().value, (start + 1.0 / 24.0).value);
    EXPECT_EQ(routing->flowCalls, 720);
}

TEST_F(RoutingFixture, SteadyStepsAreSkippedOnlyWhenNothingChanged) {
    Node* upper = new Node(sim);
    Node* lower = new Node(sim);
    Link* link = AddLink(upper, lower);
    sim.options.skipSteadySteps = true;

    sim.ExecRouting(); // the first step is never skipped
    EXPECT_FALSE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 1);

    sim.ExecRouting();
    EXPECT_TRUE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 1);
    // A skipped step reports one iteration to the statistics.
    EXPECT_EQ(sim.statistics->iterationSum, CountingRouting::Iterations + 1.0);

    upper->newLatFlow = 0.5; // lateral inflow of this step differs from the next one
    sim.ExecRouting();
    EXPECT_FALSE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 2);

    // No inflow is set again before this step, so a single change costs one computed step and
    // skipping then resumes.
    sim.ExecRouting();
    EXPECT_TRUE(routing->steadyStep);

    // (2.0 - 1.9) / 2.0 = 0.05: an imbalance left in the step totals forces a computation although
    // inflows and settings are unchanged.
    sim.massBalance->stepTotals.dryWeatherIn = 2.0; // previous step lost 5 %
    sim.massBalance->stepTotals.systemOut = 1.9;
    sim.ExecRouting();
    EXPECT_FALSE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 3);

    link->targetSetting = 0.5; // a control action
    sim.ExecRouting();
    EXPECT_FALSE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 4);
    // The step has carried targetSetting over into setting, which is why the next one finds no
    // pending action.
    EXPECT_EQ(link->setting, 0.5);

    sim.ExecRouting(); // setting equals target: no action
    EXPECT_TRUE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 4);
}

TEST_F(RoutingFixture, WithoutTheSkipOptionEveryStepIsComputed) {
    new Node(sim);
    for (int i = 0; i < 5; ++i)
        sim.ExecRouting();
    EXPECT_FALSE(routing->steadyStep);
    EXPECT_EQ(routing->flowCalls, 5);
}

TEST_F(RoutingFixture, NoNodesNoFlowRoutingNoLinksNoStatistics) {
    for (int i = 0; i < 3; ++i)
        sim.ExecRouting();
    EXPECT_EQ(routing->flowCalls, 0);
    // The clock runs on without any node: 3 x 5000 ms.
    EXPECT_EQ(routing->elapsedTime, 15000.0);
    EXPECT_EQ(sim.statistics->stepSum, 0.0);

    Node* a = new Node(sim);
    Node* b = new Node(sim);
    AddLink(a, b);
    sim.ExecRouting();
    EXPECT_EQ(routing->flowCalls, 1);
    // Only the step taken with a link counts, 5 s out of the 20 s run so far.
    EXPECT_EQ(sim.statistics->stepSum, 5.0);
}

// A junction and a conduit of derived classes that count their step operations.
struct CountingJunction : Junction {
    using Junction::Junction;
    void SetOverflow(double tStep) override {
        ++overflows;
        Junction::SetOverflow(tStep);
    }
    double GetSystemOutflow(bool& isFlooded) override {
        ++outflows;
        return Junction::GetSystemOutflow(isFlooded);
    }
    void UpdateStats(double tStep, DateTime date) override {
        ++stats;
        Junction::UpdateStats(tStep, date);
    }
    int overflows = 0;
    int outflows = 0;
    int stats = 0;
};

struct CountingConduit : Conduit {
    using Conduit::Conduit;
    void SetOldHydState() override {
        ++oldStates;
        Conduit::SetOldHydState();
    }
    double GetVelocity(double q, double y) override {
        ++velocities;
        return Conduit::GetVelocity(q, y);
    }
    int oldStates = 0;
    int velocities = 0;
};

// The passes call the step operations of plain junctions and conduits directly; elements of derived
// classes beside them must still get their own.
TEST_F(RoutingFixture, DerivedElementsKeepTheirOwnStepOperations) {
    auto* plainNode = new Junction(sim);
    auto* node = new CountingJunction(sim);
    auto* plainPipe = new Conduit(sim);
    auto* pipe = new CountingConduit(sim);
    for (Link* link : {static_cast<Link*>(plainPipe), static_cast<Link*>(pipe)}) {
        link->node1 = plainNode;
        link->node2 = node;
    }
    // Init runs once the elements and their end nodes are in place, and the statistics are opened
    // before the first step that updates them.
    routing->Init();
    sim.statistics->Open();
    constexpr int STEPS = 4;
    for (int i = 0; i < STEPS; ++i)
        sim.ExecRouting();
    // The counts must match exactly, so a second call within one step fails as well as a missing
    // one.
    EXPECT_EQ(node->overflows, STEPS);
    EXPECT_EQ(node->outflows, STEPS);
    EXPECT_EQ(node->stats, STEPS);
    EXPECT_EQ(pipe->oldStates, STEPS);
    EXPECT_EQ(pipe->velocities, STEPS);
}

TEST_F(RoutingFixture, LateralInflowChangeTolerances) {
    Node* node = new Node(sim);
    node->oldLatFlow = 1.0;
    // The two values bracket the limit: a change of 0.009 on a flow of 1.0 passes as unchanged,
    // 0.011 does not.
    node->newLatFlow = 1.0 + 0.009;
    EXPECT_FALSE(routing->LateralInflowChanged());
    node->newLatFlow = 1.0 + 0.011;
    EXPECT_TRUE(routing->LateralInflowChanged());

    // A terminal node (degree 0) also watches its total inflow, with the finer tolerance.
    node->newLatFlow = node->oldLatFlow;
    // With equal lateral flows only the total inflow can trigger: a rise of 0.0005 is ignored,
    // 0.002 is not.
    node->oldFlowInflow = 2.0;
    node->inflow = 2.0005;
    EXPECT_FALSE(routing->LateralInflowChanged());
    node->inflow = 2.002;
    EXPECT_TRUE(routing->LateralInflowChanged());
    node->degree = 1; // a node with an outlet does not
    EXPECT_FALSE(routing->LateralInflowChanged());
}

} // namespace
