#include "routing/KinematicWave.h"
#include "routing/SteadyFlow.h"
#include "routing/TopoSort.h"
#include "routing/TreeNetwork.h"
#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using FluvioInterface::ERoutingModell;
using FluvioTest::CircleHydraulics;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

namespace {

// An inflow that lasts beyond every run; one that ended with the period would drain the pipe in the last
// step.
constexpr double kForever = 1e9;

// One pipe of 0.6 m at a slope of 1 permille from a manhole to a free outfall.
struct LongPipe {
    static constexpr double kDiameter = 0.6;

    LongPipe(Hydrograph inflow, double duration, double length = 1500.0, double step = 10.0)
        : kLength(length), kDrop(length / 1000.0) {
        head = net.AddManhole(L"S1", 100.0, 3.0);
        net.AddOutfall(L"A", 100.0 - kDrop);
        pipe = net.AddCircularPipe(L"R1", L"S1", L"A", kDiameter, kLength, 100.0, 100.0 - kDrop);
        net.AddInflow(head, std::move(inflow));
        net.Init(ERoutingModell::KinematischeWelle, duration, step);
        net.OnTimeStep([this](FluvioInterface::ITimeStepEventArgs&, double t) {
            times.push_back(t);
            outflow.push_back(net.sim.BilanzZeitschritt()->Gesamtabflussvolumen());
            flooding.push_back(net.sim.BilanzZeitschritt()->InternerAbfluss());
        });
    }

    CircleHydraulics Hand() const {
        return {kDiameter, 0.013, FluvioTest::PipeSlope(kLength, 100.0, 100.0 - kDrop)};
    }

    double kLength;
    double kDrop;
    NetworkFixture net;
    std::shared_ptr<FluvioInterface::ISchachtDTO> head;
    std::shared_ptr<FluvioInterface::IRohrDTO> pipe;
    std::vector<double> times, outflow, flooding;
};

std::vector<int64_t> MessagesOf(NetworkFixture& net) {
    auto numbers = std::make_shared<std::vector<int64_t>>();
    net.sim.ErrorEvent() += [&net, numbers](FluvioInterface::ITimeStepEventArgs&) {
        numbers->push_back(net.sim.Error()->Number());
    };
    net.Run();
    return *numbers;
}

} // namespace

TEST(KinematicWave, StepInflowReachesNormalDepthAndLeavesAtTheInflowRate) {
    constexpr double kQ = 0.12;
    LongPipe p(Hydrograph::Block(0.0, kForever, kQ), 4.0 * 3600.0);
    p.net.Run();
    const double hand = p.Hand().NormalDepth(kQ);
    EXPECT_NEAR(p.outflow.back(), kQ, 1e-4 * kQ);
    // the section's tabulated geometry is within a fraction of a percent of the exact circle
    EXPECT_NEAR(p.pipe->Wasserstand(), hand, 0.01 * hand);
    EXPECT_NEAR(p.pipe->Durchfluss(), kQ, 1e-4 * kQ);
    // The front travels at the kinematic celerity: nothing reaches the outlet in the first steps, and the
    // outflow rises without overshooting the inflow.
    EXPECT_LT(p.outflow[2], 0.01 * kQ);
    for (std::size_t k = 1; k < p.outflow.size(); ++k) {
        EXPECT_GE(p.outflow[k], p.outflow[k - 1] - 1e-12) << p.times[k];
        EXPECT_LE(p.outflow[k], kQ * (1.0 + 1e-9)) << p.times[k];
    }
}

