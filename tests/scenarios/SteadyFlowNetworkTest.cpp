/*
 * Runs small gravity networks under two routing models and compares flows, volumes and peak times
 * with values worked out from the hydrographs and from the hydraulics of a full or part-full
 * circle. The tests build a NetworkFixture, add nodes, pipes and inflows, choose the model through
 * InitModel and then call Run. Checks on a single step sit in OnTimeStep handlers, which must be
 * registered before Run; totals and maxima are read once it returns. Expected volumes are sums of
 * flow at the step end times the step length, because the fixture evaluates its hydrographs at
 * that moment.
 */
#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using FluvioTest::CircleHydraulics;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

namespace {

// One foot is 0.3048 m, so the 12.566 ft2 below become about 1.167 m2.
constexpr double kM2PerFt2 = 0.3048 * 0.3048;
// Volume of a junction without its own storage: depth times the minimum surface area of 12.566 ft2.
constexpr double kMinSurfAreaM2 = 12.566 * kM2PerFt2;

// Test parameter: both values run the same networks against the same expectations, so a difference
// between the models shows up as a failure of one instance.
enum class TreeModel { SteadyFlow, Zebev };

void InitModel(NetworkFixture& net, TreeModel model, double duration, double step,
               FluvioInterface::ParametersatzFluvio options = {}) {
    net.Init(FluvioInterface::ERoutingModell::Stationaer, duration, step, options);
    // SelectZebev passes no period or step, so the basic Init has to come first; the second call
    // then swaps the model.
    if (model == TreeModel::Zebev) {
        net.SelectZebev();
    }
}

// Turns an absolute timestamp of a maximum into seconds since the fixture's start, the scale on
// which the hydrographs are defined.
double Seconds(FluvioInterface::CalendarTime t) {
    return std::chrono::duration<double>(t - NetworkFixture::Start()).count();
}

// Two branches join at S3 and run through S4 to a free outfall; both heads receive a triangular hydrograph.
class TreeNetwork : public ::testing::TestWithParam<TreeModel> {
protected:
    // Both hydrographs are back at zero by 2100 s, which leaves a long dry tail for the network to
    // end empty.
    static constexpr double kDuration = 7200.0;
    // The hydrograph corners at 300, 600, 900, 1800 and 2100 s are multiples of this step, so no
    // peak falls between two steps.
    static constexpr double kStep = 30.0;

    void SetUp() override {
        s1 = net.AddManhole(L"S1", 105.0, 2.5);
        s2 = net.AddManhole(L"S2", 105.2, 2.5);
        net.AddManhole(L"S3", 104.0, 3.0);
        net.AddManhole(L"S4", 103.0, 3.0);
        outfall = net.AddOutfall(L"A", 102.5);
        // Listed bottom-up: only the link ordering lets each step's inflow reach the outfall in that step.
        net.AddCircularPipe(L"R4", L"S4", L"A", 0.5, 50.0, 103.0, 102.5);
        r3 = net.AddCircularPipe(L"R3", L"S3", L"S4", 0.5, 100.0, 104.0, 103.0);
        r1 = net.AddCircularPipe(L"R1", L"S1", L"S3", 0.3, 80.0, 105.0, 104.0);
        net.AddCircularPipe(L"R2", L"S2", L"S3", 0.3, 60.0, 105.2, 104.0);
        // AddInflow takes its own copy of the hydrograph, so the tests can go on evaluating h1 and
        // h2 for their expected values.
        net.AddInflow(s1, h1);
        net.AddInflow(s2, h2);
        InitModel(net, GetParam(), kDuration, kStep);
    }

    NetworkFixture net;
    // Volume 0.5 * 1800 s * 0.04 m3/s = 36 m3; h2 brings 27 m3, so 63 m3 pass through the tree.
    Hydrograph h1 = Hydrograph::Triangle(0.0, 600.0, 1800.0, 0.04);
    Hydrograph h2 = Hydrograph::Triangle(300.0, 900.0, 2100.0, 0.03);
    std::shared_ptr<FluvioInterface::ISchachtDTO> s1, s2;
    std::shared_ptr<FluvioInterface::IAuslassDTO> outfall;
    std::shared_ptr<FluvioInterface::IRohrDTO> r1, r3;
};

} // namespace

