// Whole networks under the dynamic wave: uniform flow, backwater, continuity under a hydrograph, surcharge,
// flooding, ponding and water return, an adverse pipe and the Preissmann slot, each checked against hand
// hydraulics and against the sanity of every level and flow in every step.

#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using FluvioInterface::EAuslasstyp;
using FluvioInterface::ERoutingModell;
using FluvioInterface::ESchachtueberstauflaeche;
using FluvioInterface::ParametersatzFluvio;
using FluvioTest::CircleHydraulics;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;
using FluvioTest::PipeSlope;

constexpr double MANNING_N = 0.013;

/// Manning friction loss of a full circular pipe [m].
double FullPipeHeadLoss(double q, double diameter, double length) {
    const double area = std::acos(-1.0) / 4.0 * diameter * diameter;
    const double conveyance = area * std::pow(diameter / 4.0, 2.0 / 3.0) / MANNING_N;
    return length * (q / conveyance) * (q / conveyance);
}

/// A network fixture that checks in every step that no level lies below its invert, no value is NaN and
/// the continuity of the run stays within bounds.
class DynamicWaveNetwork : public ::testing::Test {
protected:
    struct WatchedNode {
        std::shared_ptr<FluvioInterface::INodeDTO> node;
        double invert;
    };

    std::shared_ptr<FluvioInterface::ISchachtDTO> Manhole(const std::wstring& name, double invert,
                                                          double depth, bool pressureTight = false) {
        auto node = net.AddManhole(name, invert, depth, pressureTight);
        watchedNodes.push_back({node, invert});
        return node;
    }

    std::shared_ptr<FluvioInterface::IAuslassDTO> Outfall(const std::wstring& name, double invert,
                                                          EAuslasstyp type = EAuslasstyp::Frei,
                                                          std::optional<double> stage = std::nullopt) {
        auto node = net.AddOutfall(name, invert, type, stage);
        watchedNodes.push_back({node, invert});
        return node;
    }

    std::shared_ptr<FluvioInterface::IRohrDTO> Pipe(const std::wstring& name, const std::wstring& up,
                                                    const std::wstring& down, double diameter, double length,
                                                    double upInvert, double downInvert) {
        auto pipe = net.AddCircularPipe(name, up, down, diameter, length, upInvert, downInvert, MANNING_N);
        watchedLinks.push_back(pipe);
        return pipe;
    }

    static ParametersatzFluvio VariableStep() {
        ParametersatzFluvio options;
        options.VariablerZeitschritt = true;
        options.CourantFaktor = 0.5;
        options.MinimalerZeitschritt = 0.5;
        return options;
    }

    /// Runs the dynamic wave and checks the sanity of every watched value in every step.
    void Run(double duration, double step, ParametersatzFluvio options) {
        net.Init(ERoutingModell::DynamischeWelle, duration, step, options);
        net.OnTimeStep([this](FluvioInterface::ITimeStepEventArgs&, double) {
            for (const WatchedNode& w : watchedNodes) {
                const double level = w.node->Wasserstand();
                ASSERT_TRUE(std::isfinite(level));
                ASSERT_GE(level, w.invert - 1e-9) << "negative depth";
                ASSERT_TRUE(std::isfinite(w.node->Volumen()));
                ASSERT_GE(w.node->Volumen(), 0.0);
            }
            for (const auto& link : watchedLinks) {
                ASSERT_TRUE(std::isfinite(link->Durchfluss()));
                ASSERT_TRUE(std::isfinite(link->Wasserstand()));
                ASSERT_GE(link->Wasserstand(), 0.0);
                ASSERT_TRUE(std::isfinite(link->Froude()));
            }
        });
        net.Run();
        ASSERT_EQ(net.sim.Error()->Number(), 0) << "the run raised a message";
        ASSERT_GT(net.steps, 0);
    }

    double Depth(const std::shared_ptr<FluvioInterface::ISchachtDTO>& node, double invert) const {
        return node->Wasserstand() - invert;
    }

    NetworkFixture net;
    std::vector<WatchedNode> watchedNodes;
    std::vector<std::shared_ptr<FluvioInterface::IRohrDTO>> watchedLinks;
};