// A pipe that has settled under a steady inflow keeps its state from step to step; a new section given by
// the host must end that, and the pipe settle at the normal depth of the new section.
TEST(KinematicWave, SettledPipeFollowsANewSection) {
    constexpr double kQ = 0.12;
    constexpr double kWider = 0.8;
    constexpr double kChange = 3.0 * 3600.0;
    LongPipe p(Hydrograph::Block(0.0, kForever, kQ), 6.0 * 3600.0, 300.0);
    double settledDepth = 0.0;
    p.net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        if (t >= kChange && settledDepth == 0.0) {
            settledDepth = p.pipe->Wasserstand();
            p.pipe->SetGeometrie(FluvioInterface::EProfiltyp::Kreis, kWider, 0.0);
        }
    });
    p.net.Run();
    const double before = p.Hand().NormalDepth(kQ);
    CircleHydraulics wider = p.Hand();
    wider.diameter = kWider;
    const double after = wider.NormalDepth(kQ);
    EXPECT_NEAR(settledDepth, before, 0.01 * before);
    EXPECT_NEAR(p.pipe->Wasserstand(), after, 0.01 * after);
    EXPECT_NEAR(p.outflow.back(), kQ, 1e-4 * kQ);
}

TEST(KinematicWave, TriangularHydrographIsTranslatedAttenuatedAndItsVolumeKept) {
    constexpr double kPeak = 0.12;
    const Hydrograph in = Hydrograph::Triangle(0.0, 1800.0, 3600.0, kPeak);
    LongPipe p(in, 3.0 * 3600.0, 600.0);
    p.net.Run();
    const auto peak = std::max_element(p.outflow.begin(), p.outflow.end());
    const double peakTime = p.times[static_cast<std::size_t>(peak - p.outflow.begin())];
    EXPECT_LT(*peak, 0.99 * kPeak);
    EXPECT_GT(*peak, 0.8 * kPeak);
    // 600 m at a celerity of about 1.3 m/s: the peak arrives some 7 minutes late.
    EXPECT_GT(peakTime, 1800.0 + 200.0);
    EXPECT_LT(peakTime, 1800.0 + 900.0);
    const auto balance = p.net.sim.Bilanz();
    const double inflow = 0.5 * 3600.0 * kPeak;
    EXPECT_NEAR(balance->ExternerZufluss(), inflow, 1e-6 * inflow);
    // The pipe has drained: what came in left at the outfall. The front of the wave reaches a dry pipe, whose
    // inlet holds only what has entered until the outlet answers, so the scheme creates no water there.
    EXPECT_LT(balance->Restvolumen(), 0.005 * inflow);
    const double error = balance->Volumenfehler();
    EXPECT_LT(std::fabs(error), 0.1);
    EXPECT_NEAR(balance->Gesamtabflussvolumen() + balance->Restvolumen(), inflow * (1.0 - error / 100.0),
                1e-3 * inflow);
    EXPECT_EQ(balance->InternerAbfluss(), 0.0);
}

// A flood wave on a base flow keeps the pipe in the tabulated range of its section, where the continuity
// residual is linear between table points and a Newton step can hit its root exactly. Between two equal
// steady states the outflow must then give back exactly what came in.
TEST(KinematicWave, FloodWaveOnABaseFlowLeavesWithItsWholeVolume) {
    constexpr double kBase = 0.05;
    constexpr double kRise = 0.1;
    // the empty pipe fills with the base flow alone, which takes it well over an hour to settle
    constexpr double kWaveStart = 5400.0;
    constexpr double kWaveEnd = 9000.0;
    constexpr double kStep = 10.0;
    const Hydrograph in({{0.0, kBase},
                         {kWaveStart, kBase},
                         {0.5 * (kWaveStart + kWaveEnd), kBase + kRise},
                         {kWaveEnd, kBase},
                         {kForever, kBase}});
    LongPipe p(in, 5.0 * 3600.0, 600.0, kStep);
    p.net.Run();
    ASSERT_EQ(p.net.sim.Error()->Number(), 0);
    // The base flow has settled before the wave and again by the end.
    const std::size_t first = static_cast<std::size_t>(
        std::find_if(p.times.begin(), p.times.end(), [](double t) { return t >= kWaveStart; }) -
        p.times.begin());
    ASSERT_LT(first, p.times.size());
    EXPECT_NEAR(p.outflow[first], kBase, 1e-3 * kBase);
    EXPECT_NEAR(p.outflow.back(), kBase, 1e-3 * kBase);
    double out = 0.0;
    for (std::size_t k = first + 1; k < p.outflow.size(); ++k)
        out += p.outflow[k] * kStep;
    const double window = p.times.back() - p.times[first];
    const double inflow = kBase * window + 0.5 * kRise * (kWaveEnd - kWaveStart);
    EXPECT_NEAR(out, inflow, 1e-4 * inflow);
}

