/*
 * Checks how a throttle turns the water levels of its two nodes into a flow, by power law or by
 * table, and how it behaves on defective records. Most tests fill a record, put it through the
 * outlet's set-up calls, write the node depths directly and read back the flow together with the
 * slope, flow class and head left on the outlet. One test instead calls the law with a bare head
 * to compare unit systems, and the last runs a small network through the public interface.
 */
#include "ElementFixture.h"

#include "network/Outlet.h"
#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/IDrosselDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::Drossel;
using FluvioInterface::EDrossel;

constexpr double kInvert = 10.0;

// A throttle 0.5 ft above the invert of J1 (crest 10.5) draining into J2 at the same invert.
class OutletTest : public ElementFixture {
protected:
    // The dynamic wave is the starting model because the tailwater counts only there; a test that
    // needs another model switches it itself.
    OutletTest() {
        UseModel(RouteModelType::DynamicWaveRouting);
        up = &AddJunction(L"J1", kInvert, 20.0);
        down = &AddJunction(L"J2", kInvert, 20.0);
    }

    // Carries the data of both laws at once, so the type alone decides which is read and a test
    // can change or remove a single field. The offset is an elevation, not a height above the
    // invert.
    static Drossel Record(EDrossel type, bool upstreamHead) {
        Drossel r;
        r.Name = L"D1";
        r.SchachtOben = L"J1";
        r.SchachtUnten = L"J2";
        r.Offset = 10.5;
        r.TypWasserstand = upstreamHead;
        r.Typ = type;
        r.Koeffizient = 2.0;
        r.Exponent = 0.5;
        r.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {1.0, 1.5}, {2.0, 2.0}, {4.0, 2.5}};
        return r;
    }

    // Init must come first, since it reads the record and its node names; Validate and InitState
    // work on the result. The reference stays usable after the call because the outlet is not
    // deleted here.
    Outlet& Add(const Drossel& r) {
        auto* outlet = new Outlet(engine);
        outlet->Init(FluvioInterface::DrosselRecord(r));
        outlet->Validate();
        outlet->InitState();
        return *outlet;
    }

    // Takes levels and stores depths: level 12.0 becomes depth 2.0 over the invert 10. The
    // junctions are shared, so the levels set here hold for the other outlets of the same test and
    // stay until the next call.
    double FlowAt(Outlet& o, double h1, double h2) {
        up->newDepth = h1 - kInvert;
        down->newDepth = h2 - kInvert;
        return o.GetInflow();
    }

    Junction* up = nullptr;
    Junction* down = nullptr;
};

TEST_F(OutletTest, PowerLawOfTheHeadOverTheOutletScaledByTheSetting) {
    Outlet& o = Add(Record(EDrossel::Funktional, true));
    for (const double head : {0.25, 1.0, 2.5}) {
        const double q = FlowAt(o, 10.5 + head, 10.0);
        EXPECT_NEAR(q, 2.0 * std::sqrt(head), 1e-12) << head;
        EXPECT_EQ(o.flowClass, FlowClass::Subcritical);
        // The outlet's depth is the head over its crest, not over the node's invert: level 11.5
        // gives 1.0, not 1.5.
        EXPECT_DOUBLE_EQ(o.newDepth, head);
        // Differentiating q = k h^n gives n q / h. At head 0.25 the flow is 2 * 0.5 = 1 and the
        // slope 0.5 * 1 / 0.25 = 2.
        EXPECT_NEAR(o.dqdh, 0.5 * q / head, 1e-12) << "slope of the law";
    }
    // With the upstream head the tailwater does not matter.
    EXPECT_NEAR(FlowAt(o, 11.5, 11.4), 2.0, 1e-12);
    // The target has no effect until SetSetting takes it over. Half the setting then halves the
    // flow at head 1 from 2 to 1.
    o.targetSetting = 0.5;
    o.SetSetting(60.0);
    EXPECT_EQ(o.setting, 0.5) << "a throttle's setting jumps";
    EXPECT_NEAR(FlowAt(o, 11.5, 10.0), 1.0, 1e-12);
    o.targetSetting = 0.0;
    o.SetSetting(60.0);
    EXPECT_EQ(FlowAt(o, 11.5, 10.0), 0.0);
}

TEST_F(OutletTest, TableIsReproducedAtItsRowsInterpolatedBetweenAndClampedBeyond) {
    Outlet& o = Add(Record(EDrossel::Tabellarisch, true));
    struct Row {
        double head;
        double q;
        double slope;
    };
    // At a row the slope is that of the segment ending there: head 2.0 gives (2.0 - 1.5) / (2.0 -
    // 1.0) = 0.5, not the 0.25 of the next one. Past the last row the flow stays at 2.5 and the
    // slope drops to 0.
    const Row rows[] = {{1.0, 1.5, 1.5},  {2.0, 2.0, 0.5}, {3.0, 2.25, 0.25},
                        {4.0, 2.5, 0.25}, {6.0, 2.5, 0.0}, {0.5, 0.75, 1.5}};
    for (const Row& r : rows) {
        EXPECT_NEAR(FlowAt(o, 10.5 + r.head, 10.0), r.q, 1e-12) << r.head;
        EXPECT_NEAR(o.dqdh, r.slope, 1e-12) << r.head;
    }
}