/// Normal depth [m] of a circle under Prandtl-Colebrook friction, from the circle's geometry and the
/// converged Colebrook-White equation.
double ColebrookNormalDepth(double q, double diameter, double slope, double roughnessMm) {
    constexpr double g = 9.81;
    constexpr double viscosityTerm = 3.288e-6; // 2.51 times the kinematic viscosity of water [m2/s]
    const CircleHydraulics circle{diameter, MANNING_N, slope};
    const auto flow = [&](double y) {
        const double a = circle.Area(y);
        const double r = a / circle.Perimeter(y);
        const double d = 4.0 * r;
        // 1 / sqrt(lambda) = -2 log10(2.51 nu / (v d sqrt(lambda)) + k / (3.71 d)), v = sqrt(8 g r S /
        // lambda)
        double x = 8.0;
        double v = 1.0;
        for (int i = 0; i < 200; ++i) {
            v = x * std::sqrt(8.0 * g * r * slope);
            x = -2.0 * std::log10(viscosityTerm * x / (v * d) + roughnessMm * 0.001 / (3.71 * d));
        }
        return a * v;
    };
    double lo = 0.0;
    double hi = 0.9 * diameter;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (flow(mid) < q ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// A long chain under constant inflow settles at the normal depth of the circle far from the outlet, under
// Manning and under Prandtl-Colebrook friction.
class DynamicWaveNormalDepth : public DynamicWaveNetwork, public ::testing::WithParamInterface<bool> {};

TEST_P(DynamicWaveNormalDepth, LongPipeSettlesAtNormalDepth) {
    const bool prandtlColebrook = GetParam();
    constexpr int pipes = 10;
    constexpr double diameter = 0.6;
    constexpr double length = 100.0;
    constexpr double drop = 0.3; // per pipe
    constexpr double q = 0.12;
    constexpr double sandRoughness = 1.5; // [mm]
    std::vector<std::shared_ptr<FluvioInterface::ISchachtDTO>> nodes;
    for (int i = 0; i < pipes; ++i) {
        nodes.push_back(Manhole(L"S" + std::to_wstring(i), 100.0 - drop * i, 3.0));
    }
    Outfall(L"A", 100.0 - drop * pipes, EAuslasstyp::Normal);
    for (int i = 0; i < pipes; ++i) {
        FluvioInterface::Rohr r;
        r.Name = L"R" + std::to_wstring(i);
        r.SchachtOben = L"S" + std::to_wstring(i);
        r.SchachtUnten = i + 1 < pipes ? L"S" + std::to_wstring(i + 1) : L"A";
        r.Geometrie1 = diameter;
        r.Laenge = length;
        r.Rauigkeitsbeiwert = prandtlColebrook ? sandRoughness : MANNING_N;
        r.Rauigkeitsansatz = prandtlColebrook;
        r.SohlhoeheOben = 100.0 - drop * i;
        r.SohlhoeheUnten = 100.0 - drop * (i + 1);
        watchedLinks.push_back(net.sim.Add(FluvioInterface::RohrRecord(r)));
    }
    net.AddInflow(nodes.front(), Hydrograph::Block(0.0, 1e9, q));
    Run(3.0 * 3600.0, 10.0, VariableStep());

    const double slope = PipeSlope(length, 100.0, 100.0 - drop);
    const double yNormal = prandtlColebrook ? ColebrookNormalDepth(q, diameter, slope, sandRoughness)
                                            : CircleHydraulics{diameter, MANNING_N, slope}.NormalDepth(q);
    for (int i : {3, 5, 8}) {
        EXPECT_NEAR(Depth(nodes[static_cast<std::size_t>(i)], 100.0 - drop * i), yNormal, 0.02 * yNormal)
            << "node " << i;
        EXPECT_NEAR(watchedLinks[static_cast<std::size_t>(i)]->Wasserstand(), yNormal, 0.02 * yNormal);
        EXPECT_NEAR(watchedLinks[static_cast<std::size_t>(i)]->Durchfluss(), q, 0.005 * q);
        EXPECT_EQ(watchedLinks[static_cast<std::size_t>(i)]->FlowClass(), 3); // subcritical, both ends wet
        EXPECT_GT(watchedLinks[static_cast<std::size_t>(i)]->Froude(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Friction, DynamicWaveNormalDepth, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& paramInfo) {
                             return std::string(paramInfo.param ? "PrandtlColebrook" : "Manning");
                         });

// A pipe chain into an outfall whose fixed stage drowns it: the outlet shows the stage, every manhole
// upstream the stage plus the full-pipe friction loss of the pipes below it.
TEST_F(DynamicWaveNetwork, FixedStageOutfallBacksWaterUp) {
    constexpr double diameter = 0.5;
    constexpr double length = 100.0;
    constexpr double q = 0.15;
    constexpr double stage = 101.2; // 0.5 m above the crown at the outlet
    auto s0 = Manhole(L"S0", 100.6, 4.0);
    auto s1 = Manhole(L"S1", 100.4, 4.0);
    auto s2 = Manhole(L"S2", 100.2, 4.0);
    auto outfall = Outfall(L"A", 100.0, EAuslasstyp::Fest, stage);
    Pipe(L"R0", L"S0", L"S1", diameter, length, 100.6, 100.4);
    Pipe(L"R1", L"S1", L"S2", diameter, length, 100.4, 100.2);
    auto last = Pipe(L"R2", L"S2", L"A", diameter, length, 100.2, 100.0);
    net.AddInflow(s0, Hydrograph::Block(0.0, 1e9, q));
    Run(2.0 * 3600.0, 10.0, VariableStep());

    const double hf = FullPipeHeadLoss(q, diameter, length);
    EXPECT_NEAR(outfall->Wasserstand(), stage, 1e-9);
    EXPECT_NEAR(last->WasserstandUnten(), stage, 1e-9);
    EXPECT_NEAR(s2->Wasserstand(), stage + hf, 0.03 * hf);
    EXPECT_NEAR(s1->Wasserstand(), stage + 2.0 * hf, 0.03 * 2.0 * hf);
    EXPECT_NEAR(s0->Wasserstand(), stage + 3.0 * hf, 0.03 * 3.0 * hf);
    EXPECT_NEAR(last->Durchfluss(), q, 0.005 * q);
}

// A rising and falling hydrograph routed through a chain arrives with its whole volume.
TEST_F(DynamicWaveNetwork, HydrographVolumeIsConserved) {
    auto s0 = Manhole(L"S0", 101.0, 3.0);
    Manhole(L"S1", 100.6, 3.0);
    Manhole(L"S2", 100.2, 3.0);
    Manhole(L"S3", 99.8, 3.0);
    auto outfall = Outfall(L"A", 99.4);
    Pipe(L"R0", L"S0", L"S1", 0.5, 80.0, 101.0, 100.6);
    Pipe(L"R1", L"S1", L"S2", 0.5, 80.0, 100.6, 100.2);
    Pipe(L"R2", L"S2", L"S3", 0.6, 80.0, 100.2, 99.8);
    Pipe(L"R3", L"S3", L"A", 0.6, 80.0, 99.8, 99.4);
    constexpr double peak = 0.25;
    net.AddInflow(s0, Hydrograph::Triangle(0.0, 1200.0, 3600.0, peak));
    Run(4.0 * 3600.0, 10.0, VariableStep());

    const auto balance = net.sim.Bilanz();
    const double inflowVolume = 0.5 * 3600.0 * peak;
    EXPECT_NEAR(balance->ExternerZufluss(), inflowVolume, 0.01 * inflowVolume);
    EXPECT_LT(std::fabs(balance->Volumenfehler()), 0.1);
    EXPECT_NEAR(balance->Gesamtabflussvolumen() + balance->Restvolumen(), inflowVolume, 0.002 * inflowVolume);
    EXPECT_NEAR(outfall->UeberstauVolumen(), balance->Gesamtabflussvolumen(), 1e-4 * inflowVolume);
    // the whole hydrograph passes every pipe once, and no pipe flows longer than the run
    for (const auto& pipe : watchedLinks) {
        EXPECT_NEAR(pipe->GanglinieVolumen(), inflowVolume, 0.02 * inflowVolume);
        EXPECT_LE(pipe->GanglinieDauer(), 4.0 * 60.0);
    }
}

// An inflow above the pipes' capacity surcharges a pressure-tight manhole above its lid without flooding;
// the heads follow the full-pipe friction losses down to the drowned outlet.
TEST_F(DynamicWaveNetwork, PressureTightManholeSurchargesWithoutFlooding) {
    constexpr double diameter = 0.3;
    constexpr double length = 100.0;
    constexpr double stage = 100.5;
    const CircleHydraulics circle{diameter, MANNING_N, PipeSlope(length, 100.5, 100.0)};
    const double q = 1.5 * circle.FullFlow();
    auto s0 = Manhole(L"S0", 101.0, 1.5, true);
    auto s1 = Manhole(L"S1", 100.5, 3.0);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, stage);
    Pipe(L"R0", L"S0", L"S1", diameter, length, 101.0, 100.5);
    auto last = Pipe(L"R1", L"S1", L"A", diameter, length, 100.5, 100.0);
    net.AddInflow(s0, Hydrograph::Block(0.0, 1e9, q));
    Run(2.0 * 3600.0, 10.0, VariableStep());

    const double hf = FullPipeHeadLoss(q, diameter, length);
    EXPECT_GT(s0->Wasserstand(), 101.0 + 1.5) << "the level stands above the pressure-tight lid";
    EXPECT_NEAR(s1->Wasserstand(), stage + hf, 0.03 * hf);
    EXPECT_NEAR(s0->Wasserstand(), stage + 2.0 * hf, 0.03 * 2.0 * hf);
    EXPECT_NEAR(last->Durchfluss(), q, 0.005 * q);
    EXPECT_EQ(s0->Ueberstaudauer(), 0.0);
    EXPECT_EQ(s0->TotalFloodVolume(), 0.0);
    EXPECT_GT(s0->Einstaudauer(), 0.0);
    EXPECT_EQ(net.sim.Bilanz()->InternerAbfluss(), 0.0);
    // the run ends with full pipes: the storage of the half pipe at the outfall, which no node equation
    // carries, and the surcharge equation keep the error above that of a drained run
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 1.0);
}

// Entrance and exit losses of a drowned pipe add their share of the velocity head to the friction loss.
TEST_F(DynamicWaveNetwork, LocalLossesAddVelocityHeads) {
    constexpr double diameter = 0.4;
    constexpr double length = 80.0;
    constexpr double q = 0.2;
    constexpr double entrance = 0.5;
    constexpr double exit = 1.0;
    constexpr double stage = 101.0;
    auto s0 = Manhole(L"S0", 100.4, 3.0);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, stage);
    FluvioInterface::Rohr r;
    r.Name = L"R0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"A";
    r.Geometrie1 = diameter;
    r.Laenge = length;
    r.Rauigkeitsbeiwert = MANNING_N;
    r.SohlhoeheOben = 100.4;
    r.SohlhoeheUnten = 100.0;
    r.EintrittsverlustBer = entrance;
    r.AustrittsverlustBer = exit;
    watchedLinks.push_back(net.sim.Add(FluvioInterface::RohrRecord(r)));
    net.AddInflow(s0, Hydrograph::Block(0.0, 1e9, q));
    Run(3600.0, 10.0, VariableStep());

    const double area = std::acos(-1.0) / 4.0 * diameter * diameter;
    const double velocityHead = (q / area) * (q / area) / (2.0 * 9.81);
    const double expected = FullPipeHeadLoss(q, diameter, length) + (entrance + exit) * velocityHead;
    EXPECT_NEAR(s0->Wasserstand() - stage, expected, 0.03 * expected);
}

// A force main running full loses head by Hazen-Williams.
TEST_F(DynamicWaveNetwork, ForceMainFollowsHazenWilliams) {
    constexpr double diameter = 0.3;
    constexpr double length = 200.0;
    constexpr double q = 0.1;
    constexpr double hazenWilliamsC = 120.0;
    constexpr double stage = 102.0;
    auto s0 = Manhole(L"S0", 100.5, 2.0, true);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, stage);
    FluvioInterface::Rohr r;
    r.Name = L"R0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"A";
    r.Profiltyp = static_cast<FluvioInterface::EProfiltyp>(50); // force main; the second value is C / 1000
    r.Geometrie1 = diameter;
    r.Geometrie2 = hazenWilliamsC / 1000.0;
    r.Laenge = length;
    r.Rauigkeitsbeiwert = MANNING_N;
    r.SohlhoeheOben = 100.5;
    r.SohlhoeheUnten = 100.0;
    watchedLinks.push_back(net.sim.Add(FluvioInterface::RohrRecord(r)));
    net.AddInflow(s0, Hydrograph::Block(0.0, 1e9, q));
    Run(3600.0, 10.0, VariableStep());

    // v = 0.849 C R^0.63 S^0.54 in SI units
    const double area = std::acos(-1.0) / 4.0 * diameter * diameter;
    const double v = q / area;
    const double friction =
        std::pow(v / (0.849 * hazenWilliamsC * std::pow(diameter / 4.0, 0.63)), 1.0 / 0.54);
    EXPECT_NEAR(s0->Wasserstand() - stage, friction * length, 0.02 * friction * length);
    EXPECT_NEAR(watchedLinks.front()->Durchfluss(), q, 0.005 * q);
}

