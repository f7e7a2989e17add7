// Two storage tanks joined by a pipe that runs full under the dynamic wave: once the water stands over the
// pipe's crown at a tank, the pipe stores nothing more there, so each tank rises by what it receives over
// its own area and the levels account for every cubic metre that flowed in.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using FluvioInterface::ERoutingModell;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

constexpr double AREA = 20.0; // of either tank [m2]

std::shared_ptr<FluvioInterface::ISpeicherschachtDTO> AddTank(NetworkFixture& net, const std::wstring& name,
                                                              double invert) {
    FluvioInterface::Speicherschacht s;
    s.Name = name;
    s.Sohlhoehe = invert;
    s.HoeheVollfuellung = invert + 6.0;
    s.Typ = FluvioInterface::ESpeicherschacht::Funktional;
    s.Exponent = 0.0;
    s.Koeffizient = 0.0;
    s.Konstante = AREA;
    return net.sim.Add(FluvioInterface::SpeicherschachtRecord(s));
}

// 0.05 m3/s for 1 h flow into tank T1 (invert 100 m), which fills tank T2 (99.9 m) through 100 m of DN 400;
// T2's outlet pipe leaves it 5 m above its invert, higher than the water ever gets. All that flows in stays
// in the tanks and the full pipe: 20 m2 x (both depths) + 12.57 m3.
TEST(StorageFullPipeContinuity, TankLevelsHoldAllTheInflowOnceThePipeRunsFull) {
    NetworkFixture net;
    auto t1 = AddTank(net, L"T1", 100.0);
    auto t2 = AddTank(net, L"T2", 99.9);
    (void)net.AddOutfall(L"A1", 90.0);
    (void)net.AddCircularPipe(L"R1", L"T1", L"T2", 0.4, 100.0, 100.0, 99.9);
    (void)net.AddCircularPipe(L"R2", L"T2", L"A1", 0.3, 100.0, 104.9, 90.0);
    constexpr double step = 2.0;
    net.AddInflow(t1, Hydrograph::Block(0.0, 1e6, 0.05));
    net.Init(ERoutingModell::DynamischeWelle, 3600.0, step);
    net.Run();

    const double in = 0.05 * (3600.0 + step); // the last report includes one step more
    const double pipe = std::numbers::pi / 4.0 * 0.4 * 0.4 * 100.0;
    const double depths = (t1->Wasserstand() - 100.0) + (t2->Wasserstand() - 99.9);
    ASSERT_GT(t1->Wasserstand(), 100.4 + 1.0); // the pipe runs full at both tanks for most of the hour
    EXPECT_NEAR(net.sim.Bilanz()->ExternerZufluss(), in, 1e-6);
    EXPECT_EQ(net.sim.Bilanz()->Gesamtabflussvolumen(), 0.0);
    EXPECT_NEAR(AREA * depths + pipe, in, 0.005 * in);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 0.5);
}

} // namespace
