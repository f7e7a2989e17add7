// Regulators in dynamic wave runs: a flow regulator caps its pipe and bounds the reverse flow, moves no
// faster than its rate, and a level regulator holds its downstream node while the balance closes; a PID
// rule on a flow regulator's setpoint holds a level.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IHRegler.h>
#include <FluvioInterface/IHReglerDTO.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IQReglerDTO.h>
#include <FluvioInterface/IRegel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

constexpr double STEP = 10.0;

template <class Record>
Record Regulator(const std::wstring& name, const std::wstring& up, const std::wstring& down, double diameter,
                 double upInvert, double downInvert) {
    Record r;
    r.Name = name;
    r.SchachtOben = up;
    r.SchachtUnten = down;
    r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
    r.Geometrie1 = diameter;
    r.Laenge = 100.0;
    r.Rauigkeitsbeiwert = 0.013;
    r.SohlhoeheOben = upInvert;
    r.SohlhoeheUnten = downInvert;
    return r;
}

/// The flows of a link and the depths [m] of nodes after every step.
struct Series {
    std::vector<double> flow;
    std::vector<double> depth1;
    std::vector<double> depth2;
    double errorPercent = 0.0;
};

/// S1 (invert 100 m, inflow) drains through flow regulator Q1 (DN 1000) into outfall A1 (99.5 m). The
/// setpoint may be written through the record after a time.
Series CappedRun(std::optional<double> setpoint, double rate, double inflow,
                 std::optional<std::pair<double, double>> laterSetpoint = std::nullopt) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.0, 3.0);
    (void)net.AddOutfall(L"A1", 99.5);
    auto q = Regulator<FluvioInterface::QRegler>(L"Q1", L"S1", L"A1", 1.0, 100.0, 99.5);
    q.Sollwert = setpoint;
    q.Aenderungsmass = rate;
    auto q1 = net.sim.Add(FluvioInterface::QReglerRecord(q));
    net.AddInflow(s1, Hydrograph::Block(0.0, 1e6, inflow));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 1800.0, STEP);
    Series s;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        s.flow.push_back(q1->Durchfluss());
        if (laterSetpoint && t == laterSetpoint->first)
            q1->Status(laterSetpoint->second);
    });
    net.Run();
    s.errorPercent = net.sim.Bilanz()->Volumenfehler();
    return s;
}

TEST(FlowRegulatorRun, CapsItsPipeAtTheSetpoint) {
    const Series free = CappedRun(std::nullopt, 0.0, 0.2);
    const Series capped = CappedRun(0.15, 0.0, 0.2);
    EXPECT_GT(*std::max_element(free.flow.begin(), free.flow.end()), 0.19);
    for (const double q : capped.flow)
        EXPECT_LE(q, 0.15 + 1e-12);
    EXPECT_NEAR(capped.flow.back(), 0.15, 1e-9);
    // the water held back fills the pipe, which stores it, so the balance closes
    EXPECT_LT(std::fabs(capped.errorPercent), 2.0);
}

// The setpoint falls from 1 to 0.1 m3/s after 600 s while 0.3 m3/s pass: with 0.001 m3/s per second the flow
// falls by 0.01 m3/s in each step of 10 s until it reaches the new setpoint; without a rate at once.
TEST(FlowRegulatorRun, MovesNoFasterThanItsRate) {
    const auto lowered = std::make_optional(std::make_pair(600.0, 0.1));
    const Series ramped = CappedRun(1.0, 0.001, 0.3, lowered);
    const Series sudden = CappedRun(1.0, 0.0, 0.3, lowered);
    const std::size_t first = 60; // the step ending at 610 s, the first with the new setpoint
    ASSERT_GT(ramped.flow.size(), first + 40);
    EXPECT_NEAR(ramped.flow[first - 1], 0.3, 0.005);
    int rampSteps = 0;
    for (std::size_t k = first; k < ramped.flow.size(); ++k) {
        EXPECT_LE(ramped.flow[k - 1] - ramped.flow[k], 0.01 + 1e-9) << "step " << k;
        EXPECT_GE(ramped.flow[k], 0.1 - 1e-9);
        rampSteps += ramped.flow[k] > 0.1 + 1e-9 ? 1 : 0;
    }
    EXPECT_NEAR(ramped.flow[first], ramped.flow[first - 1] - 0.01, 1e-9);
    EXPECT_GE(rampSteps, 15);
    EXPECT_NEAR(ramped.flow.back(), 0.1, 1e-9);
    EXPECT_NEAR(sudden.flow[first], 0.1, 1e-9);
}

