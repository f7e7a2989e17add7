// Orifices, throttles and slide gates under the tree-shaped models, which route every link from the top:
// an open structure passes what reaches it, and the tree layout check wants a storage node above it.

#include "ElementFixture.h"

#include "network/Orifice.h"
#include "network/Outlet.h"
#include "network/Slide.h"
#include "routing/TopoSort.h"
#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/IDrosselDTO.h>
#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/IGrundSeitenauslassDTO.h>
#include <FluvioInterface/ISchieber.h>
#include <FluvioInterface/ISchieberDTO.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

enum class Kind { Orifice, Outlet, Slide };

FluvioInterface::GrundSeitenauslass OrificeRecord() {
    FluvioInterface::GrundSeitenauslass r;
    r.Name = L"X1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"S2";
    r.HoeheUnterkante = 100.2;
    r.Auslassbeiwert = 0.6;
    r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
    r.Geometrie1 = 0.3;
    return r;
}

FluvioInterface::Drossel OutletRecord() {
    FluvioInterface::Drossel r;
    r.Name = L"X1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"S2";
    r.Offset = 100.0;
    r.Koeffizient = 0.02;
    r.Exponent = 0.5;
    return r;
}

FluvioInterface::Schieber SlideRecord() {
    FluvioInterface::Schieber r;
    r.Name = L"X1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"S2";
    r.MaximaleHubhoehe = 100.5;
    r.Auslassbeiwert = 0.6;
    r.Geometrie2 = 0.4;
    r.Anfangsstellung = 100.1;
    return r;
}

std::shared_ptr<FluvioInterface::ILinkDTO> AddStructure(FluvioSimulation& sim, Kind kind) {
    switch (kind) {
    case Kind::Orifice:
        return sim.Add(FluvioInterface::GrundSeitenauslassRecord(OrificeRecord()));
    case Kind::Outlet:
        return sim.Add(FluvioInterface::DrosselRecord(OutletRecord()));
    default:
        return sim.Add(FluvioInterface::SchieberRecord(SlideRecord()));
    }
}

struct TreeCase {
    const char* label;
    Kind kind;
    bool zebev;
};

class StructureTreeModel : public ::testing::TestWithParam<TreeCase> {};

// A manhole drains through the structure into a second manhole and on through a pipe to an outfall.
TEST_P(StructureTreeModel, OpenStructurePassesItsInflowOn) {
    const TreeCase& c = GetParam();
    FluvioTest::NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.0, 3.0);
    net.AddManhole(L"S2", 99.8, 3.0);
    auto outfall = net.AddOutfall(L"A1", 99.0);
    auto pipe = net.AddCircularPipe(L"R1", L"S2", L"A1", 0.5, 80.0, 99.8, 99.0);
    auto structure = AddStructure(net.sim, c.kind);
    // The inflow ends before the period, so that the links are empty again when the balance is drawn.
    net.AddInflow(s1, FluvioTest::Hydrograph::Block(0.0, 1800.0, 0.05));
    net.Init(FluvioInterface::ERoutingModell::Stationaer, 3600.0, 60.0);
    if (c.zebev)
        net.SelectZebev();
    double structureFlow = 0.0;
    double pipeFlow = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        if (std::fabs(t - 1200.0) < 1.0) {
            structureFlow = structure->Durchfluss();
            pipeFlow = pipe->Durchfluss();
        }
    });
    net.Run();

    ASSERT_EQ(net.sim.Error()->Number(), 0) << c.label;
    EXPECT_NEAR(structureFlow, 0.05, 1e-12) << c.label;
    EXPECT_NEAR(pipeFlow, 0.05, 1e-12) << c.label;
    EXPECT_NEAR(outfall->MaximalerDurchfluss(), 0.05, 1e-12) << c.label;
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 0.01) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StructureTreeModel,
                         ::testing::Values(TreeCase{"orifice, steady flow", Kind::Orifice, false},
                                           TreeCase{"throttle, steady flow", Kind::Outlet, false},
                                           TreeCase{"slide gate, steady flow", Kind::Slide, false},
                                           TreeCase{"orifice, Zebev", Kind::Orifice, true},
                                           TreeCase{"throttle, Zebev", Kind::Outlet, true},
                                           TreeCase{"slide gate, Zebev", Kind::Slide, true}),
                         [](const auto& paramInfo) { return std::to_string(paramInfo.index); });

// Records of the same three structures draining a storage basin SP (invert 100 m) into an outfall, each sized
// so that 0.15 m3/s needs a head that is easy to work out by hand.
std::shared_ptr<FluvioInterface::ILinkDTO> AddStructureBelowBasin(FluvioSimulation& sim, Kind kind) {
    switch (kind) {
    case Kind::Orifice: {
        FluvioInterface::GrundSeitenauslass r = OrificeRecord();
        r.SchachtOben = L"SP";
        r.SchachtUnten = L"A1";
        r.HoeheUnterkante = 100.5;
        r.Profiltyp = FluvioInterface::EProfiltyp::Rechteck;
        r.Geometrie1 = 0.2;
        r.Geometrie2 = 0.3;
        return sim.Add(FluvioInterface::GrundSeitenauslassRecord(r));
    }
    case Kind::Outlet: {
        FluvioInterface::Drossel r = OutletRecord();
        r.SchachtOben = L"SP";
        r.SchachtUnten = L"A1";
        r.Offset = 100.2;
        r.TypWasserstand = true;
        r.Typ = FluvioInterface::EDrossel::Tabellarisch;
        r.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {1.0, 0.1}, {2.0, 0.3}};
        return sim.Add(FluvioInterface::DrosselRecord(r));
    }
    default: {
        FluvioInterface::Schieber r = SlideRecord();
        r.SchachtOben = L"SP";
        r.SchachtUnten = L"A1";
        r.MaximaleHubhoehe = 100.3;
        r.Profiltyp = FluvioInterface::EProfiltyp::Rechteck;
        r.Geometrie2 = 0.5;
        r.Anfangsstellung = 100.1;
        return sim.Add(FluvioInterface::SchieberRecord(r));
    }
    }
}

