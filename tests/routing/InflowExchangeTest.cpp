/*
 * Runs the engine core without a network file or links and checks how one step takes over inflows
 * that a host writes directly onto nodes. The fixture routes the core's events to a facade. A
 * GetInflowEvent handler writes the node fields, the step turns them into lateral flow and mass
 * balance totals, and a TimeStepEvent handler compares both while the step's values are still in
 * place. One test varies flags and flow values by table, the other follows pollutant loads,
 * including water returning from an outfall.
 */
#include "network/Node.h"
#include "network/Outfall.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/MassBalance.h"
#include "routing/Routing.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using namespace Orvo::Fluvio::Simulation;
namespace FI = FluvioInterface;

// An engine core whose events reach a facade, so that a handler can answer GetInflowEvent.
struct ExchangeFixture {
    struct Facade : FluvioSimulation {
        using Simulation::Engine;
    };
    ExchangeFixture() {
        // Sharing the facade's host makes events raised by this separate core reach the handlers
        // registered on the facade.
        impl.host = facade.Engine().host;
        // Times are in days and the step in seconds: 60.0 / 86400.0 is a run of one minute, routed
        // in 10 s steps.
        impl.SetTime(DateTime(40000.0), DateTime(40000.0) + 60.0 / 86400.0, 10.0);
        impl.routing = std::make_unique<Routing>(impl);
        impl.routing->fixedStep = impl.routeStep;
    }
    // Declared before the core, so it is built first and destroyed last; the host it lends
    // outlives the core.
    Facade facade;
    FluvioSimulationImpl impl;
};

// What the host writes on a node in every GetInflowEvent, and what the step must take from it [ft3/s].
struct ExchangeCase {
    const char* name;
    bool datenGesetzt, noDryWeather, dryWeatherOnly;
    double external, dryWeather, surface;
    double expectExternal, expectDryWeather, expectSurface;
};

// GoogleTest finds this overload by argument type and shows the case name in failures instead of
// the raw bytes.
void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << c.name;
}

class InflowExchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(InflowExchange, AddsTheHostsInflowsByTheirRules) {
    const auto& c = GetParam();
    ExchangeFixture f;
    Node* node = new Node(f.impl);
    f.impl.options.noDryWeatherInflow = c.noDryWeather;
    f.impl.options.dryWeatherOnlyInflow = c.dryWeatherOnly;
    f.facade.GetInflowEvent() += [&](FI::ITimeStepEventArgs& e) {
        node->externalInflow = c.external;
        node->dryWeatherInflow = c.dryWeather;
        node->surfaceInflow = c.surface;
        e.DatenGesetzt(c.datenGesetzt);
    };
    // The expectations sit inside a handler and would pass unnoticed if it never ran, hence the
    // count.
    int steps = 0;
    f.facade.TimeStepEvent() += [&](FI::ITimeStepEventArgs&) {
        ++steps;
        const RoutingTotals& rates = f.impl.massBalance->stepTotals;
        EXPECT_DOUBLE_EQ(rates.externalIn, c.expectExternal);
        EXPECT_DOUBLE_EQ(rates.dryWeatherIn, c.expectDryWeather);
        EXPECT_DOUBLE_EQ(rates.surfaceIn, c.expectSurface);
        EXPECT_DOUBLE_EQ(node->newLatFlow, c.expectExternal + c.expectDryWeather + c.expectSurface);
    };
    f.impl.Start();
    // Both ends of the run raise the event: 0, 10, ..., 60 s gives 7.
    EXPECT_EQ(steps, 7);
}

// Values are positional: three flags, three inflows written, three expected. The external and dry
// weather inflows are cut at the tolerance, the surface inflow is not, so it may be tiny or
// negative. The names become test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rules, InflowExchange,
    testing::Values(ExchangeCase{"AllThree", true, false, false, 1.5, 0.5, 0.25, 1.5, 0.5, 0.25},
                    ExchangeCase{"HostDidNotSetData", false, false, false, 1.5, 0.5, 0.25, 0.0, 0.0, 0.0},
                    ExchangeCase{"NegativeExternalDroppedNegativeSurfaceKept", true, false, false, -1.0, 0.5,
                                 -0.25, 0.0, 0.5, -0.25},
                    ExchangeCase{"BelowFlowTolerance", true, false, false, 0.000009, 0.000009, 0.000009, 0.0,
                                 0.0, 0.000009},
                    ExchangeCase{"DryWeatherSwitchedOff", true, true, false, 1.5, 0.5, 0.25, 1.5, 0.0, 0.25},
                    ExchangeCase{"SurfaceSwitchedOff", true, false, true, 1.5, 0.5, 0.25, 1.5, 0.5, 0.0}),
    [](const testing::TestParamInfo<ExchangeCase>& paramInfo) { return paramInfo.param.name; });

TEST(InflowExchange, PollutantLoadsFollowTheInflowsAndAnOutfallsReturnFlow) {
    ExchangeFixture f;
    f.impl.pollutantCount = 2; // the exchange needs only the count and the node vectors
    Node* junction = new Node(f.impl);
    Outfall* outfall = new Outfall(f.impl);
    int step = 0;
    f.facade.GetInflowEvent() += [&](FI::ITimeStepEventArgs& e) {
        junction->externalInflow = 1.0;
        junction->dryWeatherInflow = 0.5;
        junction->surfaceInflow = 2.0;
        junction->externalConc = {10.0, 0.0};
        junction->dryWeatherConc = {100.0, 1.0};
        junction->surfaceConc = {1.0, 3.0};
        outfall->externalInflow = 1.0;
        outfall->externalConc = {10.0, 0.0};
        outfall->oldNetInflow = -2.0; // the outfall took 2 ft3/s back into the network
        e.DatenGesetzt(true);
    };
    f.facade.TimeStepEvent() += [&](FI::ITimeStepEventArgs& e) {
        ++step;
        // 100 + 50 + 2 style sums per source: here 10 + 50 + 2 = 62, and 0.5 + 6 = 6.5 for the
        // second pollutant.
        EXPECT_DOUBLE_EQ(junction->newQual[0], 10.0 * 1.0 + 100.0 * 0.5 + 1.0 * 2.0);
        EXPECT_DOUBLE_EQ(junction->newQual[1], 1.0 * 0.5 + 3.0 * 2.0);
        EXPECT_DOUBLE_EQ(outfall->newQual[0], 10.0 * 3.0); // the returned water carries the external load
        EXPECT_DOUBLE_EQ(outfall->newLatFlow, 1.0);        // but is no lateral inflow
        const auto& mass = f.impl.massBalance->stepQualTotals;
        // Junction 10 * 1 plus outfall 10 * (1 + 2), so the returned water counts in the load
        // total but not in the flow total of 2 below.
        EXPECT_DOUBLE_EQ(mass[0].externalIn, 10.0 + 30.0);
        EXPECT_DOUBLE_EQ(mass[0].dryWeatherIn, 50.0);
        EXPECT_DOUBLE_EQ(mass[0].surfaceIn, 2.0);
        EXPECT_DOUBLE_EQ(mass[1].surfaceIn, 6.0);
        EXPECT_DOUBLE_EQ(f.impl.massBalance->stepTotals.externalIn, 2.0);
        // Ends the run after the first step, which the final count confirms.
        e.Stop(true);
    };
    f.impl.Start();
    EXPECT_EQ(step, 1);
}

} // namespace
