// Rules during a run: when a rule fires, what its ELSE part does, which of two rules acting on one element
// wins, how clock conditions pick their step, and how curve and PID actions follow the network.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IQReglerDTO.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/IWehr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

constexpr double STEP = 10.0;

/// S1 (invert 100 m) drains through pipe R1 into S2 (99.75 m) and through flow regulator Q1 (DN 1000,
/// setpoint 0.5 m3/s) into outfall A1 (99.5 m).
class RuleRun : public NetworkFixture {
public:
    RuleRun() {
        s1 = AddManhole(L"S1", 100.0, 3.0);
        (void)AddManhole(L"S2", 99.75, 3.0);
        (void)AddOutfall(L"A1", 99.5);
        r1 = AddCircularPipe(L"R1", L"S1", L"S2", 1.0, 50.0, 100.0, 99.75);
        FluvioInterface::QRegler q;
        q.Name = L"Q1";
        q.SchachtOben = L"S2";
        q.SchachtUnten = L"A1";
        q.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
        q.Geometrie1 = 1.0;
        q.Laenge = 50.0;
        q.Rauigkeitsbeiwert = 0.013;
        q.SohlhoeheOben = 99.75;
        q.SohlhoeheUnten = 99.5;
        q.Sollwert = 0.5;
        q1 = sim.Add(FluvioInterface::QReglerRecord(q));
    }

    void AddRule(const std::wstring& name, const std::wstring& text, double priority = 0.0) {
        sim.Add(FluvioInterface::RegelRecord({name, text, priority}));
    }

    /// Runs for the given seconds and keeps S1's depth, R1's setting and Q1's setpoint after every step.
    void RunFor(double seconds) {
        Init(FluvioInterface::ERoutingModell::DynamischeWelle, seconds, STEP);
        OnTimeStep([this](FluvioInterface::ITimeStepEventArgs&, double t) {
            times.push_back(t);
            depth.push_back(s1->Wasserstand() - 100.0);
            setting.push_back(r1->Status());
            setpoint.push_back(q1->Status());
            flow.push_back(q1->Durchfluss());
        });
        Run();
    }

    std::shared_ptr<FluvioInterface::ISchachtDTO> s1;
    std::shared_ptr<FluvioInterface::IRohrDTO> r1;
    std::shared_ptr<FluvioInterface::IQReglerDTO> q1;
    std::vector<double> times, depth, setting, setpoint, flow;
};

// The rule reads the depth the last step left, so the step after the first one that ends above the limit
// takes the THEN values, and every step after one that ends at or below it the ELSE values.
TEST(RuleRunTest, FiresInTheStepAfterTheLevelPassesItsLimitAndElseActsOtherwise) {
    RuleRun net;
    net.AddInflow(net.s1, Hydrograph::Triangle(0.0, 600.0, 1200.0, 0.6));
    net.AddRule(L"R", L"IF NODE S1 DEPTH > 0.3 THEN LINK R1 SETTING = 0.25 AND QCONTROL Q1 SETTING = 0.2 "
                      L"ELSE LINK R1 SETTING = 0.75 AND QCONTROL Q1 SETTING = 0.9");
    net.RunFor(2400.0);
    ASSERT_GT(net.times.size(), 10U);
    int fired = 0;
    for (std::size_t k = 1; k < net.times.size(); ++k) {
        const bool above = net.depth[k - 1] > 0.3;
        fired += above ? 1 : 0;
        EXPECT_EQ(net.setting[k], above ? 0.25 : 0.75) << "step ending at " << net.times[k];
        EXPECT_NEAR(net.setpoint[k], above ? 0.2 : 0.9, 1e-12) << "step ending at " << net.times[k];
    }
    // the rise and the fall both happened, so both parts acted
    EXPECT_GT(fired, 0);
    EXPECT_LT(fired, static_cast<int>(net.times.size()) - 1);
    // the regulator held the lowered setpoint while the rule asked for it
    for (std::size_t k = 0; k < net.times.size(); ++k)
        EXPECT_LE(net.flow[k], net.setpoint[k] + 1e-9);
}