TEST_P(TreeNetwork, HydrographLeavesAtTheOutfallWithoutLoss) {
    int stepRatesChecked = 0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        // Steady flow passes each step's inflow to the outfall within the same step.
        const auto rates = net.sim.BilanzZeitschritt();
        // The handler's t is the step's end time, the same moment at which the feed evaluated the
        // inflow, so the two agree almost to rounding.
        const double q = h1(t) + h2(t);
        EXPECT_NEAR(rates->ExternerZufluss(), q, 1e-12);
        EXPECT_NEAR(rates->Gesamtabflussvolumen(), q, 1e-9);
        ++stepRatesChecked;
    });
    net.Run();

    // The loop runs while the clock is below the period plus 1 ms: 7200 s / 30 s + 1 steps.
    ASSERT_EQ(net.steps, 241);
    // Summing from k = 1 takes the flow at each step's end. Step 241 ends at 7230 s, where both
    // flows are zero, so it adds nothing.
    double inflowVolume = 0.0;
    for (int k = 1; k <= net.steps; ++k) {
        inflowVolume += (h1(k * kStep) + h2(k * kStep)) * kStep;
    }
    const auto balance = net.sim.Bilanz();
    EXPECT_NEAR(balance->ExternerZufluss(), inflowVolume, 1e-9 * inflowVolume);
    EXPECT_NEAR(balance->Gesamtabflussvolumen(), inflowVolume, 1e-9 * inflowVolume);
    EXPECT_EQ(balance->InternerAbfluss(), 0.0);
    EXPECT_EQ(balance->AnfangsvolumenSystem(), 0.0);
    EXPECT_NEAR(balance->Restvolumen(), 0.0, 1e-9);
    EXPECT_LT(std::fabs(balance->Volumenfehler()), 0.01) << "continuity error in percent";
    // Without this count the rate checks would pass unnoticed if the handler were never called.
    EXPECT_EQ(stepRatesChecked, net.steps);
    EXPECT_EQ(net.sim.Error()->Number(), 0) << "a valid tree raises no message";
}

TEST_P(TreeNetwork, RunStatisticsCountEveryStepButTheFirst) {
    net.Run();
    const auto balance = net.sim.Bilanz();
    EXPECT_EQ(balance->AnzahlZeitschritte(), net.steps - 1);
    EXPECT_EQ(balance->MinimalerZeitschritt(), kStep);
    EXPECT_EQ(balance->MaximalerZeitschritt(), kStep);
    // The time of all 241 steps is divided by the 240 counted ones: 7230 s / 240 = 30.125 s,
    // slightly above the fixed step. The iterations below follow the same pattern, 241 / 240.
    EXPECT_DOUBLE_EQ(balance->DurchschnittlicherZeitschritt(), net.steps * kStep / (net.steps - 1));
    EXPECT_DOUBLE_EQ(balance->DurchschnittIterationen(), static_cast<double>(net.steps) / (net.steps - 1))
        << "one iteration per step";
}

