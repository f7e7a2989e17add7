#include "ElementFixture.h"

#include "network/Orifice.h"
#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/IGrundSeitenauslassDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::EGrundSeitenauslass;
using FluvioInterface::GrundSeitenauslass;

constexpr double kTwoG = 2.0 * 32.2;
constexpr double kInvert = 10.0;
constexpr double kCd = 0.6;

// A closed rectangular opening 1 ft high and 2 ft wide whose lower edge lies 1 ft above both manhole
// inverts: crest 11, mid-height 11.5, crown 12.
class OrificeTest : public ElementFixture {
protected:
    OrificeTest() {
        UseModel(RouteModelType::DynamicWaveRouting);
        engine.routeStep = 60.0;
        up = &AddJunction(L"J1", kInvert, 20.0);
        down = &AddJunction(L"J2", kInvert, 20.0);
    }

    static GrundSeitenauslass Record(EGrundSeitenauslass type) {
        GrundSeitenauslass r;
        r.Name = L"O1";
        r.SchachtOben = L"J1";
        r.SchachtUnten = L"J2";
        r.Typ = type;
        r.HoeheUnterkante = 11.0;
        r.Auslassbeiwert = kCd;
        r.Profiltyp = FluvioInterface::EProfiltyp::Rechteck;
        r.Geometrie1 = 1.0;
        r.Geometrie2 = 2.0;
        return r;
    }

    Orifice& Add(const GrundSeitenauslass& r) {
        auto* orifice = new Orifice(engine);
        orifice->Init(FluvioInterface::GrundSeitenauslassRecord(r));
        orifice->Validate();
        return *orifice;
    }

    // Flow at upstream and downstream water levels h1, h2.
    double FlowAt(Orifice& o, double h1, double h2) {
        up->newDepth = h1 - kInvert;
        down->newDepth = h2 - kInvert;
        return o.GetInflow();
    }

    Junction* up = nullptr;
    Junction* down = nullptr;
};

struct LevelCase {
    const char* label;
    double h1;
    double h2;
    double q;
    FlowClass flowClass;
};

TEST_F(OrificeTest, SideOutletRunsFullAsAnOrifice) {
    Orifice& o = Add(Record(EGrundSeitenauslass::Seitenauslass));
    const double a = 2.0;
    const LevelCase cases[] = {
        // the free jet falls from the mid-height of the opening
        {"free", 13.0, 10.5, kCd * a * std::sqrt(kTwoG * 1.5), FlowClass::DownstreamCritical},
        // a tailwater above the mid-height takes over as the lower level
        {"drowned", 13.0, 12.2, kCd * a * std::sqrt(kTwoG * 0.8), FlowClass::Subcritical},
        // a tailwater between crest and mid-height leaves the head at the mid-height
        {"low tailwater", 12.5, 11.2, kCd * a * std::sqrt(kTwoG * 1.0), FlowClass::Subcritical},
        // flow against the link direction
        {"reverse", 10.5, 13.0, -kCd * a * std::sqrt(kTwoG * 1.5), FlowClass::UpstreamCritical},
    };
    for (const LevelCase& c : cases) {
        const double q = FlowAt(o, c.h1, c.h2);
        EXPECT_NEAR(q, c.q, 1e-9) << c.label;
        EXPECT_EQ(o.flowClass, c.flowClass) << c.label;
        const double head = std::pow(q / (kCd * a), 2) / kTwoG;
        EXPECT_NEAR(o.dqdh, std::fabs(q) / (2.0 * head), 1e-9) << c.label;
        EXPECT_DOUBLE_EQ(o.newDepth, 1.0) << c.label;
        EXPECT_GT(o.gateSurfArea, 0.0) << c.label;
    }
}

TEST_F(OrificeTest, SideOutletBelowItsUpperEdgeFlowsAsAWeirAndJoinsTheOrificeLawAtTheCrown) {
    Orifice& o = Add(Record(EGrundSeitenauslass::Seitenauslass));
    const double below = FlowAt(o, 12.0 - 1e-7, 10.0);
    EXPECT_EQ(o.flowClass, FlowClass::DownstreamCritical);
    const double above = FlowAt(o, 12.0 + 1e-7, 10.0);
    EXPECT_NEAR(below, above, 1e-5 * above) << "no jump where the opening fills";

    // Half filled: the weir law q = cWeir f^1.5 with the filled opening's flow as cWeir.
    const double full = kCd * 2.0 * std::sqrt(kTwoG * 0.5);
    const double half = FlowAt(o, 11.5, 10.0);
    EXPECT_NEAR(half, full * std::pow(0.5, 1.5), 1e-9);
    EXPECT_DOUBLE_EQ(o.newDepth, 0.5);
    EXPECT_NEAR(o.dqdh, 1.5 * half / 0.5, 1e-9);

    // A tailwater above the crest drowns the weir flow: (1 - r^1.5)^0.385 with r = 0.25 / 0.5.
    const double drowned = FlowAt(o, 11.5, 11.25);
    EXPECT_NEAR(drowned, half * std::pow(1.0 - std::pow(0.5, 1.5), 0.385), 1e-9);
    EXPECT_EQ(o.flowClass, FlowClass::Subcritical);

    // Water at or below the crest passes nothing.
    EXPECT_EQ(FlowAt(o, 11.0, 10.0), 0.0);
    EXPECT_EQ(o.flowClass, FlowClass::Dry);
    EXPECT_EQ(o.dqdh, 0.0);
}