// A limit beyond the range of a double is never exceeded and always undercut: the first rule never fires,
// the second fires in every step, and its PID, whose set point is that limit, has no error to act on and
// leaves the pipe's setting as it is.
TEST(RuleRunTest, AnInfiniteLimitIsComparedAsWrittenAndGivesAPidNothingToDo) {
    RuleRun net;
    net.AddInflow(net.s1, Hydrograph::Triangle(0.0, 600.0, 1200.0, 0.6));
    net.AddRule(L"A", L"IF NODE S1 DEPTH > 1e400 THEN QCONTROL Q1 SETTING = 0.2");
    net.AddRule(L"B", L"IF NODE S1 DEPTH < 1e400 THEN LINK R1 SETTING = PID 0.5 20 1.5");
    net.RunFor(1200.0);
    // the run went on to its end: no setting became non-finite
    ASSERT_FALSE(net.times.empty());
    EXPECT_GE(net.times.back(), 1200.0);
    EXPECT_GT(*std::max_element(net.depth.begin(), net.depth.end()), 0.3);
    for (std::size_t k = 0; k < net.times.size(); ++k) {
        EXPECT_NEAR(net.setpoint[k], 0.5, 1e-12) << "step ending at " << net.times[k];
        EXPECT_EQ(net.setting[k], 1.0) << "step ending at " << net.times[k];
    }
}

struct PriorityCase {
    const char* label;
    const wchar_t* first;
    double firstPriority;
    const wchar_t* second;
    double secondPriority;
    double expected;
};

class RulePriority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(RulePriority, DecidesBetweenRulesOnOneElement) {
    const PriorityCase& c = GetParam();
    RuleRun net;
    net.AddRule(L"A", c.first, c.firstPriority);
    net.AddRule(L"B", c.second, c.secondPriority);
    net.RunFor(3 * STEP);
    for (const double s : net.setting)
        EXPECT_EQ(s, c.expected);
}

const wchar_t* const Always3 = L"IF SIMULATION TIME >= 00:00:00 THEN LINK R1 SETTING = 0.3";
const wchar_t* const Always7 = L"IF SIMULATION TIME >= 00:00:00 THEN LINK R1 SETTING = 0.7";
const wchar_t* const Never3 = L"IF SIMULATION TIME < 00:00:00 THEN LINK R1 SETTING = 0.3";
const wchar_t* const Else3 =
    L"IF SIMULATION TIME < 00:00:00 THEN LINK R1 SETTING = 0.9 ELSE LINK R1 SETTING = 0.3";

INSTANTIATE_TEST_SUITE_P(
    Cases, RulePriority,
    ::testing::Values(PriorityCase{"HigherSecondWins", Always3, 1.0, Always7, 2.0, 0.7},
                      PriorityCase{"HigherFirstWins", Always3, 2.0, Always7, 1.0, 0.3},
                      PriorityCase{"EqualFirstWins", Always7, 1.0, Always3, 1.0, 0.7},
                      PriorityCase{"UnfiredWithoutElseGivesWay", Never3, 5.0, Always7, 1.0, 0.7},
                      PriorityCase{"ElsePartCompetesByPriority", Else3, 5.0, Always7, 1.0, 0.3}),
    [](const auto& c) { return std::string(c.param.label); });

struct ClockCase {
    const char* label;
    const wchar_t* condition;
    std::vector<double> firingStepEnds; ///< ends [s] of the steps in which the rule fires
};

class ClockCondition : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCondition, FiresInTheStepsItsSpanPicks) {
    const ClockCase& c = GetParam();
    RuleRun net;
    net.AddRule(L"T", std::wstring(L"IF ") + c.condition +
                          L" THEN LINK R1 SETTING = 0.2 ELSE LINK R1 SETTING = 0.8");
    net.RunFor(8 * STEP);
    std::vector<double> fired;
    for (std::size_t k = 0; k < net.times.size(); ++k) {
        if (net.setting[k] == 0.2)
            fired.push_back(net.times[k]);
    }
    EXPECT_EQ(fired, c.firingStepEnds);
}