TEST_P(TreeNetwork, ElementMaximaMatchTheHandComputedPeak) {
    net.Run();
    // Same diameter, roughness, length and inverts as R1 in SetUp; change them together.
    const CircleHydraulics pipe1{0.3, 0.013, FluvioTest::PipeSlope(80.0, 105.0, 104.0)};
    const double peak1 = 0.04; // h1 peaks at 600 s, a step end
    double peakSum = 0.0;
    double peakSumTime = 0.0;
    double lateral1 = 0.0;
    for (int k = 1; k <= net.steps; ++k) {
        const double t = k * kStep;
        // The combined peak is searched for because the branches peak at different times. At 600 s
        // the sum is 0.04 + 0.015 = 0.055 m3/s, at 900 s it is 0.03 + 0.03 = 0.06 m3/s, so the
        // later one wins. The strict comparison keeps the first of equal values.
        if (h1(t) + h2(t) > peakSum) {
            peakSum = h1(t) + h2(t);
            peakSumTime = t;
        }
        lateral1 += h1(t) * kStep;
    }

    EXPECT_NEAR(r1->MaximalerDurchfluss(), peak1, 1e-12);
    EXPECT_DOUBLE_EQ(Seconds(r1->ZeitpunktMaximalerDurchfluss()), 600.0);
    EXPECT_NEAR(r3->MaximalerDurchfluss(), peakSum, 1e-12);
    EXPECT_DOUBLE_EQ(Seconds(r3->ZeitpunktMaximalerDurchfluss()), peakSumTime);
    EXPECT_NEAR(outfall->MaximalerDurchfluss(), peakSum, 1e-12);
    EXPECT_DOUBLE_EQ(Seconds(outfall->ZeitpunktMaximalerDurchfluss()), peakSumTime);

    // Velocity and depth of the peak follow from the normal depth of the circle.
    const double yPeak = pipe1.NormalDepth(peak1);
    // Continuity gives the mean velocity: flow divided by the wetted area at normal depth.
    const double vPeak = peak1 / pipe1.Area(yPeak);
    EXPECT_NEAR(r1->MaximaleGeschwindigkeit(), vPeak, 0.01 * vPeak);
    EXPECT_DOUBLE_EQ(Seconds(r1->ZeitpunktMaximaleGeschwindigkeit()), 600.0);
    // The level is an elevation, but the tolerance is 1 % of the depth; 1 % of the elevation would
    // let an error of a metre pass.
    EXPECT_NEAR(s1->MaximalerWasserstand(), 105.0 + yPeak, 0.01 * yPeak);
    EXPECT_DOUBLE_EQ(Seconds(s1->ZeitpunktMaximalerWasserstand()), 600.0);
    EXPECT_NEAR(s1->AbflussvolumenSumme(), lateral1, 1e-9 * lateral1);
    EXPECT_EQ(s1->Ueberstaudauer(), 0.0);
    EXPECT_EQ(s1->Einstaudauer(), 0.0) << "the part-full pipe never reaches the crown";
    // S1 has no inflow but h1, so R1 must carry the same 36 m3 that left the manhole.
    EXPECT_NEAR(r1->GanglinieVolumen(), lateral1, 1e-9 * lateral1);
}

INSTANTIATE_TEST_SUITE_P(SteadyFlowNetwork, TreeNetwork,
                         ::testing::Values(TreeModel::SteadyFlow, TreeModel::Zebev),
                         [](const auto& paramInfo) {
                             return paramInfo.param == TreeModel::SteadyFlow ? std::string("SteadyFlow")
                                                                             : std::string("Zebev");
                         });

// One pipe below a manhole without ponding; the hydrograph rises to two and a half times the pipe's capacity.
class OverloadedPipe : public ::testing::TestWithParam<TreeModel> {};

