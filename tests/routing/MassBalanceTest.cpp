/*
 * Checks the water and pollutant bookkeeping of a run on an engine with a single node and a single
 * link. The tests put volumes and concentrations straight into these two, call Open to take the
 * starting storage, fill the step totals with rates, and let UpdateRoutingTotals multiply them by
 * a time into the run totals. Report then takes the final storage and computes the continuity
 * error. Values that a test wants counted as starting storage must therefore be set before Open,
 * and those for the end before Report.
 */
#include "routing/MassBalance.h"
#include "network/Const.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using namespace Orvo::Fluvio::Simulation;

// An engine with one node and one link whose stored volumes the tests set directly.
struct MassBalanceFixture : testing::Test {
    MassBalanceFixture() : node(new Node(sim)), link(new Link(sim)), balance(*sim.massBalance) {
        link->node1 = node;
        link->node2 = node;
    }
    // Members are initialised in the order of declaration, so sim must stay first: the node and
    // the link are constructed with it, and balance refers to an object it holds.
    FluvioSimulationImpl sim;
    Node* node;
    Link* link;
    MassBalance& balance;
};

// The rates are per unit of duration, the stored amounts are volumes. A positive expectedPercent
// means that water went missing, a negative one that more left or was stored than came in.
struct BudgetCase {
    const char* name;
    double storedAtStart, inflowRate, outflowRate, duration, storedAtEnd, expectedPercent;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const BudgetCase& c, std::ostream* os) {
    *os << c.name;
}

class MassBalanceBudget : public MassBalanceFixture, public testing::WithParamInterface<BudgetCase> {};

TEST_P(MassBalanceBudget, ContinuityErrorOfARun) {
    const auto& c = GetParam();
    node->newVolume = c.storedAtStart;
    balance.Open();
    EXPECT_EQ(balance.flowTotals.storedAtStart, c.storedAtStart);
    balance.stepTotals.surfaceIn = c.inflowRate;
    balance.stepTotals.systemOut = c.outflowRate;
    // Two half steps, as a routing step books them.
    balance.UpdateRoutingTotals(c.duration / 2.0);
    // The rates are not cleared between the two calls, so the halves add up to rate times
    // duration. FivePercentLost books 10 * 5 twice, 100 in, and likewise 90 out; with 5 stored at
    // the end, 5 % is missing.
    balance.UpdateRoutingTotals(c.duration / 2.0);
    node->newVolume = c.storedAtEnd;
    balance.Report(true);
    EXPECT_DOUBLE_EQ(balance.flowTotals.storedAtEnd, c.storedAtEnd);
    EXPECT_NEAR(balance.flowTotals.errorPercent, c.expectedPercent, 1e-12);
}

// In is the starting storage plus inflow, out is outflow plus the final storage, and StorageGain
// shows the rule 100 * (1 - out / in): 100 in and 150 out give -50. AgreesWithinOneCubicFoot has
// 250 in and 250.5 out, close enough to report TINY instead of a percentage. OutflowWithoutInflow
// cannot divide by its zero inflow and expects -100.
INSTANTIATE_TEST_SUITE_P(
    Budgets, MassBalanceBudget,
    testing::Values(BudgetCase{"Empty", 0.0, 0.0, 0.0, 10.0, 0.0, 0.0},
                    BudgetCase{"AgreesWithinOneCubicFoot", 200.0, 1.0, 1.0, 50.0, 200.5, Const::TINY},
                    BudgetCase{"FivePercentLost", 0.0, 10.0, 9.0, 10.0, 5.0, 5.0},
                    BudgetCase{"OutflowWithoutInflow", 0.0, 0.0, 2.0, 10.0, 0.0, -100.0},
                    BudgetCase{"StorageGain", 100.0, 0.0, 0.0, 10.0, 150.0, 100.0 * (1.0 - 150.0 / 100.0)}),
    [](const testing::TestParamInfo<BudgetCase>& paramInfo) { return paramInfo.param.name; });

