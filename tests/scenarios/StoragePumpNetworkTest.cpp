// Whole networks with storage tanks and pump stations, with the values worked out by hand: a tank fills at
// Q / A, evaporation leaves the balance closed, a wet well with a step pump cycles as its volumes say, a
// continuous pump delivers its curve's flow at the operating head, an ideal pump passes its inflow, and a
// network with a tank and a pump station keeps its continuity.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/IPumpeDTO.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using FluvioInterface::EPumpentyp;
using FluvioInterface::ERoutingModell;
using FluvioInterface::ESpeicherschacht;
using FluvioInterface::ParametersatzFluvio;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

/// A tank of constant surface area [m2] from invert to invert + depth.
std::shared_ptr<FluvioInterface::ISpeicherschachtDTO> AddTank(NetworkFixture& net, const std::wstring& name,
                                                              double invert, double depth, double area,
                                                              std::optional<double> level = std::nullopt) {
    FluvioInterface::Speicherschacht s;
    s.Name = name;
    s.Sohlhoehe = invert;
    s.HoeheVollfuellung = invert + depth;
    s.Anfangswasserstand = level;
    s.Typ = ESpeicherschacht::Funktional;
    s.Exponent = 0.0;
    s.Koeffizient = 0.0;
    s.Konstante = area;
    return net.sim.Add(FluvioInterface::SpeicherschachtRecord(s));
}

std::shared_ptr<FluvioInterface::IPumpeDTO> AddPump(NetworkFixture& net, FluvioInterface::Pumpe p) {
    return net.sim.Add(FluvioInterface::PumpeRecord(std::move(p)));
}

/// Continuity error of the finished run [%].
double ContinuityError(NetworkFixture& net) {
    return net.sim.Bilanz()->Volumenfehler();
}

/// The dynamic wave and the tree-shaped models, each with the storage routine it uses.
class EveryModel : public testing::TestWithParam<ERoutingModell> {};

INSTANTIATE_TEST_SUITE_P(Models, EveryModel,
                         testing::Values(ERoutingModell::DynamischeWelle, ERoutingModell::Stationaer,
                                         ERoutingModell::KinematischeWelle),
                         [](const auto& c) {
                             switch (c.param) {
                             case ERoutingModell::DynamischeWelle:
                                 return "DynamicWave";
                             case ERoutingModell::KinematischeWelle:
                                 return "KinematicWave";
                             default:
                                 return "SteadyFlow";
                             }
                         });

// Depth tolerance of each model's storage routine: the dynamic wave's node iteration, and the steady-flow
// storage balance, which stops within 0.005 ft of the depth its volume has.
double DepthTolerance(ERoutingModell model) {
    return model == ERoutingModell::DynamischeWelle ? 1e-4 : 0.005 * 0.3048;
}

// 0.1 m3/s into 100 m2 raises the level by 1 mm/s; an outlet pipe 5 m up takes nothing.
TEST_P(EveryModel, ATankOfConstantAreaRisesAtInflowOverArea) {
    NetworkFixture net;
    auto tank = AddTank(net, L"T", 100.0, 6.0, 100.0);
    net.AddOutfall(L"A", 99.0);
    net.AddCircularPipe(L"R", L"T", L"A", 0.5, 50.0, 105.0, 99.0);
    net.AddInflow(tank, Hydrograph::Block(0.0, 1e9, 0.1));
    std::vector<std::pair<double, double>> levels;
    net.OnTimeStep([&](auto&, double t) { levels.emplace_back(t, tank->Wasserstand()); });
    net.Init(GetParam(), 1000.0, 10.0);
    net.Run();
    ASSERT_GT(levels.size(), 90U);
    // the first step only sees half its inflow, the trapezoid of a block that starts with the step
    for (const auto& [t, level] : levels)
        EXPECT_NEAR(level, 100.0 + 0.1 * (t - 5.0) / 100.0, DepthTolerance(GetParam())) << "at " << t << " s";
    const double t = levels.back().first;
    EXPECT_NEAR(tank->Volumen(), 0.1 * (t - 5.0), 100.0 * DepthTolerance(GetParam()));
    EXPECT_NEAR(tank->MaximalesVolumen(), tank->Volumen(), 1e-9);
    EXPECT_NEAR(
        std::chrono::duration<double>(tank->ZeitpunktMaximalesVolumen() - NetworkFixture::Start()).count(), t,
        1e-3);
}