// Both laws are read in the host's units, so an SI and a US file with the same numbers give the same
// numbers back: q = 2 h^0.5 and 2 h^1.5 at h = 0.5 give 1.414214 and 0.707107, at h = 3 give 3.464102 and
// 10.392305; the table gives 0.75 between its first rows and 2.25 between its last.
TEST_F(OutletTest, TheLawReadsTheHeadAndGivesTheFlowInTheHostsUnits) {
    const struct {
        EDrossel type;
        double exponent;
        double head;
        double q;
    } cases[] = {{EDrossel::Funktional, 0.5, 0.5, 1.414214}, {EDrossel::Funktional, 1.5, 0.5, 0.707107},
                 {EDrossel::Funktional, 0.5, 3.0, 3.464102}, {EDrossel::Funktional, 1.5, 3.0, 10.392305},
                 {EDrossel::Tabellarisch, 0.0, 0.5, 0.75},   {EDrossel::Tabellarisch, 0.0, 3.0, 2.25}};
    // Counts on through both unit passes, so the twelve outlets get distinct names in the one
    // engine.
    int32_t n = 0;
    for (const bool si : {false, true}) {
        if (si)
            engine.SetUnitSI();
        for (const auto& c : cases) {
            Drossel r = Record(c.type, true);
            r.Name = L"D" + std::to_wstring(++n);
            r.Exponent = c.exponent;
            r.Offset = engine.outputUnits->Length(10.5); // the outlet stays 0.5 ft above J1's invert
            Outlet& o = Add(r);
            // The head goes in as engine feet and the flow comes back in engine units. In the SI
            // pass 0.5 m enters as 1.6404 ft, and 1.414214 m3/s corresponds to about 49.94 ft3/s.
            const double q = o.GetFlow(engine.inputUnits->Length(c.head));
            EXPECT_NEAR(engine.outputUnits->Flow(q), c.q, 1e-6) << (si ? "SI " : "US ") << c.head;
        }
    }
}

TEST_F(OutletTest, LevelDifferenceLawSeesTheTailwaterUnderTheDynamicWaveOnly) {
    Outlet& o = Add(Record(EDrossel::Funktional, false));
    EXPECT_NEAR(FlowAt(o, 12.0, 11.0), 2.0, 1e-12) << "head over the higher of tailwater and outlet";
    // The tailwater at 10.0 lies below the crest, so the crest sets the head: 12.0 - 10.5 = 1.5.
    EXPECT_NEAR(FlowAt(o, 12.0, 10.0), 2.0 * std::sqrt(1.5), 1e-12);
    EXPECT_EQ(FlowAt(o, 12.0, 12.0), 0.0) << "equal levels";
    EXPECT_EQ(FlowAt(o, 11.0, 12.0), 0.0) << "tailwater above the upstream level";
    EXPECT_EQ(o.flowClass, FlowClass::Dry);

    // The upstream-head law runs backwards when the tailwater stands higher, unless a flap gate stops it.
    Drossel r = Record(EDrossel::Funktional, true);
    r.Name = L"D2";
    Outlet& back = Add(r);
    // The downstream level stands 11.5 - 10.5 = 1 above the crest, so the law gives 2 and the
    // direction makes it negative.
    EXPECT_NEAR(FlowAt(back, 10.0, 11.5), -2.0, 1e-12);
    r.Name = L"D3";
    r.Rueckschlagklappe = true;
    Outlet& flap = Add(r);
    EXPECT_EQ(FlowAt(flap, 10.0, 11.5), 0.0);

    // The tree-shaped models offer no tailwater and pass what reaches the node.
    UseModel(RouteModelType::SteadyFlowRouting);
    // The same levels gave 2.0 under the dynamic wave; now the head is taken over the crest, 1.5
    // instead of 1.0, although the record asks for the level difference.
    EXPECT_NEAR(FlowAt(o, 12.0, 11.0), 2.0 * std::sqrt(1.5), 1e-12);
    up->inflow = 4.0;
    // The node's inflow of 4.0 passes whole, not limited to the 2.449 the law gives at these
    // levels.
    EXPECT_DOUBLE_EQ(o.GetLinkInflow(60.0), 4.0);
}

// One defect applied to an otherwise valid record, with the message and level expected for it. A
// plain function pointer suffices as long as the lambdas capture nothing.
struct BadRecordCase {
    const char* label;
    void (*change)(Drossel&);
    MessageId message;
    ErrorLevel level;
};