TEST_F(MassBalanceFixture, OutflowsAreBookedByKindAndSign) {
    balance.Open();
    balance.BookOutflow(2.0, false);
    balance.BookOutflow(0.5, true);
    balance.BookOutflow(-0.25, false); // water entering through an outfall
    balance.BookOutflow(-0.25, true);
    balance.BookLosses(3.0);
    EXPECT_EQ(balance.stepTotals.systemOut, 2.0);
    EXPECT_EQ(balance.stepTotals.floodedOut, 0.5);
    // Both negative outflows are booked as inflow by their magnitude, 0.25 + 0.25, whether or not
    // they were marked as flooding, and they leave the two outflow sums untouched.
    EXPECT_EQ(balance.stepTotals.externalIn, 0.5);
    EXPECT_EQ(balance.stepTotals.lostOut, 3.0);
    EXPECT_EQ(balance.flowTotals.lostOut, 3.0); // losses are volumes and go straight into the run totals

    // Rates are multiplied by the 4 seconds, so 2.0 becomes 8.0, while the loss must stay at 3.0:
    // it was already booked as a volume and would otherwise count twice.
    balance.UpdateRoutingTotals(4.0);
    EXPECT_EQ(balance.flowTotals.systemOut, 8.0);
    EXPECT_EQ(balance.flowTotals.floodedOut, 2.0);
    EXPECT_EQ(balance.flowTotals.externalIn, 2.0);
    EXPECT_EQ(balance.flowTotals.lostOut, 3.0);
}

TEST_F(MassBalanceFixture, StepContinuityError) {
    struct Case {
        double dryWeatherIn, systemOut, lostOut, expected;
    };
    // The error is the share of the inflow that did not leave: (2.0 - 1.9) / 2.0 = 0.05, and
    // losses count as leaving, so 1.5 + 0.5 balances 2.0. Without inflow the result is -1 if
    // anything leaves and 0 if nothing does.
    for (const auto& c : {Case{2.0, 1.9, 0.0, 0.05}, Case{2.0, 1.5, 0.5, 0.0}, Case{0.0, 1.0, 0.0, -1.0},
                          Case{0.0, 0.0, 0.0, 0.0}}) {
        balance.stepTotals = RoutingTotals{};
        balance.stepTotals.dryWeatherIn = c.dryWeatherIn;
        balance.stepTotals.systemOut = c.systemOut;
        balance.stepTotals.lostOut = c.lostOut;
        EXPECT_NEAR(balance.StepContinuityError(), c.expected, 1e-12) << c.dryWeatherIn << " " << c.systemOut;
    }
    balance.stepTotals.dryWeatherIn = 2.0;
    balance.stepTotals.systemOut = 1.9;
    balance.stepTotals.lostOut = 0.0;
    // Ties the two classes together: a step that loses 5 % must lie above the routing's tolerance.
    EXPECT_GT(balance.StepContinuityError(), Routing::FLOW_ERR_TOL);
}

TEST_F(MassBalanceFixture, NewStepKeepsThePreviousRatesAndRestartsTheFlowFields) {
    balance.Open();
    balance.stepTotals.dryWeatherIn = 1.0;
    balance.stepTotals.systemOut = 2.0;
    balance.stepTotals.lostOut = 3.0;
    balance.stepTotals.storedAtStart = 7.0;
    // The current rates have to be copied to previousStepTotals before the flow fields are
    // cleared, or the previous step would read as zero.
    balance.InitTimeStepTotals();
    EXPECT_EQ(balance.previousStepTotals.dryWeatherIn, 1.0);
    EXPECT_EQ(balance.previousStepTotals.systemOut, 2.0);
    EXPECT_EQ(balance.stepTotals.dryWeatherIn, 0.0);
    EXPECT_EQ(balance.stepTotals.systemOut, 0.0);
    EXPECT_EQ(balance.stepTotals.lostOut, 0.0);
    EXPECT_EQ(balance.stepTotals.storedAtStart, 7.0); // stored amounts survive a new step
}

TEST_F(MassBalanceFixture, OpenStartsFromTheStoredVolumeAndKeepsTheLastReport) {
    node->newVolume = 4.0;
    link->newVolume = 6.0;
    balance.Open();
    balance.Report(true);
    EXPECT_EQ(balance.flowTotals.storedAtEnd, 10.0);

    balance.stepTotals.externalIn = 1.0;
    // Books 1.0 * 100 into the run totals, so that the zero expected after the second Open proves
    // a reset.
    balance.UpdateRoutingTotals(100.0);
    balance.Open();
    EXPECT_EQ(balance.flowTotals.storedAtStart, 10.0);
    EXPECT_EQ(balance.flowTotals.externalIn, 0.0);
    EXPECT_EQ(balance.flowTotals.storedAtEnd, 10.0); // the host sees the previous report until the next one
    EXPECT_EQ(balance.stepTotals.externalIn, 0.0);
}