// An outlet pipe at the tank's invert: in the end the tank passes its inflow on at the depth the pipe needs
// for it, which is the pipe's own normal depth.
TEST(StorageNetwork, ATankWithAnOutletSettlesAtThePipesNormalDepthUnderSteadyFlow) {
    NetworkFixture net;
    auto tank = AddTank(net, L"T", 100.0, 4.0, 50.0);
    net.AddOutfall(L"A", 99.0);
    auto pipe = net.AddCircularPipe(L"R", L"T", L"A", 0.5, 100.0, 100.0, 99.0);
    net.AddInflow(tank, Hydrograph::Block(0.0, 1e9, 0.05));
    net.Init(ERoutingModell::Stationaer, 4.0 * 3600.0, 10.0);
    net.Run();
    EXPECT_NEAR(pipe->Durchfluss(), 0.05, 0.0005);
    EXPECT_GT(pipe->Wasserstand(), 0.05);
    // the storage balance stops within 0.005 ft of the depth it seeks
    EXPECT_NEAR(tank->Wasserstand() - 100.0, pipe->Wasserstand(), 0.005 * 0.3048);
    EXPECT_LT(std::fabs(ContinuityError(net)), 0.1);
}

// 1 mm/s on 100 m2 evaporates 1 m3 in each step of 10 s from a standing 200 m3: the level falls 1 cm per
// step and the balance, which books the loss, stays closed.
TEST_P(EveryModel, EvaporationRemovesRateTimesAreaTimesTimeAndTheBalanceBooksIt) {
    NetworkFixture net;
    FluvioInterface::Speicherschacht s;
    s.Name = L"T";
    s.Sohlhoehe = 100.0;
    s.HoeheVollfuellung = 104.0;
    s.Anfangswasserstand = 102.0;
    s.Verdunstungsfaktor = 1.0;
    s.Typ = ESpeicherschacht::Tabellarisch;
    s.Tabelle = FluvioInterface::Table{{0.0, 100.0}, {4.0, 100.0}};
    auto tank = net.sim.Add(FluvioInterface::SpeicherschachtRecord(s));
    net.AddOutfall(L"A", 99.0);
    net.AddCircularPipe(L"R", L"T", L"A", 0.5, 50.0, 103.5, 99.0);
    ParametersatzFluvio options;
    options.Verdunstungsrate = 86400.0; // mm per day: 1 mm/s
    net.Init(GetParam(), 100.0, 10.0, options);
    net.Run();
    ASSERT_GE(net.steps, 10);
    EXPECT_NEAR(tank->Volumen(), 200.0 - 1.0 * net.steps, 100.0 * DepthTolerance(GetParam()));
    EXPECT_NEAR(tank->Wasserstand(), 102.0 - 0.01 * net.steps, DepthTolerance(GetParam()));
    EXPECT_NEAR(ContinuityError(net), 0.0, 1e-4);
}

