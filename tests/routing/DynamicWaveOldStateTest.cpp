// The old state of a conduit, which the statistics compare the new one with: the write-back of a step keeps
// it for the next step only where every step is routed; a step skipped as steady compares with the state
// before the last routed step.

#include "host/public/FluvioSimulation.h"
#include "network/Conduit.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;

namespace {

class InspectableSimulation : public Sim::FluvioSimulation {
public:
    using Sim::Simulation::Engine;
};

FluvioInterface::CalendarTime StartTime() {
    using namespace std::chrono;
    return sys_days{year{2024} / June / 1};
}

struct Counts {
    int steps = 0;
    int differing = 0; ///< steps after which some conduit's old flow differs from its new flow
};

// Two pipes under an inflow that steps up once and then stays constant, so that later steps are steady.
Counts RunTwoPipes(bool skipSteadySteps) {
    InspectableSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    FluvioInterface::Schacht s;
    s.Name = L"S0";
    s.Sohlhoehe = 101.0;
    s.Deckelhoehe = 104.0;
    s.Gelaendehoehe = 104.0;
    const auto inlet = sim.Add(FluvioInterface::SchachtRecord(s));
    s.Name = L"S1";
    s.Sohlhoehe = 100.8;
    s.Deckelhoehe = 103.8;
    s.Gelaendehoehe = 103.8;
    sim.Add(FluvioInterface::SchachtRecord(s));
    FluvioInterface::Auslass a;
    a.Name = L"A";
    a.Sohlhoehe = 100.6;
    sim.Add(FluvioInterface::AuslassRecord(a));
    for (const auto& [name, up, down, z1, z2] :
         {std::tuple{L"R0", L"S0", L"S1", 101.0, 100.8}, std::tuple{L"R1", L"S1", L"A", 100.8, 100.6}}) {
        FluvioInterface::Rohr r;
        r.Name = name;
        r.SchachtOben = up;
        r.SchachtUnten = down;
        r.Geometrie1 = 0.4;
        r.Laenge = 80.0;
        r.Rauigkeitsbeiwert = 0.013;
        r.SohlhoeheOben = z1;
        r.SohlhoeheUnten = z2;
        sim.Add(FluvioInterface::RohrRecord(r));
    }
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = StartTime();
    basis.SimulationEnde = StartTime() + std::chrono::hours(1);
    basis.SimulationZeitschritt = 10.0;
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
    sim.Engine().options.skipSteadySteps = skipSteadySteps;
    sim.GetInflowEvent() += [&inlet](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = std::chrono::duration<double>(e.Zeit() - StartTime()).count();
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