TEST(KinematicWave, FlowAboveFullCapacityIsCappedAndTheExcessFloodsTheHead) {
    const double full = LongPipe(Hydrograph::Block(0.0, 1.0, 0.0), 1.0).Hand().FullFlow();
    LongPipe p(Hydrograph::Block(0.0, kForever, 2.0 * full), 7200.0);
    p.net.Run();
    const double qFull = p.pipe->DurchflussVollfuellung();
    // the engine's full flow of the pipe is the hand full flow
    EXPECT_NEAR(qFull, full, 0.01 * full);
    EXPECT_NEAR(p.pipe->Durchfluss(), qFull, 1e-9 * qFull);
    EXPECT_NEAR(p.outflow.back(), qFull, 1e-3 * qFull);
    // What the pipe cannot take leaves the full manhole as flooding.
    EXPECT_NEAR(p.flooding.back(), 2.0 * full - qFull, 1e-3 * full);
}

TEST(KinematicWave, AdverseSlopeIsReportedAndTheRunGoesOn) {
    NetworkFixture net;
    net.AddManhole(L"S1", 100.0, 3.0);
    net.AddManhole(L"S2", 100.2, 3.0);
    net.AddOutfall(L"A", 99.0);
    net.AddCircularPipe(L"R1", L"S1", L"S2", 0.3, 50.0, 100.0, 100.2);
    net.AddCircularPipe(L"R2", L"S2", L"A", 0.3, 50.0, 100.2, 99.0);
    net.Init(ERoutingModell::KinematischeWelle, 600.0, 10.0);
    EXPECT_EQ(MessagesOf(net), (std::vector<int64_t>{105}));
    EXPECT_EQ(net.steps, 61);
}

TEST(KinematicWave, RunsWithoutAFluvioParameterSet) {
    NetworkFixture net;
    auto head = net.AddManhole(L"S1", 100.0, 3.0);
    net.AddOutfall(L"A", 99.5);
    net.AddCircularPipe(L"R1", L"S1", L"A", 0.3, 100.0, 100.0, 99.5);
    net.AddInflow(head, Hydrograph::Block(0.0, kForever, 0.02));
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = NetworkFixture::Start();
    basis.SimulationEnde = NetworkFixture::Start() + std::chrono::minutes(30);
    basis.SimulationZeitschritt = 0.0; // becomes 5 s without a Fluvio set
    net.sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), nullptr);
    EXPECT_TRUE(MessagesOf(net).empty());
    EXPECT_EQ(net.steps, 361);
    EXPECT_NEAR(net.sim.BilanzZeitschritt()->Gesamtabflussvolumen(), 0.02, 1e-5);
}

namespace {

// Two branches join and run to a free outfall (pipes listed bottom-up); both heads receive a hydrograph that
// rises and falls over hours, slowly against the travel times of the pipes.
std::vector<double> OutletFlowOfTheTree(ERoutingModell model) {
    NetworkFixture net;
    auto s1 = net.AddManhole(L"S1", 105.0, 2.5);
    auto s2 = net.AddManhole(L"S2", 105.2, 2.5);
    net.AddManhole(L"S3", 104.0, 3.0);
    net.AddManhole(L"S4", 103.0, 3.0);
    net.AddOutfall(L"A", 102.5);
    auto r4 = net.AddCircularPipe(L"R4", L"S4", L"A", 0.5, 50.0, 103.0, 102.5);
    net.AddCircularPipe(L"R3", L"S3", L"S4", 0.5, 100.0, 104.0, 103.0);
    net.AddCircularPipe(L"R1", L"S1", L"S3", 0.3, 80.0, 105.0, 104.0);
    net.AddCircularPipe(L"R2", L"S2", L"S3", 0.3, 60.0, 105.2, 104.0);
    net.AddInflow(s1, Hydrograph::Triangle(0.0, 7200.0, 21600.0, 0.04));
    net.AddInflow(s2, Hydrograph::Triangle(3600.0, 10800.0, 21600.0, 0.03));
    net.Init(model, 8.0 * 3600.0, 10.0);
    std::vector<double> q;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        if (static_cast<int>(t) % 600 == 0)
            q.push_back(r4->Durchfluss());
    });
    net.Run();
    return q;
}

} // namespace