// S2 (invert 100 m) takes 0.3 m3/s and drains through a DN 200 pipe that cannot carry it, so it rises and
// pushes water back through Q1 into S1 (100.2 m), which drains to outfall A0.
Series ReverseRun(std::optional<double> maxReverse) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.2, 3.0);
    auto s2 = net.AddManhole(L"S2", 100.0, 3.0);
    (void)net.AddOutfall(L"A0", 99.0);
    (void)net.AddOutfall(L"A1", 99.5);
    (void)net.AddCircularPipe(L"R0", L"S1", L"A0", 0.5, 100.0, 100.2, 99.0);
    (void)net.AddCircularPipe(L"R2", L"S2", L"A1", 0.2, 100.0, 100.0, 99.5);
    auto q = Regulator<FluvioInterface::QRegler>(L"Q1", L"S1", L"S2", 0.5, 100.2, 100.0);
    q.MaxRueckfluss = maxReverse;
    auto q1 = net.sim.Add(FluvioInterface::QReglerRecord(q));
    net.AddInflow(s2, Hydrograph::Block(0.0, 1e6, 0.3));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 1800.0, STEP);
    Series s;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) { s.flow.push_back(q1->Durchfluss()); });
    net.Run();
    s.errorPercent = net.sim.Bilanz()->Volumenfehler();
    return s;
}

TEST(FlowRegulatorRun, LetsNoMoreThanTheReverseBoundFlowBack) {
    const Series free = ReverseRun(std::nullopt);
    const Series bounded = ReverseRun(0.05); // a positive bound is the magnitude of the reverse flow
    EXPECT_LT(*std::min_element(free.flow.begin(), free.flow.end()), -0.1);
    for (const double q : bounded.flow)
        EXPECT_GE(q, -0.05 - 1e-12);
    EXPECT_NEAR(bounded.flow.back(), -0.05, 1e-9);
}

// S1 (invert 100 m, inflow) feeds S2 (99.8 m) through level regulator H1 (DN 1200, large enough to store
// what is held back without surcharging S1); S2 drains through a DN 300 pipe into outfall A1 (99.5 m).
Series LevelRun(std::optional<double> setpoint) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.0, 3.0);
    auto s2 = net.AddManhole(L"S2", 99.8, 3.0);
    (void)net.AddOutfall(L"A1", 99.5);
    auto h = Regulator<FluvioInterface::HRegler>(L"H1", L"S1", L"S2", 1.2, 100.0, 99.8);
    h.Sollwert = setpoint;
    (void)net.sim.Add(FluvioInterface::HReglerRecord(h));
    (void)net.AddCircularPipe(L"R2", L"S2", L"A1", 0.3, 100.0, 99.8, 99.5);
    net.AddInflow(s1, Hydrograph::Triangle(0.0, 900.0, 1800.0, 0.12));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 3600.0, STEP);
    Series s;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        s.depth1.push_back(s1->Wasserstand() - 100.0);
        s.depth2.push_back(s2->Wasserstand() - 99.8);
    });
    net.Run();
    s.errorPercent = net.sim.Bilanz()->Volumenfehler();
    return s;
}

TEST(LevelRegulatorRun, HoldsItsNodeWhileTheExcessReturnsUpstream) {
    const Series free = LevelRun(std::nullopt);
    const Series held = LevelRun(0.2);
    const double freePeak = *std::max_element(free.depth2.begin(), free.depth2.end());
    ASSERT_GT(freePeak, 0.4);
    for (const double d : held.depth2)
        EXPECT_LE(d, 0.2 + 0.001);
    // the water the regulator keeps out of S2 waits upstream
    EXPECT_GT(*std::max_element(held.depth1.begin(), held.depth1.end()),
              *std::max_element(free.depth1.begin(), free.depth1.end()) + 0.01);
    EXPECT_LT(std::fabs(held.errorPercent), 2.0);
    EXPECT_LT(std::fabs(free.errorPercent), 2.0);
}

/// The budget [m3] of a run in which 0.1 m3/s flow for 3 h into manhole S1 (invert 100 m, 6 m deep), which
/// drains through level regulator H1 (DN 500, to 99.5 m) into S2 (invert 99 m); S2 drains through a DN 250
/// pipe that leaves it 0.5 m above its invert into outfall A1 (95 m). S1 surcharges and floods.
struct HeldBackBudget {
    double in = 0.0, out = 0.0, stored = 0.0, ponded = 0.0, errorPercent = 0.0, highestS2 = 0.0;
};