// The same overloaded network floods (water lost), returns its water from the manhole, or ponds it on the
// surface; in each case every cubic metre is accounted for.
struct OverloadCase {
    const char* name;
    bool waterReturn;
    ESchachtueberstauflaeche ponding;
};

class DynamicWaveOverload : public DynamicWaveNetwork, public ::testing::WithParamInterface<OverloadCase> {};

TEST_P(DynamicWaveOverload, VolumeAboveTheLidIsAccountedFor) {
    const OverloadCase& c = GetParam();
    constexpr double diameter = 0.3;
    constexpr double length = 80.0;
    constexpr double lidDepth = 1.5;
    constexpr double pondedArea = 100.0;
    const CircleHydraulics circle{diameter, MANNING_N, PipeSlope(length, 101.0, 100.6)};
    const double peak = 2.5 * circle.FullFlow();

    FluvioInterface::Schacht top;
    top.Name = L"S0";
    top.Sohlhoehe = 101.0;
    top.Deckelhoehe = 101.0 + lidDepth;
    top.Gelaendehoehe = top.Deckelhoehe;
    top.Ueberstauflaeche = pondedArea;
    auto s0 = net.sim.Add(FluvioInterface::SchachtRecord(top));
    watchedNodes.push_back({s0, 101.0});
    Manhole(L"S1", 100.6, 2.5);
    auto outfall = Outfall(L"A", 100.2);
    Pipe(L"R0", L"S0", L"S1", diameter, length, 101.0, 100.6);
    Pipe(L"R1", L"S1", L"A", diameter, length, 100.6, 100.2);
    net.AddInflow(s0, Hydrograph::Triangle(0.0, 900.0, 1800.0, peak));

    double maxLevel = 0.0;
    double maxStoredAboveLid = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        maxLevel = std::max(maxLevel, s0->Wasserstand());
        maxStoredAboveLid = std::max(maxStoredAboveLid, s0->Volumen() - s0->MaximaleKapazitaet());
    });
    ParametersatzFluvio options = VariableStep();
    options.Wasserrueckfuehrung = c.waterReturn;
    options.Schachtueberstauflaeche = c.ponding;
    Run(3.0 * 3600.0, 10.0, options);

    const auto balance = net.sim.Bilanz();
    const double inflowVolume = 0.5 * 1800.0 * peak;
    EXPECT_NEAR(balance->ExternerZufluss(), inflowVolume, 0.01 * inflowVolume);
    // the balance books where the water went: what left the system (outfall and flooding) plus what is
    // left in it is what came in, up to the reported error, which the surcharge equation keeps near 1 %
    const double in = balance->ExternerZufluss() + balance->AnfangsvolumenSystem();
    const double out = balance->Gesamtabflussvolumen() + balance->Restvolumen();
    constexpr double cubicFoot = 0.3048 * 0.3048 * 0.3048; // budgets within 1 ft3 report a tiny error
    EXPECT_NEAR(balance->Volumenfehler(), 100.0 * (1.0 - out / in), 100.0 * cubicFoot / in);
    EXPECT_LT(std::fabs(balance->Volumenfehler()), 1.5);
    if (!c.waterReturn) {
        // flooding: the excess left the system at the manhole and is booked as its flood volume
        EXPECT_GT(balance->InternerAbfluss(), 0.05 * inflowVolume);
        EXPECT_NEAR(balance->InternerAbfluss(), s0->TotalFloodVolume(), 0.001 * inflowVolume);
        EXPECT_NEAR(balance->Gesamtabflussvolumen() - balance->InternerAbfluss(), outfall->UeberstauVolumen(),
                    0.002 * inflowVolume);
        EXPECT_LE(maxLevel, 101.0 + lidDepth + 1e-6);
    } else {
        // the excess stayed in the manhole and left later through the pipes
        EXPECT_GT(maxStoredAboveLid, 0.05 * inflowVolume);
        EXPECT_NEAR(balance->InternerAbfluss(), 0.0, 1e-6 * inflowVolume);
        EXPECT_NEAR(balance->Gesamtabflussvolumen(), outfall->UeberstauVolumen(), 0.002 * inflowVolume);
        if (c.ponding == ESchachtueberstauflaeche::Individuell) {
            // the ponded water stands on the surface over the ponded area
            EXPECT_GT(maxLevel, 101.0 + lidDepth + 0.01);
            EXPECT_NEAR(maxLevel - (101.0 + lidDepth), maxStoredAboveLid / pondedArea,
                        0.2 * maxStoredAboveLid / pondedArea);
        } else {
            // returned water does not raise the level above the lid
            EXPECT_LE(maxLevel, 101.0 + lidDepth + 0.001);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamicWaveOverload,
                         ::testing::Values(OverloadCase{"Flooding", false, ESchachtueberstauflaeche::Keine},
                                           OverloadCase{"WaterReturn", true, ESchachtueberstauflaeche::Keine},
                                           OverloadCase{"Ponding", true,
                                                        ESchachtueberstauflaeche::Individuell}),
                         [](const ::testing::TestParamInfo<OverloadCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

// A pipe laid against the fall is turned round by the engine; water fills the low manhole until it spills
// over the high invert and then passes the whole inflow, reported in the host's direction of the pipe.
TEST_F(DynamicWaveNetwork, AdversePipeFillsThenPasses) {
    constexpr double q = 0.05;
    auto s0 = Manhole(L"S0", 100.0, 3.0);
    Manhole(L"S1", 100.3, 3.0);
    Outfall(L"A", 99.9);
    auto adverse = Pipe(L"R0", L"S0", L"S1", 0.4, 60.0, 100.0, 100.3);
    auto last = Pipe(L"R1", L"S1", L"A", 0.4, 60.0, 100.3, 99.9);
    net.AddInflow(s0, Hydrograph::Block(0.0, 1e9, q));
    Run(2.0 * 3600.0, 10.0, VariableStep());

    EXPECT_GT(s0->Wasserstand(), 100.3) << "the low manhole fills above the high invert";
    EXPECT_NEAR(last->Durchfluss(), q, 0.005 * q);
    // the engine reversed the pipe, so the host's flow from S0 to S1 shows as negative
    EXPECT_NEAR(adverse->Durchfluss(), -q, 0.005 * q);
    EXPECT_NEAR(adverse->WasserstandOben(), s0->Wasserstand(), 1e-6);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 1.0); // ends with water in the pipes
}

// The Preissmann slot changes how a manhole passes its crown, not the surcharged steady state: both
// variants reach the hand-computed heads.
class DynamicWaveSlot : public DynamicWaveNetwork, public ::testing::WithParamInterface<bool> {};

TEST_P(DynamicWaveSlot, SurchargedHeadsWithAndWithoutSlot) {
    constexpr double diameter = 0.4;
    constexpr double length = 80.0;
    constexpr double stage = 100.9;
    const CircleHydraulics circle{diameter, MANNING_N, PipeSlope(length, 100.8, 100.4)};
    const double q = 1.2 * circle.FullFlow();
    auto s0 = Manhole(L"S0", 100.8, 3.0);
    auto s1 = Manhole(L"S1", 100.4, 3.0);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, stage);
    Pipe(L"R0", L"S0", L"S1", diameter, length, 100.8, 100.4);
    Pipe(L"R1", L"S1", L"A", diameter, length, 100.4, 100.0);
    net.AddInflow(s0, Hydrograph::Block(0.0, 1e9, q));
    ParametersatzFluvio options = VariableStep();
    options.PreissmannSlot = GetParam();
    Run(2.0 * 3600.0, 10.0, options);

    const double hf = FullPipeHeadLoss(q, diameter, length);
    EXPECT_NEAR(s1->Wasserstand(), stage + hf, 0.03 * hf);
    EXPECT_NEAR(s0->Wasserstand(), stage + 2.0 * hf, 0.03 * 2.0 * hf);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 1.0); // ends surcharged
}

INSTANTIATE_TEST_SUITE_P(Slot, DynamicWaveSlot, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& paramInfo) {
                             return std::string(paramInfo.param ? "On" : "Off");
                         });

} // namespace
