/*
 * Routes single steps through small pipe networks and checks the flow, area and volume that the
 * steady-flow translation leaves in each pipe. Every test runs once per model type: it builds the
 * network, calls Open and then RouteStep, which resets the links and nodes before FlowExecute.
 * Pipes are built in metres, but the engine's results are in feet and cfs, so expected values are
 * converted. Flows q1 and q2 and areas a1 and a2 belong to one barrel, while newFlow and newVolume
 * cover all barrels.
 */
#include "routing/TreeNetwork.h"

#include "network/DateTime.h"
#include "routing/Routing.h"
#include "routing/SteadyFlow.h"
#include "scenarios/CircleHydraulics.h"
#include "xsect/Xsect.h"

#include <gtest/gtest.h>

namespace Sim = Orvo::Fluvio::Simulation;
using FluvioTest::TreeNetwork;

namespace {

constexpr double kFtPerM = 1.0 / 0.3048;
// A cubic metre is about 35.31 ft3, so 0.05 m3/s becomes about 1.77 cfs.
constexpr double kCfsPerCms = kFtPerM * kFtPerM * kFtPerM;
constexpr double kStep = 60.0;
constexpr auto kDummyProfile = static_cast<FluvioInterface::EProfiltyp>(28);

// The steady-flow translation is shared by the steady-flow and the Zebev model.
class TreeRouting : public ::testing::TestWithParam<Sim::RouteModelType> {
protected:
    // Validates, initialises and opens the chosen model, as a run does before its first step.
    Sim::Routing& Open() {
        const Sim::DateTime start(45444.0);
        net.engine.SetTime(start, start + 1.0 / 24.0, kStep);
        net.engine.SetRouting(GetParam());
        net.engine.Validate();
        net.engine.InitStates();
        net.engine.routing->Open();
        // The returned step is dropped here; RouteStep takes the step length from
        // routing.routingStep.
        net.engine.routing->GetRoutingStep();
        return *net.engine.routing;
    }

    // One step's flow routing with lateral inflow q [cfs] at the given node, after the step's state reset.
    int RouteStep(Sim::Node& inlet, double q) {
        Sim::Routing& routing = *net.engine.routing;
        for (Sim::Link* link : net.engine.links) {
            link->SetOldHydState();
        }
        // The inflow is set before the nodes are reset for the step, so that the reset already
        // works with the lateral inflow that FlowExecute has to route.
        inlet.newLatFlow = q;
        for (Sim::Node* node : net.engine.nodes) {
            node->SaveOldState();
            node->ResetStepFlows(routing.routingStep);
        }
        return routing.FlowExecute();
    }

    TreeNetwork net;
};

} // namespace

TEST_P(TreeRouting, ModelTypeSelectsItsModel) {
    net.engine.SetRouting(GetParam());
    ASSERT_NE(net.engine.routing, nullptr);
    EXPECT_EQ(net.engine.routing->modelType, GetParam());
    // The cast also succeeds for a class derived from SteadyFlow, so the Zebev model may be a
    // subclass.
    EXPECT_NE(dynamic_cast<Sim::SteadyFlow*>(net.engine.routing.get()), nullptr);
}

// B-O is listed before A-B. Routed in list order, it would run before B had received anything, and
// the inflow could not reach the outfall within this step.
TEST_P(TreeRouting, ChainListedBottomUpPassesTheInflowToTheOutfallInOneStep) {
    auto& top = net.Manhole(L"A", 10.0);
    net.Manhole(L"B", 9.5);
    auto& outfall = net.Outlet(L"O", 9.0);
    auto& lower = net.Pipe(L"B-O", L"B", L"O", 9.5, 9.0, 0.6);
    auto& upper = net.Pipe(L"A-B", L"A", L"B", 10.0, 9.5, 0.6);
    Open();
    const double q = 0.05 * kCfsPerCms;
    ASSERT_LT(q, upper.qFull);

    EXPECT_EQ(RouteStep(top, q), 1) << "one iteration per ordered link";
    for (const Sim::Conduit* pipe : {&upper, &lower}) {
        EXPECT_DOUBLE_EQ(pipe->newFlow, q);
        EXPECT_DOUBLE_EQ(pipe->q1, q);
        EXPECT_DOUBLE_EQ(pipe->q2, q);
        EXPECT_EQ(pipe->a1, pipe->a2) << "steady flow: the same area at both ends";
    }
    EXPECT_DOUBLE_EQ(top.outflow, q);
    EXPECT_DOUBLE_EQ(outfall.inflow, q);
}

