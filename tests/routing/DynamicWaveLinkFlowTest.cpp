// Single momentum solutions of the dynamic wave from a prepared state: the normal-flow limit under its
// three criteria, the inertial weight under the three damping options, under-relaxation across a flow
// reversal and the rule that a dry node gives no flow.

#include "network/Conduit.h"
#include "routing/DynamicWave.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"
#include "scenarios/CircleHydraulics.h"
#include "xsect/Xsect.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

namespace Sim = Orvo::Fluvio::Simulation;

constexpr double FT = 0.3048;        // metres per foot
constexpr double CFS = FT * FT * FT; // cubic metres per cubic foot
constexpr double MANNING_N = 0.013;
constexpr double DIAMETER = 0.5;    // [m]
constexpr double LENGTH = 100.0;    // [m]
constexpr double UP_INVERT = 100.0; // [m]
constexpr double DROP = 0.2;        // [m]

using FluvioTest::InspectableSimulation;

/// The dynamic wave with its link flows open to the test.
class Probe : public Sim::DynamicWave {
public:
    using Sim::DynamicWave::conduitState;
    using Sim::DynamicWave::CourantTime;
    using Sim::DynamicWave::CourantTimeMayBeShorter;
    using Sim::DynamicWave::DynamicWave;
    using Sim::DynamicWave::nodeFlow;
    using Sim::DynamicWave::UpdateConduit;
};

/// One pipe from a manhole to a manhole or an outfall, opened under the dynamic wave with a probe model.
struct OnePipe {
    OnePipe(int32_t normalFlowCriterion, bool outfallBelow, int32_t inertialDamping = 0) {
        FluvioInterface::Schacht s;
        s.Name = L"S0";
        s.Sohlhoehe = UP_INVERT;
        s.Deckelhoehe = UP_INVERT + 3.0;
        s.Gelaendehoehe = s.Deckelhoehe;
        sim.Add(FluvioInterface::SchachtRecord(s));
        s.Name = L"S1";
        s.Sohlhoehe = UP_INVERT - DROP;
        s.Deckelhoehe = s.Sohlhoehe + 3.0;
        s.Gelaendehoehe = s.Deckelhoehe;
        FluvioInterface::Auslass a;
        a.Name = L"A";
        a.Sohlhoehe = UP_INVERT - 2.0 * DROP;
        if (outfallBelow) {
            a.Name = L"S1";
            a.Sohlhoehe = UP_INVERT - DROP;
            sim.Add(FluvioInterface::AuslassRecord(a));
        } else {
            sim.Add(FluvioInterface::SchachtRecord(s));
            sim.Add(FluvioInterface::AuslassRecord(a));
        }
        FluvioInterface::Rohr r;
        r.Name = L"R0";
        r.SchachtOben = L"S0";
        r.SchachtUnten = L"S1";
        r.Geometrie1 = DIAMETER;
        r.Laenge = LENGTH;
        r.Rauigkeitsbeiwert = MANNING_N;
        r.SohlhoeheOben = UP_INVERT;
        r.SohlhoeheUnten = UP_INVERT - DROP;
        sim.Add(FluvioInterface::RohrRecord(r));
        if (!outfallBelow) {
            r.Name = L"R1";
            r.SchachtOben = L"S1";
            r.SchachtUnten = L"A";
            r.SohlhoeheOben = UP_INVERT - DROP;
            r.SohlhoeheUnten = UP_INVERT - 2.0 * DROP;
            sim.Add(FluvioInterface::RohrRecord(r));
        }
        FluvioInterface::ParametersatzBasis basis;
        basis.SimulationEnde = basis.SimulationAnfang + std::chrono::hours(1);
        basis.SimulationZeitschritt = 5.0;
        FluvioInterface::ParametersatzFluvio options;
        options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
        options.GrenzabflussKriterium =
            static_cast<FluvioInterface::EAbflussGrenzkriterium>(normalFlowCriterion);
        const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
        sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);