// The run starts at midnight, so the time of day and the time since the start agree; 00:00:35 lies in the
// span [30 s, 40 s) of the fourth step. A run of 80 s takes nine steps of 10 s: the loop goes on while the
// clock is below the period plus a millisecond.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockCondition,
    ::testing::Values(
        ClockCase{"ClockEqualsInOneStep", L"SIMULATION CLOCKTIME = 00:00:35", {40.0}},
        ClockCase{"ClockAtAStepStart", L"SIMULATION CLOCKTIME = 00:00:30", {40.0}},
        ClockCase{"ClockDiffersInTheOthers",
                  L"SIMULATION CLOCKTIME <> 00:00:35",
                  {10.0, 20.0, 30.0, 50.0, 60.0, 70.0, 80.0, 90.0}},
        ClockCase{"ClockComparesTheStepStart", L"SIMULATION CLOCKTIME > 00:00:50", {70.0, 80.0, 90.0}},
        ClockCase{"ElapsedTime", L"SIMULATION TIME = 00:01:00", {70.0}},
        ClockCase{"DayAndMonth",
                  L"SIMULATION DAY = 7 AND SIMULATION MONTH = 6",
                  {10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0}},
        ClockCase{
            "OrAfterAFalseAnd", L"SIMULATION DAY = 1 OR SIMULATION TIME >= 00:01:00", {70.0, 80.0, 90.0}}),
    [](const auto& c) { return std::string(c.param.label); });

// A curve action looks up the depth its rule compared last, in the host's unit: S1's depth of the step
// before, through a curve of setting over depth [m].
TEST(RuleRunTest, CurveActionFollowsTheValueComparedLast) {
    RuleRun net;
    net.AddInflow(net.s1, Hydrograph::Triangle(0.0, 600.0, 1200.0, 0.6));
    FluvioInterface::Kurve k;
    k.Name = L"K";
    k.Tabelle = FluvioInterface::Table{{0.0, 0.1}, {1.0, 0.9}};
    net.sim.Add(FluvioInterface::KurveRecord(k));
    net.AddRule(L"C", L"IF NODE S1 DEPTH >= 0 THEN LINK R1 SETTING = CURVE K");
    net.RunFor(1200.0);
    for (std::size_t k1 = 1; k1 < net.times.size(); ++k1) {
        const double d = std::clamp(net.depth[k1 - 1], 0.0, 1.0);
        EXPECT_NEAR(net.setting[k1], 0.1 + 0.8 * d, 1e-9);
    }
}

// A time-series action takes the series' value at the time since the start: a ramp from 0.2 to 0.8 over
// the first minute.
TEST(RuleRunTest, TimeSeriesActionFollowsTheClock) {
    RuleRun net;
    FluvioInterface::Kurve k;
    k.Name = L"Z";
    k.Zeitreihe = FluvioInterface::TimeSeries{{std::chrono::duration<double>(0.0), 0.2},
                                              {std::chrono::duration<double>(60.0), 0.8}};
    net.sim.Add(FluvioInterface::KurveRecord(k));
    net.AddRule(L"Z", L"IF SIMULATION TIME >= 0 THEN LINK R1 SETTING = TIMESERIES Z");
    net.RunFor(9 * STEP);
    for (std::size_t k1 = 0; k1 < net.times.size(); ++k1) {
        const double start = net.times[k1] - STEP; // the rule acts at the start of its step
        EXPECT_NEAR(net.setting[k1], 0.2 + 0.6 * std::min(start, 60.0) / 60.0, 1e-6);
    }
}

} // namespace

// A wet well S1 (invert 100 m) filled at 0.05 m3/s empties through one structure into the outfall A1; a rule
// opens the structure while the well stands above 0.8 m and shuts it otherwise. The structure then passes
// water exactly in the steps after one that ended above the limit, and the well stays near the limit.
struct StructureRuleCase {
    const char* label;
    const wchar_t* rule;
    std::shared_ptr<FluvioInterface::ILinkDTO> (*add)(NetworkFixture&);
};

