#include "quality/QualityFixture.h"

#include "network/MessageId.h"

#include <FluvioInterface/EAbwasserbehandlung.h>

#include <ostream>

namespace Orvo::Fluvio::Simulation::Testing {

namespace {

using FluvioInterface::EAbwasserbehandlung;

struct TreatCase {
    const char* name;
    EAbwasserbehandlung type;
    const wchar_t* text;
    double stored;   ///< concentration of the stored water at the start of the step
    double inflow;   ///< concentration of the inflow
    double expected; ///< concentration after the treatment
};

void PrintTo(const TreatCase& c, std::ostream* os) {
    *os << c.name;
}

// The node stores 100 ft3 and receives 1 ft3/s for 100 s, so the mixed concentration is the mean of the
// stored and the inflow concentration.
const TreatCase kTreatCases[] = {
    // removal 0.3 of an inflow at 20 gives 14, capped by the mixed 15
    {"RemovalCappedByMixed", EAbwasserbehandlung::Entfernung, L"0.3", 10.0, 20.0, 14.0},
    {"RemovalOfInflow", EAbwasserbehandlung::Entfernung, L"0.3", 10.0, 5.0, 3.5},
    {"RemovalAboveOneRemovesAll", EAbwasserbehandlung::Entfernung, L"1.5", 10.0, 10.0, 0.0},
    {"NegativeRemovesNothing", EAbwasserbehandlung::Entfernung, L"0-0.2", 10.0, 10.0, 10.0},
    {"UnknownNameCountsAsZero", EAbwasserbehandlung::Entfernung, L"foo+0.5", 8.0, 8.0, 4.0},
    {"ConcentrationCaps", EAbwasserbehandlung::Konzentration, L"4", 10.0, 10.0, 4.0},
    {"ConcentrationAboveMixedLeavesIt", EAbwasserbehandlung::Konzentration, L"4", 3.0, 3.0, 3.0},
    {"ZeroMixedStaysZero", EAbwasserbehandlung::Konzentration, L"4", 0.0, 0.0, 0.0},
    // the treated pollutant names its own mixed concentration: keep half of it
    {"ConcentrationOfItself", EAbwasserbehandlung::Konzentration, L"csb/2", 10.0, 30.0, 10.0},
    // a removal names the inflow concentration: remove 20/100 of it
    {"RemovalOfItself", EAbwasserbehandlung::Entfernung, L"CSB/100", 20.0, 20.0, 16.0},
    {"HrtAtAJunctionIsZero", EAbwasserbehandlung::Entfernung, L"Hrt+DT/1000", 10.0, 10.0, 9.0},
};

class TreatmentCase : public QualityFixture, public testing::WithParamInterface<TreatCase> {};

TEST_P(TreatmentCase, SetsTheHandWorkedConcentrationAndBooksTheRemovedMass) {
    const TreatCase& c = GetParam();
    Pollutant& csb = AddPollutant(L"CSB", 86.4); // decays, but not at a treated node
    Junction& node = AddJunction(L"KA");
    AddTreatment(L"KA", L"CSB", c.type, c.text);
    ASSERT_TRUE(node.hasTreatment);
    Open();
    Hold(node, 100.0, 1.0);
    node.newQual[0] = c.stored;
    Step(node, {c.inflow}, 100.0);
    EXPECT_NEAR(node.newQual[0], c.expected, 1e-12);
    // what came in and was stored, less what stays after the step, was removed
    const double removed = (c.stored * 100.0 + c.inflow * 100.0 - 200.0 * c.expected) / 100.0;
    EXPECT_NEAR(csb.stepLostOut, std::max(removed, 0.0), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, TreatmentCase, testing::ValuesIn(kTreatCases),
                         [](const testing::TestParamInfo<TreatCase>& c) { return c.param.name; });

} // namespace

TEST_F(QualityFixture, FortyPercentRemovalTakesFortyPercentOfTheMassReachingTheNode) {
    Pollutant& p = AddPollutant(L"P");
    Junction& node = AddJunction(L"KA");
    AddTreatment(L"KA", L"P", EAbwasserbehandlung::Entfernung, L"0.4");
    Open();
    Hold(node, 0.0, 2.5);
    for (int n = 0; n < 3; ++n) {
        Step(node, {12.0}, 30.0);
        EXPECT_DOUBLE_EQ(node.newQual[0], 0.6 * 12.0);
        EXPECT_DOUBLE_EQ(p.stepLostOut, 0.4 * 12.0 * 2.5);
    }
}

TEST_F(QualityFixture, TreatedNodeGetsNoDecayOfAnyPollutantAndADryOneNoTreatment) {
    Pollutant& treated = AddPollutant(L"A", 864.0);
    Pollutant& other = AddPollutant(L"B", 864.0);
    Junction& node = AddJunction(L"KA");
    AddTreatment(L"KA", L"A", EAbwasserbehandlung::Entfernung, L"0.5");
    Open();
    Hold(node, 100.0, 0.0);
    node.newQual[0] = 10.0;
    node.newQual[1] = 10.0;
    Step(node, {0.0, 0.0}, 10.0);
    EXPECT_EQ(node.newQual[1], 10.0);
    EXPECT_EQ(other.stepLostOut, 0.0);
    // without inflow the removal type keeps the mixed concentration
    EXPECT_EQ(node.newQual[0], 10.0);
    node.newDepth = 0.00005;
    Step(node, {0.0, 0.0}, 10.0);
    EXPECT_EQ(node.newQual[0], 10.0);
    EXPECT_EQ(treated.stepLostOut, 0.0);
}

TEST_F(QualityFixture, ASecondTreatmentOfTheSameNodeAndPollutantTakesOverTheSlot) {
    AddPollutant(L"P");
    Junction& node = AddJunction(L"KA");
    Treatment& first = AddTreatment(L"KA", L"P", EAbwasserbehandlung::Konzentration, L"1");
    Treatment& second = AddTreatment(L"KA", L"P", EAbwasserbehandlung::Konzentration, L"2");
    Open();
    EXPECT_EQ(node.treatments[0], &second);
    EXPECT_NE(&first, &second);
    Hold(node, 0.0, 1.0);
    Step(node, {10.0}, 10.0);
    EXPECT_DOUBLE_EQ(node.newQual[0], 2.0);
}

TEST_F(QualityFixture, FlowDepthAndAreaReachTheExpressionInHostUnits) {
    engine.SetUnitSI();
    AddPollutant(L"P");
    Junction& node = AddJunction(L"KA");
    // the concentration leaving is FLOW [m3/s] + DEPTH [m] + AREA [m2]
    AddTreatment(L"KA", L"P", EAbwasserbehandlung::Konzentration, L"flow+depth+area");
    Open();
    Hold(node, 0.0, 1.0 / (0.3048 * 0.3048 * 0.3048)); // 1 m3/s
    node.oldDepth = 0.0;
    node.newDepth = 2.0 / 0.3048; // mean depth 1 m
    const double area = node.GetSurfArea(0.0) * 0.5 + node.GetSurfArea(node.newDepth) * 0.5;
    Step(node, {100.0}, 10.0);
    EXPECT_NEAR(node.newQual[0], 1.0 + 1.0 + area * 0.3048 * 0.3048, 1e-6);
}

TEST_F(QualityFixture, ATreatmentThatCannotBeAppliedIsRefusedWithAMessage) {
    AddPollutant(L"P");
    Junction& node = AddJunction(L"KA");
    struct Bad {
        const wchar_t* node;
        const wchar_t* pollutant;
        const wchar_t* text;
        MessageId id;
    };
    for (const Bad& bad : {Bad{L"XY", L"P", L"0.5", MessageId::TreatmentNodeNotFound},
                           Bad{L"KA", L"Q", L"0.5", MessageId::TreatmentPollutantNotFound},
                           Bad{L"KA", L"P", L"0.5*(", MessageId::TreatmentExpressionInvalid},
                           Bad{L"KA", L"P", L"", MessageId::TreatmentExpressionInvalid}}) {
        const int32_t fatalBefore = engine.levelCounts[0];
        AddTreatment(bad.node, bad.pollutant, EAbwasserbehandlung::Entfernung, bad.text);
        EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(bad.id));
        EXPECT_EQ(engine.levelCounts[0], fatalBefore + 1);
    }
    EXPECT_FALSE(node.hasTreatment);
}

} // namespace Orvo::Fluvio::Simulation::Testing
