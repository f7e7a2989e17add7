#include "ElementFixture.h"

#include "network/Slide.h"
#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/ISchieber.h>
#include <FluvioInterface/ISchieberDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::Schieber;

constexpr double kInvert = 10.0;
constexpr double kTwoG = 2.0 * 32.2;

// A rectangular gate 3 ft wide lifting 2 ft above the sill at the invert of J1, standing half open (1 ft)
// and travelling at 0.02 ft/s, i.e. 100 s from closed to fully open.
class SlideTest : public ElementFixture {
protected:
    SlideTest() {
        UseModel(RouteModelType::DynamicWaveRouting);
        engine.routeStep = 10.0;
        up = &AddJunction(L"J1", kInvert, 20.0);
        down = &AddJunction(L"J2", kInvert, 20.0);
    }

    static Schieber Record() {
        Schieber r;
        r.Name = L"G1";
        r.SchachtOben = L"J1";
        r.SchachtUnten = L"J2";
        r.MaximaleHubhoehe = 12.0;
        r.Auslassbeiwert = 0.6;
        r.Verfahrgeschwindigkeit = 0.02;
        r.Profiltyp = FluvioInterface::EProfiltyp::Rechteck;
        r.Geometrie2 = 3.0;
        r.Anfangsstellung = 11.0;
        return r;
    }

    Slide& Add(const Schieber& r) {
        auto* slide = new Slide(engine);
        slide->Init(FluvioInterface::SchieberRecord(r));
        slide->Validate();
        slide->InitState();
        return *slide;
    }

    double FlowAt(Slide& s, double y1, double y2) {
        up->newDepth = y1;
        down->newDepth = y2;
        return s.GetInflow();
    }

    Junction* up = nullptr;
    Junction* down = nullptr;
};

TEST_F(SlideTest, ContractionCoefficientFollowsTheRelativeOpening) {
    EXPECT_DOUBLE_EQ(Slide::ContractionCoefficient(0.0, 4.0), 0.615);
    EXPECT_NEAR(Slide::ContractionCoefficient(1.0, 4.0), 0.6211646484375, 1e-12);
    EXPECT_NEAR(Slide::ContractionCoefficient(1.0, 2.0), 0.6393875, 1e-12);
    EXPECT_DOUBLE_EQ(Slide::ContractionCoefficient(1.0, 0.0), 0.615) << "no upstream water";
}

TEST_F(SlideTest, FreeAndDrownedOutflowUnderTheGate) {
    Slide& g = Add(Record());
    ASSERT_DOUBLE_EQ(g.setting, 0.5);
    // 4 ft upstream, a = 1 ft, mu = 0.62116: q = mu / sqrt(1 + mu a / yUp) A sqrt(2 g yUp).
    const double free = 27.82628249730991;
    EXPECT_NEAR(FlowAt(g, 4.0, 0.5), free, 1e-9);
    EXPECT_EQ(g.flowClass, FlowClass::Subcritical);
    EXPECT_NEAR(g.dqdh, free / 8.0, 1e-9);
    EXPECT_DOUBLE_EQ(g.newDepth, 1.0);
    // The tailwater up to the jet's sequent depth (2.64 ft) leaves the flow free.
    EXPECT_NEAR(FlowAt(g, 4.0, 2.6), free, 1e-9);
    // Beyond it the drowned jet passes less; the factors lie within 3 % of a momentum balance between the
    // contracted section and the tailwater (0.687 and 0.463).
    struct Drowned {
        double yDn;
        double factor;
        double momentum;
    };
    for (const Drowned& d :
         {Drowned{3.0, 0.6732480946972448, 0.6874}, Drowned{3.5, 0.45460488807523075, 0.4628}}) {
        const double q = FlowAt(g, 4.0, d.yDn);
        EXPECT_NEAR(q, free * d.factor, 1e-9) << d.yDn;
        EXPECT_NEAR(q / free, d.momentum, 0.03 * d.momentum) << d.yDn;
    }
    // Reverse flow under the gate.
    EXPECT_NEAR(FlowAt(g, 0.5, 4.0), -free, 1e-9);
    EXPECT_EQ(g.flowClass, FlowClass::Subcritical);
    EXPECT_EQ(FlowAt(g, 2.0, 2.0), 0.0) << "equal depths";
    EXPECT_EQ(g.flowClass, FlowClass::Dry);
}

TEST_F(SlideTest, BelowTheGateEdgeTheWaterFlowsAsOverAWeir) {
    Schieber r = Record();
    r.Anfangsstellung = 12.0;
    Slide& g = Add(r);
    ASSERT_DOUBLE_EQ(g.setting, 1.0);
    // yUp = 1 ft under a 2 ft opening: f = 0.5 and q = cDisch sqrt(a) A(a) sqrt(2g) f^1.5, the weir law of
    // the 3 ft wide opening, 0.6 x 3 x sqrt(2g) x 1^1.5.
    const double weir = 0.6 * 3.0 * std::sqrt(kTwoG);
    EXPECT_NEAR(FlowAt(g, 1.0, 0.0), weir, 1e-9);
    EXPECT_DOUBLE_EQ(g.newDepth, 1.0);
    EXPECT_NEAR(g.dqdh, 1.5 * weir / 1.0, 1e-9);
    // A tailwater above the sill drowns the weir flow: (1 - r^1.5)^0.385 with r = 0.5.
    EXPECT_NEAR(FlowAt(g, 1.0, 0.5), weir * std::pow(1.0 - std::pow(0.5, 1.5), 0.385), 1e-9);
}