struct BasinCase {
    const char* label;
    Kind kind;
    FluvioInterface::ERoutingModell model;
    double level; // steady water level of the basin [m]
};

class StructureBelowBasin : public ::testing::TestWithParam<BasinCase> {};

// A basin of 20 m2 fed with 0.15 m3/s rises until its structure passes the inflow; the level is where the
// structure's law gives 0.15 m3/s (g = 32.2 ft/s2 = 9.81456 m/s2, no tailwater under these models):
// - side outlet 0.2 m high, 0.3 m wide, lower edge 100.5, cDisch 0.6, submerged: the head over the opening's
//   middle 100.6 is (0.15 / (0.6 * 0.06))^2 / (2 g) = 0.88446 m, level 101.48446;
// - table throttle at 100.2 with rows (0, 0), (1, 0.1), (2, 0.3): 0.15 lies at a head of 1.25, level 101.45;
// - slide gate 0.5 m wide opened a = 0.1 m above the sill at 100: mu / sqrt(1 + mu a / y) * a * 0.5 *
//   sqrt(2 g y) = 0.15 with mu from r = a / y gives y = 1.27554 (r = 0.0784, mu = 0.61380), level 101.27554.
TEST_P(StructureBelowBasin, BasinRisesUntilItsStructurePassesTheInflow) {
    const BasinCase& c = GetParam();
    FluvioTest::NetworkFixture net;
    FluvioInterface::Speicherschacht basin;
    basin.Name = L"SP";
    basin.Sohlhoehe = 100.0;
    basin.HoeheVollfuellung = 106.0;
    basin.Typ = FluvioInterface::ESpeicherschacht::Funktional;
    basin.Exponent = 0.0;
    basin.Koeffizient = 0.0;
    basin.Konstante = 20.0;
    auto sp = net.sim.Add(FluvioInterface::SpeicherschachtRecord(basin));
    auto outfall = net.AddOutfall(L"A1", 90.0);
    auto structure = AddStructureBelowBasin(net.sim, c.kind);
    net.AddInflow(sp, FluvioTest::Hydrograph::Block(0.0, 7200.0, 0.15));
    net.Init(c.model, 7200.0, 5.0);
    double level = 0.0;
    double structureFlow = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        if (std::fabs(t - 6000.0) < 1.0) {
            level = sp->Wasserstand();
            structureFlow = structure->Durchfluss();
        }
    });
    net.Run();

    ASSERT_EQ(net.sim.Error()->Number(), 0) << c.label;
    EXPECT_NEAR(level, c.level, 2e-3) << c.label;
    EXPECT_NEAR(structureFlow, 0.15, 1e-4) << c.label;
    // the level approaches its steady value from below, so the structure's flow never exceeds the inflow
    EXPECT_NEAR(outfall->MaximalerDurchfluss(), 0.15, 1e-4) << c.label;
    EXPECT_EQ(sp->MaximalesUeberstauVolumen(), 0.0) << c.label;
}

using FluvioInterface::ERoutingModell;
INSTANTIATE_TEST_SUITE_P(
    Kinds, StructureBelowBasin,
    ::testing::Values(
        BasinCase{"side outlet, kinematic wave", Kind::Orifice, ERoutingModell::KinematischeWelle, 101.48446},
        BasinCase{"throttle, kinematic wave", Kind::Outlet, ERoutingModell::KinematischeWelle, 101.45},
        BasinCase{"slide gate, kinematic wave", Kind::Slide, ERoutingModell::KinematischeWelle, 101.27554},
        BasinCase{"side outlet, steady flow", Kind::Orifice, ERoutingModell::Stationaer, 101.48446},
        BasinCase{"throttle, steady flow", Kind::Outlet, ERoutingModell::Stationaer, 101.45},
        BasinCase{"slide gate, steady flow", Kind::Slide, ERoutingModell::Stationaer, 101.27554}),
    [](const auto& paramInfo) { return std::to_string(paramInfo.index); });

class StructureTreeLayout : public ElementFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(StructureTreeLayout, StructureBelowAPlainManholeIsReported) {
    AddJunction(L"S1", 100.0, 103.0);
    AddJunction(L"S2", 99.8, 103.0);
    AddOutfall(L"A1", 99.0);
    AddConduit(Pipe(L"R1", L"S2", L"A1", 99.8, 99.0, 80.0, 0.5));
    switch (GetParam()) {
    case Kind::Orifice:
        (new Orifice(engine))->Init(FluvioInterface::GrundSeitenauslassRecord(OrificeRecord()));
        break;
    case Kind::Outlet:
        (new Outlet(engine))->Init(FluvioInterface::DrosselRecord(OutletRecord()));
        break;
    case Kind::Slide:
        (new Slide(engine))->Init(FluvioInterface::SchieberRecord(SlideRecord()));
        break;
    }
    TopoSort sorter(engine);
    ASSERT_TRUE(sorter.SortLinks());
    const int32_t before = Count(ErrorLevel::Fehler);
    sorter.ValidateTreeLayout();
    EXPECT_EQ(Count(ErrorLevel::Fehler) - before, 1);
    EXPECT_EQ(engine.lastMessage, L"X1: Regulator links must be outlets of storage nodes");
}

INSTANTIATE_TEST_SUITE_P(Kinds, StructureTreeLayout,
                         ::testing::Values(Kind::Orifice, Kind::Outlet, Kind::Slide));

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
