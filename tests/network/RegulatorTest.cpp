// Flow and level regulators: the bounds a flow regulator puts on a trial's flow, with and without a rate
// limit, and how a level regulator returns the excess of its downstream node upstream.

#include "network/ElementFixture.h"
#include "network/HRegler.h"
#include "network/QRegler.h"

#include <FluvioInterface/IHRegler.h>
#include <FluvioInterface/IQRegler.h>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

constexpr double NONE = QRegler::NOT_SET;

template <class Record> Record RegulatorPipe(const std::wstring& name) {
    Record r;
    static_cast<FluvioInterface::Rohr&>(r) = Pipe(name, L"S1", L"S2", 10.0, 9.0, 200.0);
    return r;
}

class Regulator : public ElementFixture {
protected:
    Regulator() {
        AddJunction(L"S1", 10.0);
        AddJunction(L"S2", 9.0);
    }

    QRegler& AddQRegler(std::optional<double> reverse, std::optional<double> setpoint, double rate) {
        auto r = RegulatorPipe<FluvioInterface::QRegler>(L"Q1");
        r.MaxRueckfluss = reverse;
        r.Sollwert = setpoint;
        r.Aenderungsmass = rate;
        auto* regulator = new QRegler(engine);
        regulator->Init(FluvioInterface::QReglerRecord(r));
        return *regulator;
    }

    HRegler& AddHRegler(std::optional<double> setpoint, double rate) {
        auto r = RegulatorPipe<FluvioInterface::HRegler>(L"H1");
        r.Sollwert = setpoint;
        r.Aenderungsmass = rate;
        auto* regulator = new HRegler(engine);
        regulator->Init(FluvioInterface::HReglerRecord(r));
        return *regulator;
    }
};

TEST_F(Regulator, ReadsItsRecordAfterThePipeAndNegatesTheReverseBound) {
    for (const double given : {2.0, -2.0}) {
        FluvioSimulationImpl si;
        si.SetUnitSI();
        auto r = RegulatorPipe<FluvioInterface::QRegler>(L"Q" + std::to_wstring(given));
        r.MaxRueckfluss = given;
        r.Sollwert = 0.5;
        r.Aenderungsmass = 0.01;
        auto* q = new QRegler(si);
        q->Init(FluvioInterface::QReglerRecord(r));
        const double cfs = 0.3048 * 0.3048 * 0.3048;
        EXPECT_NEAR(q->minFlow, -2.0 / cfs, 1e-9);
        EXPECT_NEAR(q->flowSetpoint, 0.5 / cfs, 1e-9);
        EXPECT_NEAR(q->changeRate, 0.01 / cfs, 1e-12);
        EXPECT_EQ(si.conduits.size(), 1U); // a conduit in every other respect
    }
    const QRegler& open = AddQRegler(std::nullopt, std::nullopt, 0.0);
    EXPECT_EQ(open.minFlow, NONE);
    EXPECT_EQ(open.flowSetpoint, NONE);
}

struct FlowCase {
    const char* label;
    std::optional<double> reverse;
    std::optional<double> setpoint;
    double rate;
    double previous; ///< flow per barrel at the end of the last step
    double q;        ///< unregulated flow of the trial
    double dt;
    double expected;
};