TEST_P(OverloadedPipe, CarriesExactlyItsFullFlowAndFloodsTheRest) {
    constexpr double kDepth = 2.5;
    constexpr double kStep = 20.0;
    NetworkFixture net;
    auto manhole = net.AddManhole(L"S1", 100.0, kDepth);
    auto outfall = net.AddOutfall(L"A", 99.8);
    auto pipe = net.AddCircularPipe(L"R1", L"S1", L"A", 0.3, 50.0, 100.0, 99.8);
    const CircleHydraulics circle{0.3, 0.013, FluvioTest::PipeSlope(50.0, 100.0, 99.8)};
    // Inflow exceeds the full flow from about 480 s, where 480 / 1200 * 2.5 = 1, until about 1920
    // s on the falling side.
    const Hydrograph inflow = Hydrograph::Triangle(0.0, 1200.0, 2400.0, 2.5 * circle.FullFlow());
    net.AddInflow(manhole, inflow);
    FluvioInterface::ParametersatzFluvio options;
    // With this off, water above the lid leaves the network and is booked as InternerAbfluss, on
    // which the balance checks below rely.
    options.Wasserrueckfuehrung = false;
    InitModel(net, GetParam(), 3600.0, kStep, options);

    int fullSteps = 0;
    double carried = 0.0;
    double excess = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        // The limit is read from the pipe itself, which allows the exact comparison below; the
        // circle's own full flow agrees only within 0.1 %.
        const double qFull = pipe->DurchflussVollfuellung();
        const double q = inflow(t);
        if (q > qFull) {
            EXPECT_EQ(pipe->Durchfluss(), qFull) << "at t = " << t;
            ++fullSteps;
        } else {
            // This also holds after the overload: the pipe carries just the current inflow and
            // does not draw on the water left in the manhole.
            EXPECT_NEAR(pipe->Durchfluss(), q, 1e-12) << "at t = " << t;
        }
        // Splits each step's inflow into the part the pipe can take and the rest, so carried plus
        // excess is the whole inflow volume.
        carried += std::min(q, qFull) * kStep;
        excess += std::max(q - qFull, 0.0) * kStep;
    });
    net.Run();

    ASSERT_GT(fullSteps, 0);
    EXPECT_NEAR(pipe->DurchflussVollfuellung(), circle.FullFlow(), 1e-3 * circle.FullFlow());
    EXPECT_EQ(pipe->MaximalerDurchfluss(), pipe->DurchflussVollfuellung());
    EXPECT_EQ(outfall->MaximalerDurchfluss(), pipe->DurchflussVollfuellung());

    // The manhole first fills to its lid, then every further excess leaves as flood water.
    const double manholeVolume = kDepth * kMinSurfAreaM2;
    // About 2.9 m3 of the excess (2.5 m times 1.167 m2) stays in the manhole and is not flood
    // water.
    const double flooded = excess - manholeVolume;
    const auto balance = net.sim.Bilanz();
    // Gesamtabflussvolumen includes the flood loss, so that is subtracted to leave what reached
    // the outfall.
    EXPECT_NEAR(balance->Gesamtabflussvolumen() - balance->InternerAbfluss(), carried, 1e-9 * carried);
    EXPECT_NEAR(balance->InternerAbfluss(), flooded, 1e-3 * flooded);
    // The manhole is still full when the run ends, long after the inflow stopped at 2400 s.
    EXPECT_NEAR(balance->Restvolumen(), manholeVolume, 1e-9);
    EXPECT_NEAR(manhole->UeberstauVolumen(), balance->InternerAbfluss(), 1e-9 * flooded);
    EXPECT_GT(manhole->Ueberstaudauer(), 0.0);
    // The flooding duration is in minutes, hence the division by 60. It stays below the overload
    // time because the manhole must fill first.
    EXPECT_LE(manhole->Ueberstaudauer(), fullSteps * kStep / 60.0)
        << "flooding lasts no longer than the overload";
    EXPECT_LT(std::fabs(balance->Volumenfehler()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(SteadyFlowNetwork, OverloadedPipe,
                         ::testing::Values(TreeModel::SteadyFlow, TreeModel::Zebev),
                         [](const auto& paramInfo) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores here; they replace the plain index in the test's name.
                             return paramInfo.param == TreeModel::SteadyFlow ? std::string("SteadyFlow")
                                                                             : std::string("Zebev");
                         });

// A junction with two outlets, a small pipe that cannot carry the inflow and a large one, both to free
// outfalls: the tree pass hands the junction's inflow out once, whichever outlet draws first.
class TwoOutletJunction : public ::testing::TestWithParam<TreeModel> {};

TEST_P(TwoOutletJunction, HandsItsInflowOutOnce) {
    constexpr double kInflow = 0.1; // [m3/s], three times the small pipe's full flow
    NetworkFixture net;
    const auto head = net.AddManhole(L"S1", 101.0, 3.0);
    net.AddManhole(L"J", 100.0, 3.0);
    net.AddOutfall(L"A1", 99.0);
    net.AddOutfall(L"A2", 99.0);
    net.AddCircularPipe(L"R1", L"S1", L"J", 0.5, 100.0, 101.0, 100.0);
    const auto small = net.AddCircularPipe(L"O1", L"J", L"A1", 0.2, 100.0, 100.0, 99.0);
    // At the same slope this pipe's full flow is well above 0.1 m3/s, so it can take whatever the
    // small one leaves.
    const auto large = net.AddCircularPipe(L"O2", L"J", L"A2", 0.5, 100.0, 100.0, 99.0);
    // The block outlasts the run, so inflow stays constant and the flows of the last step can be
    // checked after Run.
    net.AddInflow(head, Hydrograph::Block(0.0, 1e9, kInflow));
    InitModel(net, GetParam(), 3600.0, 30.0);
    net.Run();
    EXPECT_LE(small->Durchfluss(), small->DurchflussVollfuellung() * (1.0 + 1e-9));
    // If both outlets were offered the whole inflow, the sum would be about 0.033 + 0.1 = 0.133
    // m3/s. The split itself is left open, since it depends on which outlet draws first.
    EXPECT_NEAR(small->Durchfluss() + large->Durchfluss(), kInflow, 1e-9);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(SteadyFlowNetwork, TwoOutletJunction,
                         ::testing::Values(TreeModel::SteadyFlow, TreeModel::Zebev),
                         [](const auto& paramInfo) {
                             return paramInfo.param == TreeModel::SteadyFlow ? std::string("SteadyFlow")
                                                                             : std::string("Zebev");
                         });