        Sim::FluvioSimulationImpl& engine = sim.Engine();
        engine.options.inertialDamping =
            static_cast<Sim::ProjectOptions::InertialDampingType>(inertialDamping);
        engine.routing = std::make_unique<Probe>(engine);
        engine.routing->fixedStep = engine.routeStep;
        probe = static_cast<Probe*>(engine.routing.get());
        engine.Validate();
        engine.InitStates();
        engine.InitQual();
        probe->Open();
        probe->routingStep = 5.0;
        probe->steps = 0;
        probe->omega = 0.5;
    }

    /// Solves the pipe once from end depths [ft], the flow of the last trial and of the last step [ft3/s].
    double Solve(double y1, double y2, double qLast, double qOld, double aOld = -1.0) {
        Sim::DynamicWave::ConduitState& c = probe->conduitState.at(0);
        probe->nodeFlow.at(static_cast<std::size_t>(c.n1)).newDepth = y1;
        probe->nodeFlow.at(static_cast<std::size_t>(c.n2)).newDepth = y2;
        c.q1 = qLast;
        c.oldFlow = qOld;
        c.a2 = aOld >= 0.0 ? aOld : Section().GetArea(0.5 * (y1 + y2));
        c.bypassed = false;
        probe->UpdateConduit(c);
        return c.newFlow;
    }

    Sim::DynamicWave::ConduitState& State() { return probe->conduitState.at(0); }
    const Sim::Xsect& Section() { return *sim.Engine().conduits.at(0)->xsect; }
    Sim::Conduit& Pipe() { return *sim.Engine().conduits.at(0); }

    InspectableSimulation sim;
    Probe* probe = nullptr;
};

/// Manning flow [ft3/s] of the pipe at a depth [ft], from the circle's geometry.
double ManningFlow(double yFeet) {
    const FluvioTest::CircleHydraulics circle{DIAMETER, MANNING_N, FluvioTest::PipeSlope(LENGTH, 0.0, DROP)};
    return circle.Flow(yFeet * FT) / CFS;
}

// ---------------------------------------------------------------------------------------------------------