// The reference circle works in SI units, so its depth is scaled by feet per metre and its area by
// the square of that. At 40 % of the full flow the cut to capacity plays no part.
TEST_P(TreeRouting, PartFullAreaIsTheManningAreaOfTheCircle) {
    auto& top = net.Manhole(L"A", 10.0);
    net.Outlet(L"O", 9.7);
    auto& pipe = net.Pipe(L"A-O", L"A", L"O", 10.0, 9.7, 0.5, 100.0);
    Open();
    const FluvioTest::CircleHydraulics circle{0.5, 0.013, FluvioTest::PipeSlope(100.0, 10.0, 9.7)};
    const double qSI = 0.4 * circle.FullFlow();
    RouteStep(top, qSI * kCfsPerCms);

    const double expectedArea = circle.Area(circle.NormalDepth(qSI)) * kFtPerM * kFtPerM;
    EXPECT_NEAR(pipe.a1, expectedArea, 0.01 * expectedArea);
    const double expectedDepth = circle.NormalDepth(qSI) * kFtPerM;
    EXPECT_NEAR(pipe.newDepth, expectedDepth, 0.01 * expectedDepth);
}

TEST_P(TreeRouting, InflowAboveFullFlowIsCutToTheFullFlowOfEveryBarrel) {
    auto& top = net.Manhole(L"A", 10.0);
    auto& outfall = net.Outlet(L"O", 9.8);
    auto& pipe = net.Pipe(L"A-O", L"A", L"O", 10.0, 9.8, 0.4, 100.0, 2);
    Open();
    // The inflow is 3 x 2 = 6 times qFull, of which the two barrels carry 2 x qFull; q1 holds the
    // share of one barrel.
    const double q = 3.0 * pipe.qFull * pipe.barrels;
    RouteStep(top, q);

    EXPECT_EQ(pipe.newFlow, pipe.qFull * 2.0);
    EXPECT_EQ(pipe.q1, pipe.qFull) << "per-barrel flow";
    EXPECT_EQ(pipe.a1, pipe.xsect->aFull);
    EXPECT_EQ(pipe.a2, pipe.xsect->aFull);
    EXPECT_EQ(top.outflow, pipe.qFull * 2.0) << "the upstream node sees only the cut flow leave";
    EXPECT_EQ(outfall.inflow, pipe.qFull * 2.0);
}

// The cut to full flow does not apply to a dummy: all 25 cfs arrive at the outfall in the same
// step, and both end areas stay 0.
TEST_P(TreeRouting, DummyConduitPassesTheWholeInflowWithoutArea) {
    auto& top = net.Manhole(L"A", 10.0);
    auto& outfall = net.Outlet(L"O", 9.8);
    auto& pipe = net.Pipe(L"A-O", L"A", L"O", 10.0, 9.8, 0.4, 100.0, 1, kDummyProfile);
    Open();
    const double q = 25.0;
    RouteStep(top, q);

    EXPECT_DOUBLE_EQ(pipe.newFlow, q);
    EXPECT_EQ(pipe.a1, 0.0);
    EXPECT_EQ(pipe.a2, 0.0);
    EXPECT_DOUBLE_EQ(outfall.inflow, q);
}

TEST_P(TreeRouting, UnitsOfTheRoutedFlowStayPerBarrelInsideAndWholeOutside) {
    auto& top = net.Manhole(L"A", 10.0);
    net.Outlet(L"O", 9.8);
    auto& pipe = net.Pipe(L"A-O", L"A", L"O", 10.0, 9.8, 0.5, 100.0, 4);
    Open();
    // Half the capacity of four barrels: 2 x qFull in total, so each barrel carries 0.5 x qFull.
    const double q = 0.5 * pipe.qFull * 4.0;
    RouteStep(top, q);

    EXPECT_DOUBLE_EQ(pipe.newFlow, q);
    EXPECT_DOUBLE_EQ(pipe.q1, q / 4.0);
    // The area is the same at both ends in steady flow, so a1 times the length is the volume of
    // one barrel. The tolerance is relative to the volume.
    EXPECT_NEAR(pipe.newVolume, 4.0 * pipe.a1 * pipe.length, 1e-9 * pipe.newVolume)
        << "volume of four barrels";
}

INSTANTIATE_TEST_SUITE_P(SteadyFlow, TreeRouting,
                         ::testing::Values(Sim::RouteModelType::SteadyFlowRouting,
                                           Sim::RouteModelType::ZebevRouting),
                         [](const auto& paramInfo) {
                             return paramInfo.param == Sim::RouteModelType::SteadyFlowRouting
                                        ? std::string("SteadyFlow")
                                        : std::string("Zebev");
                         });