TEST_F(OrificeTest, BottomOutletTakesTheLevelDifferenceWhenTheTailwaterCoversItsEdge) {
    Orifice& o = Add(Record(EGrundSeitenauslass::Grundauslass));
    const double a = 2.0;
    ASSERT_GT(o.hCrit, 0.0);
    ASSERT_LT(o.hCrit, 1.0);
    EXPECT_NEAR(FlowAt(o, 13.0, 10.5), kCd * a * std::sqrt(kTwoG * 2.0), 1e-9) << "head over the edge";
    EXPECT_NEAR(FlowAt(o, 13.0, 12.0), kCd * a * std::sqrt(kTwoG * 1.0), 1e-9) << "level difference";
    EXPECT_DOUBLE_EQ(o.newDepth, 1.0);
    EXPECT_DOUBLE_EQ(o.gateSurfArea, a) << "the opening's own area";
    // Below hCrit it draws as a weir over its rim, joining the orifice law at hCrit.
    const double atCrit = kCd * a * std::sqrt(kTwoG * o.hCrit);
    EXPECT_NEAR(FlowAt(o, 11.0 + o.hCrit - 1e-7, 10.0), atCrit, 1e-5 * atCrit);
    EXPECT_NEAR(FlowAt(o, 11.0 + 0.5 * o.hCrit, 10.0), atCrit * std::pow(0.5, 1.5), 1e-9);
    // A bottom outlet leaves its manholes as deep as they are.
    EXPECT_DOUBLE_EQ(up->fullDepth, 10.0);
}

TEST_F(OrificeTest, FlapGateStopsReverseFlowAndTakesAHeadLossForward) {
    GrundSeitenauslass r = Record(EGrundSeitenauslass::Seitenauslass);
    Orifice& open = Add(r);
    const double free = FlowAt(open, 13.0, 10.5);
    r.Name = L"O2";
    r.Rueckschlagklappe = true;
    Orifice& flap = Add(r);
    EXPECT_EQ(FlowAt(flap, 10.5, 13.0), 0.0);
    EXPECT_EQ(flap.flowClass, FlowClass::Dry);
    const double forward = FlowAt(flap, 13.0, 10.5);
    // The loss (4/g) v^2 e^(-1.15 v / sqrt(head)) at the free flow's velocity lowers the head.
    const double v = free / 2.0;
    const double loss = 4.0 / 32.2 * v * v * std::exp(-1.15 * v / std::sqrt(1.5));
    EXPECT_NEAR(forward, kCd * 2.0 * std::sqrt(kTwoG * (1.5 - loss)), 1e-9);
    EXPECT_LT(forward, free);
}

TEST_F(OrificeTest, OpeningTimeSpreadsASettingChangeOverItsSteps) {
    GrundSeitenauslass r = Record(EGrundSeitenauslass::Seitenauslass);
    r.Oeffnungszeit = 600.0;
    Orifice& o = Add(r);
    o.InitState();
    o.targetSetting = 0.0;
    o.SetSetting(60.0);
    EXPECT_DOUBLE_EQ(o.setting, 0.9);
    for (int step = 2; step <= 5; ++step)
        o.SetSetting(60.0);
    EXPECT_NEAR(o.setting, 0.5, 1e-12);
    // Half open: the crown is at 11.5 and the area 1 ft2.
    EXPECT_NEAR(FlowAt(o, 13.0, 10.0), kCd * 1.0 * std::sqrt(kTwoG * 1.75), 1e-9);
    for (int step = 6; step <= 9; ++step)
        o.SetSetting(60.0);
    EXPECT_GT(o.setting, 0.0);
    o.SetSetting(60.0);
    EXPECT_EQ(o.setting, 0.0) << "the last step comes within its length plus 0.001 and closes";
    EXPECT_EQ(FlowAt(o, 13.0, 10.0), 0.0);

    // Without an opening time the setting jumps.
    r.Name = L"O2";
    r.Oeffnungszeit.reset();
    Orifice& quick = Add(r);
    quick.targetSetting = 0.25;
    quick.SetSetting(60.0);
    EXPECT_EQ(quick.setting, 0.25);
}