TEST_F(SlideTest, GateTravelsAtItsSpeed) {
    Slide& g = Add(Record());
    g.targetSetting = 1.0;
    // 10 s steps at 0.02 ft/s lift the 2 ft gate by 0.2 ft, a tenth of its travel, per step.
    for (const double expected : {0.6, 0.7, 0.8, 0.9}) {
        g.SetSetting(10.0);
        EXPECT_NEAR(g.setting, expected, 1e-12);
        EXPECT_NEAR(g.hCrit, 2.0 * expected, 1e-12) << "opening height";
    }
    g.SetSetting(10.0);
    EXPECT_EQ(g.setting, 1.0);
    // A start below the sill is a closed gate, which passes nothing.
    Schieber r = Record();
    r.Name = L"G2";
    r.Anfangsstellung = 9.0;
    Slide& shut = Add(r);
    EXPECT_EQ(shut.setting, 0.0);
    EXPECT_EQ(FlowAt(shut, 4.0, 0.5), 0.0);
}

struct BadRecordCase {
    const char* label;
    void (*change)(Schieber&);
    MessageId message;
};

TEST_F(SlideTest, BadRecordsAreReportedAndNeverGiveANumberThatIsNot) {
    const BadRecordCase cases[] = {
        {"lift at the sill", [](Schieber& r) { r.MaximaleHubhoehe = kInvert; }, MessageId::ValueNotPositive},
        {"negative speed", [](Schieber& r) { r.Verfahrgeschwindigkeit = -0.1; }, MessageId::ValueNegative},
        {"negative coefficient", [](Schieber& r) { r.Auslassbeiwert = -0.6; }, MessageId::ValueNegative},
        {"rectangle without width", [](Schieber& r) { r.Geometrie2.reset(); },
         MessageId::FullAreaNotPositive},
        {"start not a number",
         [](Schieber& r) { r.Anfangsstellung = std::numeric_limits<double>::quiet_NaN(); },
         MessageId::ValueNotFinite},
    };
    int n = 0;
    for (const BadRecordCase& c : cases) {
        Schieber r = Record();
        r.Name = L"B" + std::to_wstring(++n);
        c.change(r);
        engine.lastNumber = 0;
        Slide& g = Add(r);
        EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(c.message)) << c.label;
        EXPECT_EQ(engine.lastLevel, ErrorLevel::Fatal) << c.label;
        for (const double y1 : {0.5, 4.0, 30.0}) {
            const double q = FlowAt(g, y1, 0.2);
            EXPECT_TRUE(std::isfinite(q) && std::isfinite(g.dqdh) && std::isfinite(g.gateSurfArea))
                << c.label;
        }
    }
}

// A manhole drained by a slide gate into a free outfall under the dynamic wave: it settles where the gate
// passes the inflow (0.2 m3/s under a 0.2 m by 0.5 m opening at 0.6295 m), and when the host lowers the
// gate to 0.1 m the manhole rises to the level of the narrower opening (2.2301 m).
TEST(SlideRun, ManholeFollowsTheGateOpening) {
    FluvioTest::NetworkFixture net;
    auto manhole = net.AddManhole(L"S1", 100.0, 5.0);
    net.AddOutfall(L"A1", 99.5);
    Schieber r;
    r.Name = L"G1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"A1";
    r.MaximaleHubhoehe = 101.0;
    r.Auslassbeiwert = 0.6;
    r.Verfahrgeschwindigkeit = 0.01;
    r.Profiltyp = FluvioInterface::EProfiltyp::Rechteck;
    r.Geometrie2 = 0.5;
    r.Anfangsstellung = 100.2;
    auto gate = net.sim.Add(FluvioInterface::SchieberRecord(r));
    net.AddInflow(manhole, FluvioTest::Hydrograph::Block(0.0, 9000.0, 0.2));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 7200.0, 5.0);
    double levelAtHour = 0.0;
    double settingAfterTravel = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        if (std::fabs(t - 3600.0) < 1.0) {
            levelAtHour = manhole->Wasserstand();
            gate->Status(0.1);
        }
        if (std::fabs(t - 3605.0) < 1.0)
            settingAfterTravel = gate->Status();
    });
    net.Run();

    ASSERT_EQ(net.sim.Error()->Number(), 0);
    EXPECT_NEAR(levelAtHour, 100.6295, 0.005);
    EXPECT_NEAR(settingAfterTravel, 0.15, 1e-9)
        << "0.01 m/s over a 1 m lift: the first 5 s step moves it half way";
    EXPECT_DOUBLE_EQ(gate->Status(), 0.1);
    EXPECT_NEAR(manhole->Wasserstand(), 102.2301, 0.005);
    EXPECT_NEAR(gate->Durchfluss(), 0.2, 1e-4);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 0.5);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
