#include "ElementFixture.h"

#include "network/Weir.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/IWehr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::EWehr;
using FluvioInterface::Wehr;

// Weir coefficients C = mu * 2/3 * sqrt(2 * 32.2) for mu 0.6 and 0.5, worked out by hand [ft^0.5/s].
constexpr double C06 = 3.209984423638221;

// A weir from J1 (invert 0) to J2 (invert -5) with its crest 1 ft above J1's invert.
Wehr Standard(EWehr type, double height, double width) {
    Wehr w;
    w.Name = L"W1";
    w.SchachtOben = L"J1";
    w.SchachtUnten = L"J2";
    w.Schwellenhoehe = 1.0;
    w.Ueberfallbeiwert = 0.6;
    w.Typ = type;
    w.Geometrie1 = height;
    w.Geometrie2 = width;
    return w;
}

Wehr Rectangle(double endCon = 0.0) {
    Wehr w = Standard(EWehr::Querwehr, 1.0, 4.0);
    w.EndCon = endCon;
    return w;
}

// A V-notch 2 ft high and 2 ft wide at the top: side slope 0.5, tan of the half angle 0.5.
Wehr VNotch() {
    return Standard(EWehr::Dreieckwehr, 2.0, 2.0);
}

// A trapezoid 2 ft high, 3 ft at the bottom, both sides 1:1, mu 0.5 on the sloped ends.
Wehr Trapezoid() {
    Wehr w = Standard(EWehr::Trapezwehr, 2.0, 3.0);
    w.Geometrie3 = 1.0;
    w.Geometrie4 = 1.0;
    w.SeitenUeberfallbeiwert = 0.5;
    return w;
}

class WeirTest : public ElementFixture {
protected:
    WeirTest() {
        up = &AddJunction(L"J1", 0.0, 10.0);
        down = &AddJunction(L"J2", -5.0, 10.0);
        engine.routeStep = 5.0;
        UseModel(RouteModelType::DynamicWaveRouting);
    }

    // Each weir of a test gets a name of its own.
    Weir& AddWeir(Wehr record) {
        record.Name += std::to_wstring(++weirs);
        auto* weir = new Weir(engine);
        weir->Init(FluvioInterface::WehrRecord(record));
        return *weir;
    }

    // Validates and starts the weir as a run does, with the plate at its initial setting.
    Weir& Ready(const Wehr& record) {
        Weir& weir = AddWeir(record);
        weir.Validate();
        weir.InitState();
        weir.SetSetting(engine.routeStep);
        return weir;
    }

    // Flow with the upstream and downstream levels at the given elevations [ft].
    double FlowAt(Weir& weir, double upLevel, double downLevel = -5.0) {
        up->newDepth = upLevel - up->invertElev;
        down->newDepth = downLevel - down->invertElev;
        return weir.GetInflow();
    }

    Junction* up = nullptr;
    Junction* down = nullptr;
    int weirs = 0;
};

struct FreeFlowCase {
    const char* label;
    Wehr record;
    double head; // over the crest [ft]
    double flow; // textbook law worked out by hand [ft3/s]
};

std::ostream& operator<<(std::ostream& os, const FreeFlowCase& c) {
    return os << c.label;
}

class WeirFreeFlow : public WeirTest, public ::testing::WithParamInterface<FreeFlowCase> {};