class StructureRule : public ::testing::TestWithParam<StructureRuleCase> {};

TEST_P(StructureRule, OpensAndShutsTheStructureTheRuleNames) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.0, 3.0);
    (void)net.AddOutfall(L"A1", 99.0);
    const auto structure = GetParam().add(net);
    ASSERT_NE(structure, nullptr);
    net.AddInflow(s1, Hydrograph::Block(0.0, 3600.0, 0.05));
    net.sim.Add(FluvioInterface::RegelRecord({L"R", GetParam().rule, 0.0}));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 3600.0, STEP);
    std::vector<double> depth, flow;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        depth.push_back(s1->Wasserstand() - 100.0);
        flow.push_back(structure->Durchfluss());
    });
    net.Run();
    ASSERT_GT(depth.size(), 100U);

    int open = 0;
    for (std::size_t k = 1; k < depth.size(); ++k) {
        if (depth[k - 1] > 0.8) {
            ++open;
            EXPECT_GT(flow[k], 0.0) << "step " << k;
        } else {
            EXPECT_EQ(flow[k], 0.0) << "step " << k;
        }
    }
    EXPECT_GT(open, 0);
    EXPECT_LT(open, static_cast<int>(depth.size()) - 1);
    EXPECT_LT(*std::max_element(depth.begin(), depth.end()), 1.2);
}

std::shared_ptr<FluvioInterface::ILinkDTO> AddSideOutlet(NetworkFixture& net) {
    FluvioInterface::GrundSeitenauslass o;
    o.Name = L"X1";
    o.SchachtOben = L"S1";
    o.SchachtUnten = L"A1";
    o.HoeheUnterkante = 100.0;
    o.Auslassbeiwert = 0.6;
    o.Geometrie1 = 0.3;
    return net.sim.Add(FluvioInterface::GrundSeitenauslassRecord(o));
}

std::shared_ptr<FluvioInterface::ILinkDTO> AddPump(NetworkFixture& net) {
    FluvioInterface::Pumpe p;
    p.Name = L"X1";
    p.SchachtOben = L"S1";
    p.SchachtUnten = L"A1";
    p.Typ = FluvioInterface::EPumpentyp::WasserstandKontinuierlich;
    p.Tabelle = FluvioInterface::Table{{0.0, 0.1}, {3.0, 0.1}};
    return net.sim.Add(FluvioInterface::PumpeRecord(p));
}

std::shared_ptr<FluvioInterface::ILinkDTO> AddTransverseWeir(NetworkFixture& net) {
    FluvioInterface::Wehr w;
    w.Name = L"X1";
    w.SchachtOben = L"S1";
    w.SchachtUnten = L"A1";
    w.Typ = FluvioInterface::EWehr::Querwehr;
    w.Schwellenhoehe = 100.0;
    w.Ueberfallbeiwert = 0.6;
    w.Geometrie1 = 2.0;
    w.Geometrie2 = 0.5;
    return net.sim.Add(FluvioInterface::WehrRecord(w));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StructureRule,
    ::testing::Values(
        StructureRuleCase{"orifice",
                          L"IF NODE S1 DEPTH > 0.8 THEN ORIFICE X1 SETTING = 1 ELSE ORIFICE X1 SETTING = 0",
                          AddSideOutlet},
        StructureRuleCase{"weir", L"IF NODE S1 DEPTH > 0.8 THEN WEIR X1 SETTING = 1 ELSE WEIR X1 SETTING = 0",
                          AddTransverseWeir},
        StructureRuleCase{
            "pump", L"IF NODE S1 DEPTH > 0.8 THEN PUMP X1 STATUS = ON ELSE PUMP X1 STATUS = OFF", AddPump}),
    [](const auto& c) { return std::string(c.param.label); });