class FlowRegulator : public Regulator, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowRegulator, BoundsTheTrialFlow) {
    const FlowCase& c = GetParam();
    QRegler& q = AddQRegler(c.reverse, c.setpoint, c.rate);
    q.q1Old = c.previous;
    EXPECT_DOUBLE_EQ(q.ModifyFlow(c.q, c.dt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowRegulator,
    ::testing::Values(FlowCase{"Unbounded", std::nullopt, std::nullopt, 1.0, 0.0, -7.0, 2.0, -7.0},
                      FlowCase{"SetpointCaps", std::nullopt, 3.0, 0.0, 0.0, 5.0, 2.0, 3.0},
                      FlowCase{"BelowSetpointPasses", std::nullopt, 3.0, 0.0, 0.0, 2.0, 2.0, 2.0},
                      FlowCase{"RampsDownFromTheLastFlow", std::nullopt, 3.0, 1.0, 10.0, 5.0, 2.0, 8.0},
                      FlowCase{"RampEndsAtTheSetpoint", std::nullopt, 3.0, 1.0, 4.0, 5.0, 2.0, 3.0},
                      FlowCase{"NoReverseFlow", 0.0, std::nullopt, 0.0, 0.0, -1.5, 2.0, 0.0},
                      FlowCase{"ForwardFlowPastAZeroReverseBound", 0.0, std::nullopt, 0.0, 0.0, 1.5, 2.0,
                               1.5},
                      FlowCase{"ReverseBoundCaps", 2.0, std::nullopt, 0.0, 0.0, -5.0, 2.0, -2.0},
                      FlowCase{"ReverseRampFromTheLastFlow", 2.0, std::nullopt, 0.5, -6.0, -5.0, 2.0, -5.0},
                      FlowCase{"ReverseRampEndsAtTheBound", 2.0, std::nullopt, 0.5, -2.5, -5.0, 2.0, -2.0},
                      // the reverse bound acts first, the setpoint on its result
                      FlowCase{"BothBoundsInTurn", 2.0, -3.0, 0.0, 0.0, -5.0, 2.0, -3.0}),
    [](const auto& c) { return std::string(c.param.label); });

TEST_F(Regulator, LevelRegulatorBelongsToItsDownstreamNode) {
    HRegler& h = AddHRegler(0.5, 0.0);
    EXPECT_EQ(h.node2->levelRegulator, &h);
    EXPECT_EQ(h.node1->levelRegulator, nullptr);
}

struct LevelCase {
    const char* label;
    std::optional<double> setpoint;
    double rate;
    double active; ///< active level before the call (NOT_SET for none)
    double depth2;
    double flow;
    // expected
    double flowAfter;
    double activeAfter;
};

class LevelRegulator : public Regulator, public ::testing::WithParamInterface<LevelCase> {};

// The held node has 50 ft2 of surface, the step is 10 s; depth2 is the depth the node would reach with the
// conduit's whole flow into it, and the flow after the call is what the conduit still lets through.
TEST_P(LevelRegulator, HoldsBackWhatLiftsTheNodeAboveTheActiveLevel) {
    const LevelCase& c = GetParam();
    HRegler& h = AddHRegler(c.setpoint, c.rate);
    h.activeLevel = c.active;
    const double held = h.AdjustLevel(10.0, c.depth2, 50.0, c.flow);
    EXPECT_NEAR(c.flow - held, c.flowAfter, 1e-12);
    if (c.activeAfter == NONE)
        EXPECT_EQ(h.activeLevel, NONE);
    else
        EXPECT_NEAR(h.activeLevel, c.activeAfter, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRegulator,
    ::testing::Values(LevelCase{"NoSetpoint", std::nullopt, 0.0, NONE, 3.0, 2.0, 2.0, NONE},
                      LevelCase{"AtOrBelowSetpoint", 0.5, 0.0, NONE, 0.5, 2.0, 2.0, NONE},
                      // 0.2 ft above the setpoint on 50 ft2 are 10 ft3; the node equations average the old
                      // and the new flow, so the flow falls by 2 ft3/s to keep them out in 10 s
                      LevelCase{"ExcessHeldBack", 0.5, 0.0, NONE, 0.7, 3.0, 1.0, 0.5},
                      // 0.5 ft3/s is less than the 2 ft3/s the excess needs: all of it is held back
                      LevelCase{"ConduitCarriesLessThanTheExcess", 0.5, 0.0, NONE, 0.7, 0.5, 0.0, 0.5},
                      LevelCase{"NothingFlowsIn", 0.5, 0.0, NONE, 0.7, -1.0, -1.0, 0.5},
                      // the active level moves from 0.9 towards 0.5 by at most 0.01 ft/s * 10 s
                      LevelCase{"ActiveLevelFallsAtTheRate", 0.5, 0.01, 0.9, 1.0, 5.0, 3.0, 0.8},
                      LevelCase{"ActiveLevelRisesAtTheRate", 0.5, 0.01, 0.2, 1.0, 10.0, 3.0, 0.3},
                      LevelCase{"ActiveLevelReachesTheSetpoint", 0.5, 0.01, 0.55, 0.7, 5.0, 3.0, 0.5}),
    [](const auto& c) { return std::string(c.param.label); });

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