TEST_F(OutletTest, BadRecordsAreReportedAndNeverGiveANumberThatIsNot) {
    const BadRecordCase cases[] = {
        {"no coefficient", [](Drossel& r) { r.Koeffizient.reset(); }, MessageId::OutletLawMissing,
         ErrorLevel::Fatal},
        {"no exponent", [](Drossel& r) { r.Exponent.reset(); }, MessageId::OutletLawMissing,
         ErrorLevel::Fatal},
        {"negative coefficient", [](Drossel& r) { r.Koeffizient = -1.0; }, MessageId::ValueNegative,
         ErrorLevel::Fatal},
        {"no table",
         [](Drossel& r) {
             // The base record uses the power law, so the table cases must switch the type for the
             // table to matter.
             r.Typ = EDrossel::Tabellarisch;
             r.Tabelle.reset();
         },
         MessageId::OutletLawMissing, ErrorLevel::Fatal},
        {"empty table",
         [](Drossel& r) {
             r.Typ = EDrossel::Tabellarisch;
             r.Tabelle = FluvioInterface::Table{};
         },
         MessageId::OutletLawMissing, ErrorLevel::Fatal},
        {"falling heads",
         [](Drossel& r) {
             r.Typ = EDrossel::Tabellarisch;
             r.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {2.0, 1.0}, {1.0, 2.0}};
         },
         MessageId::OutletLawMissing, ErrorLevel::Fatal},
        {"negative table flow",
         [](Drossel& r) {
             r.Typ = EDrossel::Tabellarisch;
             r.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {1.0, -1.0}};
         },
         MessageId::ValueNegative, ErrorLevel::Fatal},
        {"offset not a number", [](Drossel& r) { r.Offset = std::numeric_limits<double>::infinity(); },
         MessageId::ValueNotFinite, ErrorLevel::Fatal},
        {"outlet above the lid", [](Drossel& r) { r.Offset = 25.0; }, MessageId::OpeningAboveNode,
         ErrorLevel::Fehler},
    };
    int n = 0;
    for (const BadRecordCase& c : cases) {
        Drossel r = Record(EDrossel::Funktional, true);
        r.Name = L"B" + std::to_wstring(++n);
        c.change(r);
        // Cleared so that a number left by the previous case cannot satisfy the check below.
        engine.lastNumber = 0;
        Outlet& o = Add(r);
        EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(c.message)) << c.label;
        EXPECT_EQ(engine.lastLevel, c.level) << c.label;
        // Levels below the usual crest of 10.5, just above it and far above it. Only finiteness is
        // asked for, no particular flow.
        for (const double h1 : {10.2, 11.0, 40.0}) {
            const double q = FlowAt(o, h1, 10.1);
            EXPECT_TRUE(std::isfinite(q) && std::isfinite(o.dqdh)) << c.label;
        }
    }
}

// A manhole drained by a tabular throttle into a free outfall under the dynamic wave: the manhole rises
// until the throttle passes the inflow, at the head the table gives for it, and never passes more than the
// table's largest flow while the inflow exceeds it.
TEST(OutletRun, ThrottleHoldsItsTableUnderTheDynamicWave) {
    FluvioTest::NetworkFixture net;
    auto manhole = net.AddManhole(L"S1", 100.0, 4.0);
    net.AddOutfall(L"A1", 99.0);
    Drossel r;
    r.Name = L"D1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"A1";
    // The crest sits at the manhole's invert, so the water level minus 100 is directly the head of
    // the table.
    r.Offset = 100.0;
    r.TypWasserstand = true;
    r.Typ = EDrossel::Tabellarisch;
    r.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {1.0, 0.04}, {3.0, 0.06}};
    auto throttle = net.sim.Add(FluvioInterface::DrosselRecord(r));
    // 0.05 m3/s for an hour, then 0.1 m3/s, more than the table gives, until the manhole floods.
    net.AddInflow(manhole,
                  FluvioTest::Hydrograph({{0.0, 0.05}, {3600.0, 0.05}, {3600.001, 0.1}, {9000.0, 0.1}}));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 7200.0, 5.0);
    double levelAtHour = 0.0;
    double largest = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        largest = std::max(largest, throttle->Durchfluss());
        // The step times need not hit 3600 s exactly. If no step fell inside the window, the level
        // would stay 0 and the check after the run would fail.
        if (std::fabs(t - 3600.0) < 1.0)
            levelAtHour = manhole->Wasserstand();
    });
    net.Run();

    // Stops here on an error, as the figures below mean something only after a completed run.
    ASSERT_EQ(net.sim.Error()->Number(), 0);
    EXPECT_NEAR(levelAtHour, 102.0, 0.005) << "0.05 m3/s lies half way between the rows at 1 and 3 m";
    EXPECT_LE(largest, 0.06 + 1e-9);
    EXPECT_NEAR(throttle->Durchfluss(), 0.06, 1e-4) << "the full manhole passes the table's end";
    // The surplus of 0.1 - 0.06 = 0.04 m3/s has to leave the full manhole as flooding.
    EXPECT_GT(manhole->UeberstauVolumen(), 0.0);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 0.5);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