HeldBackBudget HeldBackRun(double setpoint) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.0, 6.0);
    auto s2 = net.AddManhole(L"S2", 99.0, 7.0);
    (void)net.AddOutfall(L"A1", 95.0);
    auto h = Regulator<FluvioInterface::HRegler>(L"H1", L"S1", L"S2", 0.5, 100.0, 99.5);
    h.Sollwert = setpoint;
    (void)net.sim.Add(FluvioInterface::HReglerRecord(h));
    (void)net.AddCircularPipe(L"R2", L"S2", L"A1", 0.25, 100.0, 99.5, 95.0);
    net.AddInflow(s1, Hydrograph::Block(0.0, 1e6, 0.1));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 10800.0, STEP);
    HeldBackBudget b;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        b.highestS2 = std::max(b.highestS2, s2->Wasserstand() - 99.0);
    });
    net.Run();
    const auto bilanz = net.sim.Bilanz();
    b.in = bilanz->ExternerZufluss();
    b.out = bilanz->Gesamtabflussvolumen();
    b.stored = bilanz->Restvolumen();
    b.ponded = bilanz->InternerAbfluss();
    b.errorPercent = bilanz->Volumenfehler();
    return b;
}

// The water the regulator keeps out of S2 must stay upstream: S1 fills, surcharges and floods, and the
// budget closes. 0.1 m3/s flow in for 3 h and the one step more that the last report includes: 1081 m3.
// Below 0.5 m nothing reaches the outlet pipe, so all of it stays in the network, nearly all above S1 (its
// shaft, H1 and S2 hold about 27 m3).
TEST(LevelRegulatorRun, KeepsTheHeldBackWaterUpstreamUntilItFloods) {
    const HeldBackBudget held = HeldBackRun(0.6);
    EXPECT_LE(held.highestS2, 0.6 + 0.001);
    const HeldBackBudget closed = HeldBackRun(0.4);
    for (const HeldBackBudget& b : {held, closed}) {
        EXPECT_NEAR(b.in, 1081.0, 0.01);
        EXPECT_LT(std::fabs(b.errorPercent), 1.0);
        EXPECT_NEAR(b.out + b.stored, b.in, 0.01 * b.in);
        EXPECT_GT(b.ponded, 0.0);
    }
    EXPECT_EQ(closed.out, 0.0);
    EXPECT_NEAR(closed.ponded, 1081.0 - 27.0, 0.01 * 1081.0);
}

} // namespace

namespace {

/// S1's depth [m] after every step while 0.08 m3/s flow in and a PID rule moves the setpoint of flow
/// regulator Q1 (DN 1000, starting at 0.01 m3/s) to hold S1 at 0.4 m.
std::vector<double> PidRun(double kp, double ki, double kd) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 100.0, 3.0);
    (void)net.AddOutfall(L"A1", 99.5);
    auto q = Regulator<FluvioInterface::QRegler>(L"Q1", L"S1", L"A1", 1.0, 100.0, 99.5);
    q.Sollwert = 0.01;
    (void)net.sim.Add(FluvioInterface::QReglerRecord(q));
    // the level falls as the setpoint rises, so the controller acts with a negative gain
    net.sim.Add(FluvioInterface::RegelRecord({L"PID",
                                              L"IF NODE S1 DEPTH <> 0.4 THEN QCONTROL Q1 SETTING = PID " +
                                                  std::to_wstring(kp) + L" " + std::to_wstring(ki) + L" " +
                                                  std::to_wstring(kd),
                                              0.0}));
    net.AddInflow(s1, Hydrograph::Block(0.0, 1e6, 0.08));
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 7200.0, STEP);
    std::vector<double> depth;
    net.OnTimeStep(
        [&](FluvioInterface::ITimeStepEventArgs&, double) { depth.push_back(s1->Wasserstand() - 100.0); });
    net.Run();
    return depth;
}

/// The largest distance of the depths from 0.4 m over the second hour.
double SecondHourDeviation(const std::vector<double>& depth) {
    double d = 0.0;
    for (std::size_t k = depth.size() / 2; k < depth.size(); ++k)
        d = std::max(d, std::fabs(depth[k] - 0.4));
    return d;
}

TEST(PidRule, HoldsALevelWithinABandThatItsParametersSet) {
    const std::vector<double> held = PidRun(-0.05, 1.0, 0.0);
    const std::vector<double> slow = PidRun(-0.05, 20.0, 0.0); // a long integral time
    const std::vector<double> none = PidRun(0.0, 1.0, 0.0);    // no gain: the setpoint stays
    ASSERT_GT(held.size(), 700U);
    EXPECT_LT(SecondHourDeviation(held), 0.02);
    EXPECT_GT(SecondHourDeviation(slow), 3.0 * SecondHourDeviation(held));
    EXPECT_LT(SecondHourDeviation(slow), 0.2);
    EXPECT_GT(none.back(), 2.0); // the level runs up to the lid
}

} // namespace