// C L h^1.5 with L shortened by 0.1 h per end contraction, C tan(theta/2) h^2.5, and the trapezoid as the
// rectangle over its bottom plus the V-notch of its sloped ends.
INSTANTIATE_TEST_SUITE_P(
    Types, WeirFreeFlow,
    ::testing::Values(
        FreeFlowCase{"rectangle_two_contractions_h025", Rectangle(2.0), 0.25, 1.5849298091713717},
        FreeFlowCase{"rectangle_two_contractions_h05", Rectangle(2.0), 0.5, 4.426113419242665},
        FreeFlowCase{"rectangle_two_contractions_h075", Rectangle(2.0), 0.75, 8.027042263499053},
        FreeFlowCase{"side_flow_like_transverse", Standard(EWehr::Streichwehr, 1.0, 4.0), 0.5,
                     C06 * 4.0 * 0.3535533905932738},
        FreeFlowCase{"vnotch_h025", VNotch(), 0.25, 0.0501560066193472},
        FreeFlowCase{"vnotch_h05", VNotch(), 0.5, 0.2837252191822222},
        FreeFlowCase{"vnotch_h1", VNotch(), 1.0, 1.6049922118191104},
        FreeFlowCase{"trapezoid_h025", Trapezoid(), 0.25, 1.2873375032299115},
        FreeFlowCase{"trapezoid_h05", Trapezoid(), 0.5, 3.8775779954903693},
        FreeFlowCase{"trapezoid_h1", Trapezoid(), 1.0, 12.304940290613178}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_P(WeirFreeFlow, FollowsTheTextbookLaw) {
    const FreeFlowCase& c = GetParam();
    Weir& weir = Ready(c.record);
    EXPECT_NEAR(FlowAt(weir, 1.0 + c.head), c.flow, 1e-9 * c.flow);
    EXPECT_EQ(weir.flowClass, FlowClass::DownstreamCritical);
    EXPECT_NEAR(weir.newDepth, c.head, 1e-12);
    EXPECT_GT(weir.dqdh, 0.0);
}

TEST_F(WeirTest, SiUnitsTakeTheCoefficientWithGravityInMetres) {
    engine.SetUnitSI();
    up = &AddJunction(L"S1", 0.0, 3.0);
    down = &AddJunction(L"S2", -2.0, 3.0);
    Wehr w = Standard(EWehr::Querwehr, 0.5, 1.2);
    w.SchachtOben = L"S1";
    w.SchachtUnten = L"S2";
    w.Schwellenhoehe = 0.4;
    Weir& weir = Ready(w);
    // 0.6 * 2/3 * sqrt(2 * 9.81456) * 1.2 * 0.3^1.5 = 0.34944 m3/s, in ft3/s
    const double ft = 1.0 / 0.3048;
    EXPECT_NEAR(FlowAt(weir, 0.7 * ft, -2.0 * ft), 12.340383217652533, 1e-8);
}

TEST_F(WeirTest, DqDhIsTheSlopeOfTheFlowLaw) {
    for (const Wehr& record : {Rectangle(), VNotch(), Trapezoid()}) {
        Weir& weir = Ready(record);
        const double delta = 1e-5;
        const double slope = (FlowAt(weir, 1.5 + delta) - FlowAt(weir, 1.5 - delta)) / (2.0 * delta);
        (void)FlowAt(weir, 1.5);
        EXPECT_NEAR(weir.dqdh, slope, 1e-5 * slope) << static_cast<int>(record.Typ);
    }
}

TEST_F(WeirTest, HeadAtTheThresholdPassesNothing) {
    Wehr w = Rectangle();
    w.Schwellenhoehe = 0.0; // at J1's invert, so that the head is exactly the depth
    Weir& weir = Ready(w);
    EXPECT_EQ(FlowAt(weir, 0.0001), 0.0);
    EXPECT_EQ(weir.flowClass, FlowClass::Dry);
    EXPECT_GT(FlowAt(weir, 0.0002), 0.0);
}

TEST_F(WeirTest, TailwaterAboveTheCrestDrownsTheNappe) {
    // Head 1 ft, tailwater 0.5 ft over the crest: free flow times (1 - 0.5^e)^0.385.
    Weir& rectangle = Ready(Standard(EWehr::Querwehr, 2.0, 4.0));
    EXPECT_NEAR(FlowAt(rectangle, 2.0, 1.5), 10.854704153166288, 1e-9);
    EXPECT_EQ(rectangle.flowClass, FlowClass::Subcritical);
    Weir& vNotch = Ready(VNotch());
    EXPECT_NEAR(FlowAt(vNotch, 2.0, 1.5), 1.4891801102151745, 1e-9);
    // Level with each other, nothing flows.
    EXPECT_EQ(FlowAt(rectangle, 1.5, 1.5), 0.0);
}

TEST_F(WeirTest, FlowFromTheDownstreamSideRunsBackward) {
    Weir& weir = Ready(Rectangle());
    // J1 empty, J2 0.5 ft over the crest: the free law against the link direction.
    EXPECT_NEAR(FlowAt(weir, 0.0, 1.5), -C06 * 4.0 * std::pow(0.5, 1.5), 1e-9);
    EXPECT_EQ(weir.flowClass, FlowClass::UpstreamCritical);
}

TEST_F(WeirTest, FullOpeningFollowsTheOrificeLaw) {
    Weir& weir = Ready(Rectangle());
    // cSurcharge = C L yFull^1.5 / sqrt(yFull / 2) = 18.1584; free outflow: head over the opening's centre.
    EXPECT_NEAR(weir.cSurcharge, 18.158414027662218, 1e-9);
    EXPECT_NEAR(FlowAt(weir, 3.0), 22.239424452984387, 1e-9);
    EXPECT_EQ(weir.newDepth, 1.0);
    // Tailwater above the centre: head over the tailwater.
    EXPECT_NEAR(FlowAt(weir, 3.0, 2.8), 8.120689625887692, 1e-9);
    // The two laws meet at the crown.
    EXPECT_NEAR(FlowAt(weir, 2.0 - 1e-9), FlowAt(weir, 2.0 + 1e-9), 1e-6);
}

TEST_F(WeirTest, FlapGateStopsReverseFlowAndCostsAVelocityHead) {
    Wehr w = Rectangle();
    w.Rueckschlagklappe = true;
    Weir& weir = Ready(w);
    EXPECT_EQ(FlowAt(weir, 0.0, 1.5), 0.0);
    EXPECT_EQ(weir.flowClass, FlowClass::Dry);
    // Head 0.5 ft: v = 2.2698 ft/s over the 2 ft2 nappe loses 0.01596 ft of head.
    EXPECT_NEAR(FlowAt(weir, 1.5), 4.324012411958316, 1e-9);
}

TEST_F(WeirTest, PlateRaisesTheEffectiveCrest) {
    Weir& rectangle = Ready(Rectangle());
    rectangle.targetSetting = 0.5;
    rectangle.SetSetting(5.0);
    // Level 1 ft over the crest is 0.5 ft over the half-raised plate.
    EXPECT_NEAR(FlowAt(rectangle, 2.0), C06 * 4.0 * std::pow(0.5, 1.5), 1e-9);
    // cSurcharge of the remaining 0.5 ft opening.
    EXPECT_NEAR(rectangle.cSurcharge, C06 * 4.0 * std::pow(0.5, 1.5) / std::sqrt(0.25), 1e-9);
    rectangle.targetSetting = 0.0;
    rectangle.SetSetting(5.0);
    EXPECT_EQ(rectangle.cSurcharge, 0.0);
    EXPECT_EQ(FlowAt(rectangle, 5.0), 0.0);
    // A V-notch raised half way is a trapezoid 1 ft wide at the plate: 0.5 ft of head passes
    // C * 1 * 0.5^1.5 + C * 0.5 * 0.5^2.5.
    Weir& vNotch = Ready(VNotch());
    vNotch.targetSetting = 0.5;
    vNotch.SetSetting(5.0);
    EXPECT_NEAR(FlowAt(vNotch, 2.5), 1.418626095911111, 1e-9);
}

TEST_F(WeirTest, InitialPlateLevelGivesTheInitialSetting) {
    struct Case {
        double top;
        double setting;
    };
    for (const Case c : {Case{0.5, 1.0}, Case{1.0, 1.0}, Case{1.5, 0.5}, Case{2.0, 0.0}, Case{9.0, 0.0}}) {
        Wehr w = Rectangle();
        w.Anfangsstellung = c.top;
        Weir& weir = Ready(w);
        EXPECT_DOUBLE_EQ(weir.setting, c.setting) << c.top;
    }
}

TEST_F(WeirTest, TreeModelsNeverSubmergeTheWeir) {
    UseModel(RouteModelType::SteadyFlowRouting);
    Weir& weir = Ready(Rectangle());
    // The downstream level is taken as J1's invert: the drowned case of the dynamic wave flows freely.
    EXPECT_NEAR(FlowAt(weir, 2.0, 1.5), C06 * 4.0, 1e-9);
    // Below a junction the weir passes on the water that reached the junction.
    up->inflow = 0.7;
    EXPECT_DOUBLE_EQ(weir.GetLinkInflow(5.0), 0.7);
}

TEST_F(WeirTest, SpillsAreCountedAsEvents) {
    Weir& weir = Ready(Rectangle());
    weir.InitStats();
    for (const double q : {0.0, 2.0, 3.0, 0.0, 0.0005, 1.0, 0.0}) {
        weir.oldFlow = weir.newFlow;
        weir.newFlow = q;
        weir.UpdateStats(10.0, DateTime());
    }
    EXPECT_EQ(weir.weirStats.overflowEvents, 2);
    EXPECT_DOUBLE_EQ(weir.weirStats.overflowVolume, 60.0);
    EXPECT_DOUBLE_EQ(weir.weirStats.overflowDuration, 30.0);
}

struct BadRecordCase {
    const char* label;
    void (*spoil)(Wehr&);
    MessageId id;
    ErrorLevel level;
};

std::ostream& operator<<(std::ostream& os, const BadRecordCase& c) {
    return os << c.label;
}

class WeirBadRecord : public WeirTest, public ::testing::WithParamInterface<BadRecordCase> {};

INSTANTIATE_TEST_SUITE_P(
    Records, WeirBadRecord,
    ::testing::Values(BadRecordCase{"zero_crest_length", [](Wehr& w) { w.Geometrie2 = 0.0; },
                                    MessageId::ValueNotPositive, ErrorLevel::Fatal},
                      BadRecordCase{"missing_crest_length", [](Wehr& w) { w.Geometrie2.reset(); },
                                    MessageId::GeometryMissing, ErrorLevel::Fatal},
                      BadRecordCase{"zero_opening", [](Wehr& w) { w.Geometrie1 = 0.0; },
                                    MessageId::ValueNotPositive, ErrorLevel::Fatal},
                      BadRecordCase{"negative_coefficient", [](Wehr& w) { w.Ueberfallbeiwert = -0.6; },
                                    MessageId::ValueNotPositive, ErrorLevel::Fatal},
                      BadRecordCase{"negative_side_coefficient",
                                    [](Wehr& w) { w.SeitenUeberfallbeiwert = -0.1; },
                                    MessageId::ValueNegative, ErrorLevel::Fatal},
                      BadRecordCase{"three_end_contractions", [](Wehr& w) { w.EndCon = 3.0; },
                                    MessageId::ValueTooLarge, ErrorLevel::Fatal},
                      BadRecordCase{"trapezoid_without_slopes",
                                    [](Wehr& w) {
                                        w.Typ = EWehr::Trapezwehr;
                                        w.Geometrie3 = 1.0;
                                    },
                                    MessageId::GeometryMissing, ErrorLevel::Fatal},
                      BadRecordCase{"unknown_type", [](Wehr& w) { w.Typ = static_cast<EWehr>(7); },
                                    MessageId::ValueUnknown, ErrorLevel::Fatal},
                      BadRecordCase{"crest_not_a_number", [](Wehr& w) { w.Schwellenhoehe = std::nan(""); },
                                    MessageId::ValueNotFinite, ErrorLevel::Fatal},
                      BadRecordCase{"crest_above_the_lid", [](Wehr& w) { w.Schwellenhoehe = 10.5; },
                                    MessageId::WeirCrestAboveLid, ErrorLevel::Fehler},
                      BadRecordCase{"opening_above_the_lid", [](Wehr& w) { w.Geometrie1 = 9.5; },
                                    MessageId::WeirOpeningAboveLid, ErrorLevel::Fehler}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_P(WeirBadRecord, IsReportedAndNeverYieldsNaN) {
    const BadRecordCase& c = GetParam();
    Wehr w = Rectangle();
    c.spoil(w);
    Weir& weir = Ready(w);
    EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(c.id));
    EXPECT_EQ(engine.lastLevel, c.level);
    EXPECT_GE(Count(c.level), 1);
    for (const double level : {0.5, 1.5, 12.0}) {
        const double q = FlowAt(weir, level);
        EXPECT_TRUE(std::isfinite(q) && std::isfinite(weir.dqdh) && std::isfinite(weir.cSurcharge)) << level;
    }
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