// A wet well of 10 m2 filled at 0.01 m3/s, a pump of 0.03 m3/s switching on above 2 m and off below
// 0.5 m: 2000 s to fill, then 750 s pumping (net 0.02 m3/s for 15 m3) and 1500 s refilling. In 10 000 s the
// pump starts four times and runs 4 x 750 s, lifting 90 m3. A switch is seen in the step after the level
// crossed, and the level lags a few steps behind the volume under steady flow.
TEST_P(EveryModel, AWetWellWithAStepPumpCyclesAsItsVolumesSay) {
    NetworkFixture net;
    auto well = AddTank(net, L"W", 100.0, 4.0, 10.0);
    net.AddOutfall(L"A", 103.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"W";
    p.SchachtUnten = L"A";
    p.Typ = EPumpentyp::WasserstandStufen;
    p.Einschalthoehe = 102.0;
    p.Ausschalthoehe = 100.5;
    p.Anfangsstatus = false;
    p.Tabelle = FluvioInterface::Table{{100.0, 0.03}};
    auto pump = AddPump(net, p);
    net.AddInflow(well, Hydrograph::Block(0.0, 1e9, 0.01));
    std::vector<double> switches; // on, off, on, ...
    net.OnTimeStep([&](auto&, double t) {
        if (pump->StatusAN() != (switches.size() % 2 == 1))
            switches.push_back(t);
        EXPECT_LT(well->Wasserstand(), 102.0 + 0.02) << "at " << t << " s";
        if (!switches.empty()) {
            EXPECT_GT(well->Wasserstand(), 100.5 - 0.02) << "at " << t << " s";
        }
    });
    constexpr double step = 2.0;
    net.Init(GetParam(), 10000.0, step);
    net.Run();
    ASSERT_EQ(switches.size(), 8U);
    EXPECT_NEAR(switches[0], 2000.0, 4.0 * step);
    double onTime = 0.0;
    for (std::size_t i = 1; i < switches.size(); ++i) {
        const double span = switches[i] - switches[i - 1];
        if (i % 2 == 1)
            onTime += span;
        EXPECT_NEAR(span, i % 2 == 1 ? 750.0 : 1500.0, 6.0 * step) << "span " << i;
    }
    // the last run ends within the period
    EXPECT_NEAR(onTime, 3000.0, 4.0 * 6.0 * step);
    EXPECT_NEAR(pump->StufeDauer(0) * 60.0, onTime, 2.0 * step);
    EXPECT_NEAR(pump->StufeVolumen(0), 0.03 * pump->StufeDauer(0) * 60.0, 1e-6);
    EXPECT_NEAR(pump->StufeVolumen(0), 90.0, 0.03 * 4.0 * 6.0 * step);
    EXPECT_EQ(pump->AnzahlEinschaltungen(), 4);
    EXPECT_NEAR(pump->Laufzeit(), pump->StufeDauer(0), 1e-9);
    EXPECT_NEAR(pump->Foerdervolumen(), pump->StufeVolumen(0), 1e-6);
    EXPECT_LT(std::fabs(ContinuityError(net)), 0.01);
}

// Two large tanks hold the levels nearly still: a pump against a head of 4 m on a curve from 0.1 m3/s at
// 0 m to 0 at 10 m delivers 0.06 m3/s.
TEST(PumpNetwork, AContinuousCurveAgainstHeadDeliversTheCurvesFlowAtTheOperatingPoint) {
    NetworkFixture net;
    AddTank(net, L"U", 100.0, 5.0, 1e6, 101.0);
    auto down = AddTank(net, L"D", 104.0, 5.0, 1e6, 105.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"U";
    p.SchachtUnten = L"D";
    p.Typ = EPumpentyp::FoerderhoeheKontinuierlich;
    p.Anfangsstatus = true;
    p.Tabelle = FluvioInterface::Table{{0.0, 0.1}, {10.0, 0.0}};
    auto pump = AddPump(net, p);
    net.Init(ERoutingModell::DynamischeWelle, 600.0, 10.0);
    net.Run();
    EXPECT_NEAR(pump->Durchfluss(), 0.06, 1e-5);
    EXPECT_NEAR(down->Volumen(), 1e6 * 1.0 + 0.06 * 600.0, 0.5);
}

// An ideal pump passes what flows into its manhole, and the manhole stays empty.
TEST_P(EveryModel, AnIdealPumpPassesExactlyItsInflow) {
    NetworkFixture net;
    auto manhole = net.AddManhole(L"S", 100.0, 3.0);
    net.AddOutfall(L"A", 99.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"S";
    p.SchachtUnten = L"A";
    p.Typ = EPumpentyp::Ideal;
    p.Anfangsstatus = true;
    auto pump = AddPump(net, p);
    net.AddInflow(manhole, Hydrograph({{0.0, 0.02}, {300.0, 0.08}, {1e9, 0.08}}));
    std::vector<double> gaps;
    net.OnTimeStep([&](auto&, double t) {
        if (t > 20.0)
            gaps.push_back(pump->Durchfluss() - manhole->Zufluss());
    });
    net.Init(GetParam(), 600.0, 10.0);
    net.Run();
    ASSERT_FALSE(gaps.empty());
    for (const double gap : gaps)
        EXPECT_NEAR(gap, 0.0, 1e-9);
    EXPECT_NEAR(pump->Durchfluss(), 0.08, 1e-9);
    EXPECT_LT(manhole->Wasserstand() - 100.0, 0.01);
}

// A pump of 0.05 m3/s on a plain manhole that receives 0.01 m3/s: the step limit lets it pump no more than
// flows in, so the manhole is never drawn below empty and the water balance stays closed.
TEST(PumpNetwork, APumpLargerThanItsInflowPumpsTheInflowOfAManhole) {
    NetworkFixture net;
    auto manhole = net.AddManhole(L"S", 100.0, 3.0);
    net.AddOutfall(L"A", 102.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"S";
    p.SchachtUnten = L"A";
    p.Typ = EPumpentyp::WasserstandKontinuierlich;
    p.Anfangsstatus = true;
    p.Tabelle = FluvioInterface::Table{{100.0, 0.05}, {103.0, 0.05}};
    auto pump = AddPump(net, p);
    net.AddInflow(manhole, Hydrograph::Block(0.0, 1e9, 0.01));
    net.OnTimeStep([&](auto&, double t) {
        EXPECT_GE(manhole->Wasserstand(), 100.0) << "at " << t << " s";
        EXPECT_LE(pump->Durchfluss(), 0.05 + 1e-12) << "at " << t << " s";
    });
    net.Init(ERoutingModell::DynamischeWelle, 600.0, 10.0);
    net.Run();
    EXPECT_NEAR(pump->Durchfluss(), 0.01, 1e-6);
    EXPECT_LT(std::fabs(ContinuityError(net)), 1.0);
}

// A pump without its curve is refused when it is added, and the run does not start.
TEST(PumpNetwork, APumpWithoutCurveRefusesTheRun) {
    NetworkFixture net;
    AddTank(net, L"W", 100.0, 4.0, 10.0);
    net.AddOutfall(L"A", 103.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"W";
    p.SchachtUnten = L"A";
    p.Typ = EPumpentyp::WasserstandStufen;
    std::vector<int32_t> messages;
    net.sim.ErrorEvent() +=
        [&](FluvioInterface::ITimeStepEventArgs&) { messages.push_back(net.sim.Error()->Number()); };
    AddPump(net, p);
    net.Init(ERoutingModell::DynamischeWelle, 600.0, 10.0);
    net.Run();
    EXPECT_EQ(net.steps, 0);
    EXPECT_NE(std::find(messages.begin(), messages.end(), 121), messages.end());
    EXPECT_EQ(messages.back(), 122);
}

// An ideal pump passes all its inflow, so it must be the only outlet of its node: beside a pipe it is
// reported with its name.
TEST(PumpNetwork, AnIdealPumpBesideAnotherOutletIsReported) {
    NetworkFixture net;
    net.AddManhole(L"S", 100.0, 3.0);
    net.AddOutfall(L"A", 99.0);
    net.AddOutfall(L"B", 102.0);
    net.AddCircularPipe(L"R", L"S", L"A", 0.3, 50.0, 100.0, 99.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"S";
    p.SchachtUnten = L"B";
    p.Typ = EPumpentyp::Ideal;
    AddPump(net, p);
    std::vector<std::wstring> messages;
    net.sim.ErrorEvent() +=
        [&](FluvioInterface::ITimeStepEventArgs&) { messages.push_back(net.sim.Error()->Message()); };
    net.Init(ERoutingModell::DynamischeWelle, 60.0, 10.0);
    net.Run();
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        L"Die Kante P ist ein  Dummy oder eine ideale Pumpe und ist nicht die einzige "
                        L"Downstream-Verbindung des oberen Knotens"),
              messages.end());
}

// During the dry-weather pre-run the pump, which would stand all run, passes the dry-weather inflow as an
// ideal pump; afterwards it stands again.
TEST(PumpNetwork, PreRunPumpsAreIdealAndReturnToTheirTypeAfterwards) {
    NetworkFixture net;
    auto well = AddTank(net, L"W", 100.0, 4.0, 10.0);
    net.AddOutfall(L"A", 103.0);
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"W";
    p.SchachtUnten = L"A";
    p.Typ = EPumpentyp::WasserstandStufen;
    p.Anfangsstatus = true;
    p.Tabelle = FluvioInterface::Table{{100.0, 0.0}};
    auto pump = AddPump(net, p);
    double preRunFlow = -1.0;
    double mainRunFlow = -1.0;
    net.sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        well->TrockenwetterZufluss(0.004);
        e.DatenGesetzt(true);
    };
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs& e, double) {
        (e.Trockenwetterinitialisierung() ? preRunFlow : mainRunFlow) = pump->Durchfluss();
    });
    ParametersatzFluvio options;
    options.TWIdealePumpen = true;
    options.TWVorlauf = FluvioInterface::Duration(600.0);
    options.TWZeitschritt = FluvioInterface::Duration(10.0);
    net.Init(ERoutingModell::DynamischeWelle, 300.0, 10.0, options);
    net.Run();
    EXPECT_NEAR(preRunFlow, 0.004, 1e-9);
    EXPECT_EQ(mainRunFlow, 0.0);
}

// The same three-pipe catchment once straight to its outfall and once through a tank and a pump station:
// the tank and the pump add no continuity error of their own.
TEST(StoragePumpNetwork, ATankAndAPumpStationKeepTheContinuityOfTheNetworkWithoutThem) {
    const auto catchment = [](NetworkFixture& net, const std::wstring& last) {
        auto top = net.AddManhole(L"S1", 103.0, 3.0);
        net.AddManhole(L"S2", 102.5, 3.0);
        net.AddManhole(L"S3", 102.0, 3.0);
        net.AddCircularPipe(L"R1", L"S1", L"S2", 0.5, 100.0, 103.0, 102.5);
        net.AddCircularPipe(L"R2", L"S2", L"S3", 0.5, 100.0, 102.5, 102.0);
        net.AddCircularPipe(L"R3", L"S3", last, 0.5, 100.0, 102.0, 101.5);
        net.AddInflow(top, Hydrograph::Triangle(0.0, 1800.0, 5400.0, 0.15));
    };
    NetworkFixture plain;
    plain.AddOutfall(L"A", 101.5);
    catchment(plain, L"A");
    plain.Init(ERoutingModell::DynamischeWelle, 3.0 * 3600.0, 5.0);
    plain.Run();

    NetworkFixture pumped;
    auto tank = AddTank(pumped, L"T", 99.0, 4.0, 200.0);
    pumped.AddOutfall(L"A", 102.0);
    catchment(pumped, L"T");
    FluvioInterface::Pumpe p;
    p.Name = L"P";
    p.SchachtOben = L"T";
    p.SchachtUnten = L"A";
    p.Typ = EPumpentyp::WasserstandStufen;
    p.Einschalthoehe = 100.0;
    p.Ausschalthoehe = 99.3;
    p.Tabelle = FluvioInterface::Table{{99.0, 0.05}, {101.0, 0.12}};
    auto pump = AddPump(pumped, p);
    pumped.Init(ERoutingModell::DynamischeWelle, 3.0 * 3600.0, 5.0);
    pumped.Run();
    ASSERT_EQ(pumped.steps, plain.steps);
    ASSERT_GT(plain.steps, 2000);
    // the storm's 405 m3 were pumped or wait in the tank below the switch-off level
    EXPECT_NEAR(pump->StufeVolumen(0) + pump->StufeVolumen(1) + tank->Volumen(), 405.0, 1.0);
    EXPECT_LT(tank->Volumen(), 0.3 * 200.0 + 1.0);
    EXPECT_LE(std::fabs(ContinuityError(pumped)), std::fabs(ContinuityError(plain)) + 0.05)
        << "without the tank " << ContinuityError(plain) << " %";
}

} // namespace
