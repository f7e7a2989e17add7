// The velocity of the link statistics: the area at the link's depth, whether it was kept from the routing's
// last evaluation at that depth or evaluated anew, is the section's own area at that depth.

#include "network/Conduit.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/TreeNetwork.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace Sim = Orvo::Fluvio::Simulation;

namespace {

using FluvioTest::InspectableSimulation;
using FluvioTest::RunStart;

constexpr double PIPE_LENGTH = 80.0; // [m]

// The velocity the statistics must report for a conduit, from the section evaluated at the link's depth.
double SectionVelocity(const Sim::Conduit& c) {
    const double y = c.newDepth;
    if (y <= 0.01 || c.barrels <= 0) {
        return 0.0;
    }
    const double area = c.xsect->GetArea(y);
    const double v = area <= 0.0001 ? 0.0 : (std::fabs(c.newFlow) / c.barrels) / area;
    return c.newFlow < 0.0 ? -v : v;
}

} // namespace

// A rising and falling storm through a circle (evaluated inline by the routing), an egg and a twin-barrel
// circle, with a side branch that takes backwater and a surcharged stretch at the peak: after every step each
// conduit's velocity equals the section's velocity at its depth, bit for bit.
TEST(LinkVelocity, EqualsTheSectionsVelocityAtTheLinkDepthEveryStep) {
    InspectableSimulation sim;
    sim.Einheitensystem(FluvioInterface::EEinheitensystem::SI);
    const auto inlet = FluvioTest::AddManhole(sim, L"S0", 101.0);
    FluvioTest::AddManhole(sim, L"S1", 100.8);
    FluvioTest::AddManhole(sim, L"S2", 100.6);
    FluvioTest::AddManhole(sim, L"S3", 101.2);
    FluvioTest::AddOutfall(sim, L"A", 100.4);
    FluvioTest::AddPipe(sim, L"R0", L"S0", L"S1", 0.3, PIPE_LENGTH, 101.0, 100.8);
    FluvioTest::AddPipe(sim, L"R1", L"S1", L"S2", 0.45, PIPE_LENGTH, 100.8, 100.6, 1,
                        FluvioInterface::EProfiltyp::Ei);
    FluvioTest::AddPipe(sim, L"R2", L"S2", L"A", 0.3, PIPE_LENGTH, 100.6, 100.4, 2);
    FluvioTest::AddPipe(sim, L"R3", L"S3", L"S1", 0.3, PIPE_LENGTH, 101.2, 101.0); // side branch

    FluvioTest::InitRun(sim, std::chrono::hours(1), 10.0, FluvioTest::VariableStepDynamicWave());

    sim.GetInflowEvent() += [&inlet](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = FluvioTest::SecondsSinceStart(e);
        // a triangle to twice the full flow of R0 at 15 min, back to nothing at 30 min
        inlet->ExternerZufluss(std::max(0.0, 0.2 * (1.0 - std::fabs(t - 900.0) / 900.0)));
        e.DatenGesetzt(true);
    };
    int steps = 0;
    int flowingChecks = 0;
    int stillChecks = 0;
    double largestDepthShare = 0.0;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) {
        ++steps;
        for (const Sim::Conduit* c : sim.Engine().conduits) {
            ASSERT_EQ(c->signedVelocity, SectionVelocity(*c)) << "step " << steps;
            ASSERT_EQ(c->velocity, std::fabs(c->signedVelocity));
            flowingChecks += c->newFlow != 0.0 && c->velocity > 0.0 ? 1 : 0;
            stillChecks += c->newFlow == 0.0 && c->newDepth > 0.01 ? 1 : 0;
            largestDepthShare = std::max(largestDepthShare, c->newDepth / c->xsect->yFull);
        }
    };
    sim.Start();

    ASSERT_GT(steps, 100);
    EXPECT_GT(flowingChecks, steps) << "the storm must move water through the pipes";
    EXPECT_EQ(largestDepthShare, 1.0) << "the peak must fill a pipe";
    EXPECT_GT(stillChecks, 0) << "some pipe must stand full of still water";
}

// A new section replaces the area kept for a depth: the velocity at the same depth follows the new section.
TEST(LinkVelocity, NewSectionForgetsTheAreaKeptForADepth) {
    FluvioTest::TreeNetwork net;
    net.Manhole(L"S", 10.0);
    net.Outlet(L"O", 9.0);
    Sim::Conduit& pipe = net.Pipe(L"R", L"S", L"O", 10.0, 9.0, 0.5);
    const double y = 0.2 / 0.3048; // [ft]
    const double before = pipe.GetVelocity(1.0, y);
    EXPECT_EQ(before, 1.0 / pipe.xsect->GetArea(y));

    pipe.SetGeometrie(FluvioInterface::EProfiltyp::Kreis, 1.0, 0.0);
    const double after = pipe.GetVelocity(1.0, y);
    EXPECT_EQ(after, 1.0 / pipe.xsect->GetArea(y));
    EXPECT_LT(after, before);
}