// The trial loop evaluates circles inline from their tables; it must give bit for bit what the section's
// own operations give, in every flow class and at every depth, the nearly empty pipe included.
TEST(CircleInline, MatchesTheSectionBitForBit) {
    struct State {
        double y1, y2, qLast;
    };
    const State states[] = {{0.0, 0.0, 0.0},  {0.00005, 0.0, 0.0}, {0.01, 0.02, 0.001}, {0.05, 0.03, 0.02},
                            {0.3, 0.25, 0.4}, {0.9, 0.6, 2.0},     {0.6, 0.9, 1.0},     {1.2, 1.5, 3.0},
                            {1.58, 1.6, 4.0}, {1.7, 1.62, 5.0},    {2.5, 2.2, 6.0},     {0.4, 0.8, -1.5},
                            {0.0, 0.9, 0.5},  {0.9, 0.0, 0.5},     {1.0, 0.05, 30.0}};
    for (const State& st : states) {
        OnePipe inlineCircle(2, false);
        OnePipe virtualCircle(2, false);
        ASSERT_TRUE(inlineCircle.State().isCircle);
        virtualCircle.State().isCircle = false; // the section's virtual operations
        const double q = inlineCircle.Solve(st.y1, st.y2, st.qLast, st.qLast);
        const double qVirtual = virtualCircle.Solve(st.y1, st.y2, st.qLast, st.qLast);
        const Sim::DynamicWave::ConduitState& a = inlineCircle.State();
        const Sim::DynamicWave::ConduitState& b = virtualCircle.State();
        SCOPED_TRACE(testing::Message() << "y1 " << st.y1 << " y2 " << st.y2 << " q " << st.qLast);
        EXPECT_EQ(q, qVirtual);
        EXPECT_EQ(a.flowClass, b.flowClass);
        EXPECT_EQ(a.dqdh, b.dqdh);
        EXPECT_EQ(a.surfArea1, b.surfArea1);
        EXPECT_EQ(a.surfArea2, b.surfArea2);
        EXPECT_EQ(a.froude, b.froude);
        EXPECT_EQ(a.a1, b.a1);
        EXPECT_EQ(a.newDepth, b.newDepth);
        EXPECT_EQ(a.newVolume, b.newVolume);
        EXPECT_EQ(a.y1, b.y1);
        EXPECT_EQ(a.y2, b.y2);
        // the Froude number reuses the mid-point area and width; it is the conduit's own
        if (a.flowClass >= Sim::FlowClass::Subcritical && std::fabs(st.qLast / a.a1) <= 50.0) {
            EXPECT_EQ(a.froude, inlineCircle.Pipe().GetFroude(st.qLast / a.a1, a.newDepth));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    int32_t criterion;
    bool outfallBelow;
    bool limited;
};

class NormalFlowLimit : public ::testing::TestWithParam<LimitCase> {};

// The water surface falls less steeply than the pipe (y1 < y2) and the upstream flow is subcritical: the
// slope criterion caps the flow at the normal flow of the upstream depth, the Froude criterion does not,
// except that an outfall at an end leaves only the depth test.
TEST_P(NormalFlowLimit, CapsAtTheNormalFlowOfTheUpstreamDepth) {
    const LimitCase& p = GetParam();
    const double y1 = 0.6;
    const double y2 = 0.9;
    const double qNormal = ManningFlow(y1);
    OnePipe pipe(p.criterion, p.outfallBelow);
    const double q = pipe.Solve(y1, y2, 1.6 * qNormal, 1.6 * qNormal);
    const double a1 = pipe.Section().GetArea(y1);
    ASSERT_LT(pipe.Pipe().GetFroude(q / a1, y1), 1.0) << "the case needs subcritical upstream flow";
    if (p.limited) {
        EXPECT_NEAR(q, qNormal, 0.015 * qNormal);
    } else {
        EXPECT_GT(q, 1.1 * qNormal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, NormalFlowLimit,
    ::testing::Values(LimitCase{"Slope", 0, false, true}, LimitCase{"Froude", 1, false, false},
                      LimitCase{"Both", 2, false, true}, LimitCase{"FroudeAtOutfall", 1, true, true}),
    [](const ::testing::TestParamInfo<LimitCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(NormalFlowLimitDrawdown, DoesNotCapASurfaceSteeperThanThePipe) {
    // y1 > y2: the water surface falls more steeply than the pipe; the slope criterion does not apply
    OnePipe pipe(0, false);
    const double qNormal = ManningFlow(0.9);
    EXPECT_GT(pipe.Solve(0.9, 0.6, 1.6 * qNormal, 1.6 * qNormal), 1.1 * qNormal);
}

// ---------------------------------------------------------------------------------------------------------

// The inertial terms enter with the weight that fades with the Froude number; damping 0 takes them whole,
// damping 2 drops them, damping 1 keeps the fading weight. A closed pipe full at both ends has none.
TEST(InertialDamping, WeightsTheInertialTerms) {
    const double y = 0.8;
    double q[3] = {};
    double froude = 0.0;
    for (int32_t damping = 0; damping < 3; ++damping) {
        // equal end depths and the slope criterion keep the normal-flow limit out of the comparison
        OnePipe pipe(0, false, damping);
        const double a = pipe.Section().GetArea(y);
        const double w = pipe.Section().GetWidth(y);
        const double qLast = 0.8 * a * std::sqrt(32.2 * a / w); // Froude number 0.8
        q[damping] = pipe.Solve(y, y, qLast, qLast, 0.8 * a);
        froude = pipe.State().froude;
    }
    ASSERT_GT(froude, 0.5);
    ASSERT_LT(froude, 1.0);
    ASSERT_GT(std::fabs(q[0] - q[2]), 1e-6) << "the inertial terms matter in this state";
    // the flow is linear in the weight, and damping 1 weighs with 2 (1 - Froude)
    EXPECT_NEAR(q[1] - q[2], 2.0 * (1.0 - froude) * (q[0] - q[2]), 1e-12 * std::fabs(q[0]));
}

TEST(InertialDamping, FullClosedPipeHasNoInertialTerms) {
    double q[3] = {};
    for (int32_t damping = 0; damping < 3; ++damping) {
        OnePipe pipe(2, false, damping);
        const double yFull = pipe.Section().yFull;
        q[damping] = pipe.Solve(yFull + 0.5, yFull + 0.2, 2.0, 2.0, 0.5 * pipe.Section().aFull);
    }
    EXPECT_EQ(q[0], q[2]);
    EXPECT_EQ(q[1], q[2]);
}

// ---------------------------------------------------------------------------------------------------------

TEST(UnderRelaxation, NeverLetsTheFlowChangeSign) {
    // from the second trial on the new flow is blended with the last one; a blend of opposite sign to the
    // last flow becomes 0.001 in the new direction
    OnePipe pipe(2, false);
    pipe.probe->steps = 1;
    const double q = pipe.Solve(1.2, 0.3, -0.5, 3.0);
    EXPECT_EQ(q, 0.001);
    // without a sign change the blend is kept
    pipe.probe->steps = 1;
    const double qLast = 0.5 * ManningFlow(0.6);
    const double blended = pipe.Solve(0.6, 0.6, qLast, qLast);
    EXPECT_GT(blended, 0.0);
    EXPECT_NE(blended, 0.001);
}

TEST(DryNode, GivesNoMoreThanTheSmallestFlow) {
    // the upstream manhole is dry while the downstream water reaches above its invert: the momentum
    // equation still pushes the last flow on, but a dry node yields no more than 0.0001 (the Froude criterion
    // keeps the normal-flow limit of the nearly empty upstream end out of the way)
    OnePipe pipe(1, false);
    const double q = pipe.Solve(0.0, 0.9, 3.0, 3.0);
    EXPECT_GE(pipe.State().flowClass, Sim::FlowClass::Subcritical)
        << "both ends count as wet, so the momentum equation is solved";
    EXPECT_EQ(q, 0.0001);
}

// ---------------------------------------------------------------------------------------------------------

TEST(CourantBound, NeverRulesOutAShorterTime) {
    // the step length skips the quotients of a conduit whose division-free bound shows its Courant time
    // cannot be shorter than the shortest so far; over states of every magnitude, with one barrel or
    // several, a time just below the shortest must never be skipped, and one of twice the shortest must be
    OnePipe pipe(2, false);
    pipe.sim.Engine().options.courantFactor = 0.75;
    Sim::DynamicWave::ConduitState c = pipe.State();
    std::mt19937_64 random(20261222);
    const auto logUniform = [&random](double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(random));
    };
    int limiting = 0;
    for (int k = 0; k < 20000; ++k) {
        c.barrels = static_cast<double>(1 + k % 3);
        c.length = logUniform(1.0, 3000.0);
        c.modLength = c.length * logUniform(1.0, 4.0);
        c.froude = logUniform(0.005, 5.0);
        c.a1 = logUniform(1e-4, 50.0);
        c.qFull = logUniform(1e-3, 500.0);
        const double flow = (k % 2 == 0 ? 1.0 : -1.0) * logUniform(1e-6, 1e3);
        const double volume = logUniform(1e-4, 1e6);
        const double t = pipe.probe->CourantTime(c, flow, volume);
        if (!std::isfinite(t)) {
            continue;
        }
        ++limiting;
        for (const double shortest :
             {std::nextafter(t, 0.0), t, std::nextafter(t, 1e300), t * (1.0 + 1e-9)}) {
            if (t < shortest) {
                ASSERT_TRUE(pipe.probe->CourantTimeMayBeShorter(c, flow, volume, shortest))
                    << "time " << t << " below the shortest " << shortest << " was skipped";
            }
        }
        EXPECT_FALSE(pipe.probe->CourantTimeMayBeShorter(c, flow, volume, 0.5 * t));
        EXPECT_TRUE(
            pipe.probe->CourantTimeMayBeShorter(c, flow, volume, std::numeric_limits<double>::infinity()));
    }
    EXPECT_GT(limiting, 5000) << "most sampled states have a Courant time";
}

} // namespace