TEST_F(MassBalanceFixture, SteadyFlowLeavesTheLinksOutOfTheFinalVolume) {
    node->newVolume = 4.0;
    link->newVolume = 6.0;
    sim.routing = std::make_unique<Routing>(sim);
    sim.routing->modelType = RouteModelType::SteadyFlowRouting;
    // The argument asks for the final volume. Only then does steady flow drop the link's 6.0; the
    // same call with false still counts it.
    EXPECT_EQ(balance.GetStoredVolume(true), 4.0);
    EXPECT_EQ(balance.GetStoredVolume(false), 10.0);
    sim.routing->modelType = RouteModelType::DynamicWaveRouting;
    EXPECT_EQ(balance.GetStoredVolume(true), 10.0);

    // Under the dynamic wave both volumes count, and their sum of 8e-7 must come back as exactly
    // 0.0.
    node->newVolume = 4e-7;
    link->newVolume = 4e-7;
    EXPECT_EQ(balance.GetStoredVolume(true), 0.0); // below TINY counts as empty
}

TEST_F(MassBalanceFixture, PollutantBudgetsAreSizedPerPollutantAndScaledOnReport) {
    // Must be set before Open, which sizes both pollutant vectors from it.
    sim.pollutantCount = 2;
    node->newQual = {10.0, 1.0};
    link->newQual = {20.0, 0.0};
    node->newVolume = 5.0;
    link->newVolume = 1.0;
    balance.Open();
    ASSERT_EQ(balance.qualTotals.size(), 2u);
    ASSERT_EQ(balance.stepQualTotals.size(), 2u);
    // Stored mass is concentration times volume, summed over node and link: 10 * 5 + 20 * 1 = 70,
    // and for the second pollutant 1 * 5 + 0 * 1 = 5.
    EXPECT_EQ(balance.qualTotals[0].storedAtStart, 70.0);
    EXPECT_EQ(balance.qualTotals[1].storedAtStart, 5.0);

    balance.stepQualTotals[0].externalIn = 3.0;
    balance.BookOutflowMass(0, 1.0, false);
    balance.BookOutflowMass(1, -2.0, false);
    // Unlike the water losses, this pollutant loss is a rate: the update over 10 seconds turns 0.5
    // into 5.0.
    balance.stepQualTotals[0].lostOut = 0.5;
    balance.UpdateRoutingTotals(10.0);
    EXPECT_EQ(balance.qualTotals[0].externalIn, 30.0);
    EXPECT_EQ(balance.qualTotals[0].systemOut, 10.0);
    EXPECT_EQ(balance.qualTotals[0].lostOut, 5.0);
    // The outflow of -2.0 was turned into an inflow of 2.0, which makes 20 over the 10 seconds.
    EXPECT_EQ(balance.qualTotals[1].externalIn, 20.0);

    // in 100 (70 stored + 30), out 10 + 5 + 70 stored at the end: 15 % lost, computed before scaling.
    balance.Report(true);
    EXPECT_NEAR(balance.qualTotals[0].errorPercent, 15.0, 1e-12);
    // Report divides the masses by 1000, so 70 becomes 0.07; code that needs the unscaled run
    // totals has to read them earlier.
    EXPECT_NEAR(balance.qualTotals[0].storedAtStart, 0.07, 1e-15);
    EXPECT_NEAR(balance.qualTotals[0].externalIn, 0.03, 1e-15);
    EXPECT_NEAR(balance.qualTotals[0].storedAtEnd, 0.07, 1e-15);

    // Under steady flow the stored mass leaves the links out.
    sim.routing = std::make_unique<Routing>(sim);
    sim.routing->modelType = RouteModelType::SteadyFlowRouting;
    // Only the node's 10 * 5 is left; the link's 20 * 1 is dropped.
    EXPECT_EQ(balance.GetStoredMass(0), 50.0);
}

// The water and the pollutant budget must count the links alike under every model, or the two continuity
// errors of one run disagree.
TEST_F(MassBalanceFixture, WaterAndPollutantBudgetsCountTheLinksAlike) {
    sim.pollutantCount = 1;
    node->newQual = {10.0};
    link->newQual = {10.0};
    node->newVolume = 4.0;
    link->newVolume = 6.0;
    sim.routing = std::make_unique<Routing>(sim);
    const struct {
        RouteModelType model;
        double stored;
    } cases[] = {{RouteModelType::SteadyFlowRouting, 4.0},
                 {RouteModelType::ZebevRouting, 4.0},
                 {RouteModelType::KinematicWaveRouting, 10.0},
                 {RouteModelType::DynamicWaveRouting, 10.0}};
    // Node and link share the concentration 10, so the mass must be ten times the volume under
    // each model. If one of the two sums treated the link differently, 40 would stand against 10.0
    // or 100 against 4.0.
    for (const auto& c : cases) {
        sim.routing->modelType = c.model;
        SCOPED_TRACE(static_cast<int>(c.model));
        EXPECT_EQ(balance.GetStoredVolume(true), c.stored);
        EXPECT_EQ(balance.GetStoredMass(0), 10.0 * c.stored);
    }
}

} // namespace