TEST(KinematicWave, SteadyKinematicAndDynamicWaveAgreeOnASlowlyVaryingTree) {
    const auto steady = OutletFlowOfTheTree(ERoutingModell::Stationaer);
    const auto kinematic = OutletFlowOfTheTree(ERoutingModell::KinematischeWelle);
    const auto dynamic = OutletFlowOfTheTree(ERoutingModell::DynamischeWelle);
    ASSERT_EQ(steady.size(), kinematic.size());
    ASSERT_EQ(steady.size(), dynamic.size());
    const double peak = *std::max_element(steady.begin(), steady.end());
    // both triangles are linear between their corners: the largest sum, 0.03 + 0.03, is at 3 h
    EXPECT_NEAR(peak, 0.06, 1e-9);
    double kinematicDev = 0.0;
    double dynamicDev = 0.0;
    double waveDev = 0.0;
    for (std::size_t k = 0; k < steady.size(); ++k) {
        kinematicDev = std::max(kinematicDev, std::fabs(kinematic[k] - steady[k]) / peak);
        dynamicDev = std::max(dynamicDev, std::fabs(dynamic[k] - steady[k]) / peak);
        waveDev = std::max(waveDev, std::fabs(kinematic[k] - dynamic[k]) / peak);
    }
    RecordProperty("kinematic_vs_steady_percent", std::to_string(100.0 * kinematicDev));
    RecordProperty("dynamic_vs_steady_percent", std::to_string(100.0 * dynamicDev));
    RecordProperty("kinematic_vs_dynamic_percent", std::to_string(100.0 * waveDev));
    // Steady flow has no travel time: the two waves lag it by a few minutes, most while the pipes fill.
    EXPECT_LT(kinematicDev, 0.04);
    EXPECT_LT(dynamicDev, 0.04);
    // Free-flowing pipes on a steep enough slope: the dynamic wave behaves kinematically.
    EXPECT_LT(waveDev, 0.01);
    const double kinematicPeak = *std::max_element(kinematic.begin(), kinematic.end());
    const double dynamicPeak = *std::max_element(dynamic.begin(), dynamic.end());
    EXPECT_NEAR(kinematicPeak, peak, 0.005 * peak);
    EXPECT_NEAR(dynamicPeak, peak, 0.005 * peak);
}

namespace Sim = Orvo::Fluvio::Simulation;

TEST(KinematicWave, LinkThatIsNeitherConduitNorPumpMustLeaveAStorageNode) {
    // weirs, orifices, outlets and slide gates take their flow from a storage node's level
    for (const bool belowStorage : {false, true}) {
        FluvioTest::TreeNetwork net;
        auto& upstream = net.Manhole(L"S1", 101.0);
        auto& outfall = net.Outlet(L"A", 100.0);
        upstream.isStorage = belowStorage;
        auto* regulator = new Sim::Link(net.engine);
        regulator->Init(L"S1", L"A");
        static_cast<Sim::NetObject*>(regulator)->Init(L"W1");
        ASSERT_EQ(regulator->node2, &outfall);
        Sim::TopoSort sorter(net.engine);
        sorter.SortLinks();
        sorter.ValidateTreeLayout();
        if (belowStorage) {
            EXPECT_EQ(net.engine.lastLevel, FluvioInterface::ErrorLevel::Keiner);
        } else {
            EXPECT_EQ(net.engine.lastNumber, 116);
            EXPECT_EQ(net.engine.lastMessage, L"W1: Regulator links must be outlets of storage nodes");
        }
    }
}