TEST_F(OrificeTest, TreeModelsPassWhatReachesTheNodeUnlessClosed) {
    UseModel(RouteModelType::SteadyFlowRouting);
    Orifice& o = Add(Record(EGrundSeitenauslass::Seitenauslass));
    up->inflow = 3.0;
    EXPECT_DOUBLE_EQ(o.GetLinkInflow(60.0), 3.0);
    o.targetSetting = 0.0;
    o.SetSetting(60.0);
    EXPECT_EQ(o.GetLinkInflow(60.0), 0.0);
}

struct BadRecordCase {
    const char* label;
    void (*change)(GrundSeitenauslass&);
    MessageId message;
    ErrorLevel level;
};

TEST_F(OrificeTest, BadRecordsAreReportedAndNeverGiveANumberThatIsNot) {
    const BadRecordCase cases[] = {
        {"zero height", [](GrundSeitenauslass& r) { r.Geometrie1 = 0.0; }, MessageId::ValueNotPositive,
         ErrorLevel::Fatal},
        {"negative coefficient", [](GrundSeitenauslass& r) { r.Auslassbeiwert = -0.6; },
         MessageId::ValueNegative, ErrorLevel::Fatal},
        {"negative opening time", [](GrundSeitenauslass& r) { r.Oeffnungszeit = -10.0; },
         MessageId::ValueNegative, ErrorLevel::Fatal},
        {"edge not a number",
         [](GrundSeitenauslass& r) { r.HoeheUnterkante = std::numeric_limits<double>::quiet_NaN(); },
         MessageId::ValueNotFinite, ErrorLevel::Fatal},
        {"rectangle without width", [](GrundSeitenauslass& r) { r.Geometrie2.reset(); },
         MessageId::FullAreaNotPositive, ErrorLevel::Fatal},
        {"edge above the lid", [](GrundSeitenauslass& r) { r.HoeheUnterkante = 21.0; },
         MessageId::OpeningAboveNode, ErrorLevel::Fehler},
    };
    int n = 0;
    for (const BadRecordCase& c : cases) {
        GrundSeitenauslass r = Record(EGrundSeitenauslass::Seitenauslass);
        r.Name = L"B" + std::to_wstring(++n);
        c.change(r);
        engine.lastNumber = 0;
        Orifice& o = Add(r);
        EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(c.message)) << c.label;
        EXPECT_EQ(engine.lastLevel, c.level) << c.label;
        for (const double h1 : {10.5, 11.5, 30.0}) {
            const double q = FlowAt(o, h1, 10.2);
            EXPECT_TRUE(std::isfinite(q) && std::isfinite(o.dqdh) && std::isfinite(o.gateSurfArea))
                << c.label;
        }
    }
}

// A manhole draining through a circular side outlet into a free outfall under the dynamic wave: at a
// constant inflow the manhole rises until the opening passes it, at the level the orifice law gives.
TEST(OrificeRun, ManholeSettlesAtTheLevelOfTheOrificeLaw) {
    FluvioTest::NetworkFixture net;
    auto manhole = net.AddManhole(L"S1", 100.0, 5.0);
    net.AddOutfall(L"A1", 99.0);
    GrundSeitenauslass r;
    r.Name = L"O1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"A1";
    r.HoeheUnterkante = 100.5;
    r.Auslassbeiwert = kCd;
    r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
    r.Geometrie1 = 0.3;
    auto orifice = net.sim.Add(FluvioInterface::GrundSeitenauslassRecord(r));
    const double inflow = 0.1;
    net.AddInflow(manhole, FluvioTest::Hydrograph::Block(0.0, 8000.0, inflow));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 7200.0, 5.0);
    net.Run();

    ASSERT_EQ(net.sim.Error()->Number(), 0);
    EXPECT_NEAR(orifice->Durchfluss(), inflow, 1e-4);
    const double g = 32.2 * 0.3048;
    const double area = M_PI * 0.15 * 0.15;
    const double head = std::pow(inflow / (kCd * area), 2) / (2.0 * g);
    EXPECT_NEAR(manhole->Wasserstand(), 100.5 + 0.15 + head, 0.005);
    EXPECT_EQ(orifice->FlowClass(), static_cast<int32_t>(FlowClass::DownstreamCritical));
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 0.5);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
