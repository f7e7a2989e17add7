#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/ETimeStep.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using FluvioInterface::ERoutingModell;
using FluvioTest::NetworkFixture;

namespace {

constexpr double kDryWeather = 0.01; // [m3/s] at the head manhole
constexpr double kPreRun = 4.0 * 3600.0;
constexpr double kPreRunStep = 10.0;
constexpr double kMainStep = 5.0;

struct PreRunCase {
    const char* name;
    ERoutingModell preRunModel;
    ERoutingModell mainModel;
};

void PrintTo(const PreRunCase& c, std::ostream* os) {
    *os << c.name;
}

const PreRunCase kCases[] = {
    {"steady_before_dynamic", ERoutingModell::Stationaer, ERoutingModell::DynamischeWelle},
    {"kinematic_before_dynamic", ERoutingModell::KinematischeWelle, ERoutingModell::DynamischeWelle},
    {"dynamic_before_dynamic", ERoutingModell::DynamischeWelle, ERoutingModell::DynamischeWelle},
    {"dynamic_before_kinematic", ERoutingModell::DynamischeWelle, ERoutingModell::KinematischeWelle},
    // a pre-run model the engine does not know: the pre-run runs a fresh model of the main kind
    {"unnamed_before_kinematic", static_cast<ERoutingModell>(9), ERoutingModell::KinematischeWelle},
};

// What one event showed: its time since the start, whether it belonged to the pre-run, the step's outflow.
struct Seen {
    double t;
    bool preRun;
    double outflow;
};

class PreRun : public ::testing::TestWithParam<PreRunCase> {};

} // namespace

TEST_P(PreRun, EndsSteadyAtTheDryWeatherFlowAndTheMainRunStartsFromIt) {
    const PreRunCase& c = GetParam();
    NetworkFixture net;
    auto head = net.AddManhole(L"S1", 102.0, 3.0);
    net.AddManhole(L"S2", 101.0, 3.0);
    net.AddManhole(L"S3", 100.0, 3.0);
    net.AddOutfall(L"A", 99.5);
    net.AddCircularPipe(L"R3", L"S3", L"A", 0.3, 50.0, 100.0, 99.5);
    net.AddCircularPipe(L"R2", L"S2", L"S3", 0.3, 100.0, 101.0, 100.0);
    net.AddCircularPipe(L"R1", L"S1", L"S2", 0.3, 100.0, 102.0, 101.0);
    FluvioInterface::ParametersatzFluvio options;
    options.TWRoutingModell = c.preRunModel;
    options.TWVorlauf = FluvioInterface::Duration(kPreRun);
    options.TWZeitschritt = FluvioInterface::Duration(kPreRunStep);
    options.TWMinDurchflussaenderung = 1e-8;
    net.Init(c.mainModel, 600.0, kMainStep, options);
    net.sim.GetInflowEvent() +=
        [&](FluvioInterface::ITimeStepEventArgs&) { head->TrockenwetterZufluss(kDryWeather); };
    std::vector<Seen> seen;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs& e, double t) {
        seen.push_back(
            {t, e.Trockenwetterinitialisierung(), net.sim.BilanzZeitschritt()->Gesamtabflussvolumen()});
    });
    int preRunSteps = -1;
    double preRunEnd = 0.0;
    double preRunOutflow = 0.0;
    net.sim.FinishDryWeatherEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        preRunSteps = static_cast<int>(e.Step());
        preRunEnd = NetworkFixture::SecondsSinceStart(e);
        preRunOutflow = net.sim.BilanzZeitschritt()->Gesamtabflussvolumen();
    };
    net.Run();

    ASSERT_GT(preRunSteps, 52);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(preRunSteps) + 121U);
    // The pre-run runs from the start shifted back by its duration, in its own step ...
    EXPECT_TRUE(seen.front().preRun);
    EXPECT_NEAR(seen.front().t, -kPreRun + kPreRunStep, 1e-3);
    // ... and ends on the steady test, well before its time is up, with the dry-weather flow leaving. The
    // pre-run skips steps whose continuity error stays within 1 %, so the flows settle within that much.
    EXPECT_LT(preRunEnd, -600.0);
    EXPECT_NEAR(preRunOutflow, kDryWeather, 0.01 * kDryWeather);
    EXPECT_EQ(net.sim.Bilanz()->AnzahlTrockenwetterZeitschritte(), preRunSteps);
    // The main run starts at the original start in its own step, from the pre-run's flows: its first step
    // already passes the dry-weather flow on.
    const Seen& first = seen[static_cast<std::size_t>(preRunSteps)];
    EXPECT_FALSE(first.preRun);
    EXPECT_NEAR(first.t, kMainStep, 1e-3);
    EXPECT_NEAR(first.outflow, kDryWeather, 0.01 * kDryWeather);
    EXPECT_NEAR(seen.back().t, 600.0 + kMainStep, 1e-3);
    EXPECT_NEAR(seen.back().outflow, kDryWeather, 0.01 * kDryWeather);
}

INSTANTIATE_TEST_SUITE_P(Models, PreRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PreRunCase>& i) {
                             return std::string(i.param.name);
                         });
