// The dynamic wave model on small networks: step length, trial loop, initial depths, flow classes, the link
// flow limits and the slot, observed through the result records and the engine objects.

#include "routing/DynamicWave.h"
#include "network/Conduit.h"
#include "network/Const.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FacadeNetwork.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Statistic.h"
#include "xsect/Xsect.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IAuslassDTO.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IBilanzZeitschrittDTO.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Sim = Orvo::Fluvio::Simulation;
using FluvioInterface::EAuslasstyp;
using FluvioInterface::ParametersatzFluvio;

constexpr double FT = 0.3048;       // metres per foot
constexpr double MANNING_N = 0.013; // concrete pipe

/// The facade with access to its engine core.
using FluvioTest::InspectableSimulation;

/// A small SI network on an inspectable facade, run under the dynamic wave with a constant inflow.
class DynamicWaveFixture : public ::testing::Test {
protected:
    static FluvioInterface::CalendarTime StartTime() {
        using namespace std::chrono;
        return sys_days{year{2024} / June / 1};
    }

    std::shared_ptr<FluvioInterface::ISchachtDTO> Manhole(const std::wstring& name, double invert,
                                                          double depth,
                                                          std::optional<double> level = std::nullopt) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + depth;
        s.Gelaendehoehe = invert + depth;
        s.Anfangswasserstand = level;
        return sim.Add(FluvioInterface::SchachtRecord(s));
    }

    std::shared_ptr<FluvioInterface::IAuslassDTO> Outfall(const std::wstring& name, double invert,
                                                          EAuslasstyp type = EAuslasstyp::Frei,
                                                          std::optional<double> stage = std::nullopt) {
        FluvioInterface::Auslass a;
        a.Name = name;
        a.Sohlhoehe = invert;
        a.Typ = type;
        a.KonstanterWasserspiegel = stage;
        return sim.Add(FluvioInterface::AuslassRecord(a));
    }

    std::shared_ptr<FluvioInterface::IRohrDTO> Pipe(FluvioInterface::Rohr r) {
        r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
        if (r.Rauigkeitsbeiwert == 0.0) {
            r.Rauigkeitsbeiwert = MANNING_N;
        }
        return sim.Add(FluvioInterface::RohrRecord(r));
    }

    std::shared_ptr<FluvioInterface::IRohrDTO> Pipe(const std::wstring& name, const std::wstring& upName,
                                                    const std::wstring& downName, double diameter,
                                                    double length, double upInvert, double downInvert) {
        FluvioInterface::Rohr r;
        r.Name = name;
        r.SchachtOben = upName;
        r.SchachtUnten = downName;
        r.Geometrie1 = diameter;
        r.Laenge = length;
        r.SohlhoeheOben = upInvert;
        r.SohlhoeheUnten = downInvert;
        return Pipe(r);
    }

    void Init(double duration, double step, ParametersatzFluvio options) {
        FluvioInterface::ParametersatzBasis basis;
        basis.SimulationAnfang = StartTime();
        basis.SimulationEnde = StartTime() + std::chrono::duration_cast<std::chrono::microseconds>(
                                                 std::chrono::duration<double>(duration));
        basis.SimulationZeitschritt = step;
        options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
        const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
        sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
    }

    /// Feeds a constant external inflow [m3/s] at a node and calls the handler after every step with the
    /// step's end time since the start [s].
    void Run(std::shared_ptr<FluvioInterface::INodeDTO> node, double inflow,
             const std::function<void(double)>& afterStep = {}) {
        sim.GetInflowEvent() += [node, inflow](FluvioInterface::ITimeStepEventArgs& e) {
            if (node) {
                node->ExternerZufluss(inflow);
            }
            e.DatenGesetzt(true);
        };
        sim.TimeStepEvent() += [afterStep](FluvioInterface::ITimeStepEventArgs& e) {
            if (afterStep) {
                afterStep(std::chrono::duration<double>(e.Zeit() - StartTime()).count());
            }
        };
        sim.Start();
    }

    Sim::FluvioSimulationImpl& Engine() { return sim.Engine(); }
    Sim::DynamicWave& Model() { return dynamic_cast<Sim::DynamicWave&>(*Engine().routing); }
    Sim::Conduit& EngineConduit(std::size_t k) { return *Engine().conduits.at(k); }
    Sim::Node& EngineNode(std::size_t k) { return *Engine().nodes.at(k); }

    static ParametersatzFluvio VariableStep(double courantFactor = 0.5, double minStep = 0.5) {
        ParametersatzFluvio options;
        options.VariablerZeitschritt = true;
        options.CourantFaktor = courantFactor;
        options.MinimalerZeitschritt = minStep;
        return options;
    }

    /// Two pipes from a manhole through a second one to a free outfall.
    void Chain(double diameter = 0.4, double length = 60.0) {
        up = Manhole(L"S0", 100.4, 3.0);
        mid = Manhole(L"S1", 100.2, 3.0);
        Outfall(L"A", 100.0);
        first = Pipe(L"R0", L"S0", L"S1", diameter, length, 100.4, 100.2);
        second = Pipe(L"R1", L"S1", L"A", diameter, length, 100.2, 100.0);
    }

    InspectableSimulation sim;
    std::shared_ptr<FluvioInterface::ISchachtDTO> up;
    std::shared_ptr<FluvioInterface::ISchachtDTO> mid;
    std::shared_ptr<FluvioInterface::IRohrDTO> first;
    std::shared_ptr<FluvioInterface::IRohrDTO> second;
};

// ---------------------------------------------------------------------------------------------------------
// Step length

struct StepCase {
    const char* name;
    bool variable;
    double courantFactor;
    double minStep;
    double fixedStep;
    bool expectFixed;
};

class DynamicWaveStep : public DynamicWaveFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DynamicWaveStep, LengthFollowsTheCourantRules) {
    const StepCase& c = GetParam();
    Chain();
    ParametersatzFluvio options = VariableStep(c.courantFactor, c.minStep);
    options.VariablerZeitschritt = c.variable;
    Init(1800.0, c.fixedStep, options);
    std::vector<double> lengths;
    double previous = 0.0;
    Run(up, 0.08, [&](double t) {
        lengths.push_back(t - previous);
        EXPECT_NEAR(sim.BilanzZeitschritt()->AktuelleZeitschrittlaenge(), t - previous, 1e-6);
        previous = t;
    });
    ASSERT_GT(lengths.size(), 2U);
    if (c.expectFixed) {
        for (const double dt : lengths) {
            EXPECT_NEAR(dt, c.fixedStep, 1e-6);
        }
        return;
    }
    EXPECT_NEAR(lengths.front(), c.minStep, 1e-6) << "the first variable step is the smallest step";
    int limited = 0;
    for (std::size_t k = 1; k < lengths.size(); ++k) {
        const double dt = lengths[k];
        EXPECT_GE(dt, c.minStep - 1e-6);
        EXPECT_LE(dt, c.fixedStep + 1e-6);
        EXPECT_NEAR(dt * 1000.0, std::round(dt * 1000.0), 1e-3) << "whole milliseconds";
        if (dt < c.fixedStep - 1e-6) {
            ++limited;
        }
    }
    EXPECT_GT(limited, 0) << "the Courant condition limits the step of this network";
    // every limited step was charged to the conduit or the node that set it
    double critical = 0.0;
    for (const Sim::Node* n : Engine().nodes) {
        critical += n->stats.courantCount;
    }
    for (const Sim::Link* l : Engine().links) {
        critical += l->stats.courantCount;
    }
    EXPECT_GE(critical, limited);
    EXPECT_LE(critical, 2.0 * static_cast<double>(lengths.size() - 1));
    EXPECT_DOUBLE_EQ(first->AnzahlZeitkritisch(), EngineConduit(0).stats.courantCount);
    // the run statistics see the same steps
    const auto balance = sim.Bilanz();
    EXPECT_GE(balance->MinimalerZeitschritt(), c.minStep - 0.005);
    EXPECT_LE(balance->MaximalerZeitschritt(), c.fixedStep + 0.005);
    EXPECT_GE(balance->DurchschnittIterationen(), 2.0);
    EXPECT_LE(balance->DurchschnittIterationen(), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamicWaveStep,
                         ::testing::Values(StepCase{"Variable", true, 0.5, 0.5, 20.0, false},
                                           StepCase{"CourantFactorZero", true, 0.0, 0.5, 7.0, true},
                                           StepCase{"FixedWhenNotVariable", false, 0.9, 0.5, 7.0, true},
                                           StepCase{"MinimumAboveFixed", true, 0.5, 8.0, 7.0, true}),
                         [](const ::testing::TestParamInfo<StepCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

// ---------------------------------------------------------------------------------------------------------
// Trial loop

TEST_F(DynamicWaveFixture, OneTrialPerStepWithTrialLimitOne) {
    Chain();
    ParametersatzFluvio options = VariableStep();
    options.MaxEinstauiterationen = 0;
    Init(900.0, 10.0, options);
    int steps = 0;
    Run(up, 0.05, [&](double) {
        ++steps;
        EXPECT_EQ(Model().steps, 1);
        EXPECT_FALSE(EngineConduit(0).bypassed) << "no bypass without a convergence test";
    });
    EXPECT_DOUBLE_EQ(Engine().statistics->iterationSum, steps);
}

TEST_F(DynamicWaveFixture, ConvergedNodesBypassTheirLinksFromTheThirdTrial) {
    // a dry chain beside a chain hit by a sudden inflow: the dry chain's inner conduit is skipped while the
    // other chain needs more trials; the conduits at outfalls are never skipped
    Manhole(L"A0", 100.4, 3.0);
    Manhole(L"A1", 100.2, 3.0);
    Outfall(L"AA", 100.0);
    up = Manhole(L"B0", 100.4, 3.0);
    mid = Manhole(L"B1", 100.2, 3.0);
    Outfall(L"BA", 100.0);
    Pipe(L"RA0", L"A0", L"A1", 0.4, 60.0, 100.4, 100.2);
    Pipe(L"RA1", L"A1", L"AA", 0.4, 60.0, 100.2, 100.0);
    first = Pipe(L"RB0", L"B0", L"B1", 0.4, 60.0, 100.4, 100.2);
    second = Pipe(L"RB1", L"B1", L"BA", 0.4, 60.0, 100.2, 100.0);
    Init(600.0, 10.0, VariableStep());
    int64_t before = 0;
    int stepsWithBypass = 0;
    Run(up, 0.15, [&](double) {
        const int64_t solutions = Model().conduitUpdates - before;
        before = Model().conduitUpdates;
        const int trials = Model().steps;
        if (trials >= 3) {
            // the dry inner conduit is solved in the first two trials only
            EXPECT_EQ(solutions, 4 * trials - (trials - 2));
            EXPECT_TRUE(EngineConduit(0).bypassed);
            EXPECT_FALSE(EngineConduit(1).bypassed);
            ++stepsWithBypass;
        } else {
            EXPECT_EQ(solutions, 4 * trials);
        }
        EXPECT_EQ(EngineConduit(0).newFlow, 0.0);
    });
    EXPECT_GT(stepsWithBypass, 0) << "the sudden inflow needs more than two trials in some step";
}

// ---------------------------------------------------------------------------------------------------------
// Initial state

TEST_F(DynamicWaveFixture, InitialDepthsAreEstimatedFromTheLinks) {
    Manhole(L"S0", 100.4, 3.0);
    Manhole(L"S1", 100.2, 3.0);
    Manhole(L"S2", 100.1, 3.0, 100.1 + 0.25); // an initial level of its own
    Outfall(L"A", 100.0);
    FluvioInterface::Rohr r;
    r.Name = L"R0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"S1";
    r.Geometrie1 = 0.5;
    r.Laenge = 50.0;
    r.SohlhoeheOben = 100.4;
    r.SohlhoeheUnten = 100.2;
    r.Anfangsdurchfluss = 0.06;
    Pipe(r);
    r.Name = L"R1";
    r.SchachtOben = L"S1";
    r.SchachtUnten = L"S2";
    r.SohlhoeheOben = 100.25; // 5 cm above the invert of S1
    r.SohlhoeheUnten = 100.1;
    r.Anfangsdurchfluss = 0.02;
    Pipe(r);
    Pipe(L"R2", L"S2", L"A", 0.5, 50.0, 100.1, 100.0);
    Init(600.0, 10.0, VariableStep());

    Sim::FluvioSimulationImpl& engine = Engine();
    engine.Validate();
    engine.InitStates();
    engine.InitQual();
    const double d0 = EngineConduit(0).newDepth;
    const double d1 = EngineConduit(1).newDepth;
    ASSERT_GT(d0, Sim::Const::FUDGE);
    ASSERT_GT(d1, Sim::Const::FUDGE);
    engine.routing->Open();

    // S0 sees only R0, S1 sees R0 and R1 (each with its upstream offset), S2 keeps its own level
    EXPECT_DOUBLE_EQ(EngineNode(0).newDepth, d0 + 0.0);
    EXPECT_DOUBLE_EQ(EngineNode(1).newDepth, ((d0 + 0.0) + (d1 + EngineConduit(1).offset1)) / 2.0);
    EXPECT_NEAR(EngineNode(2).newDepth, 0.25 / FT, 1e-9);
    // R2 starts without flow and takes the mean depth of its ends, limited to its diameter
    const Sim::Conduit& r2 = EngineConduit(2);
    const double y1 = std::clamp(EngineNode(2).newDepth - r2.offset1, 0.0, r2.xsect->yFull);
    const double y2 = std::clamp(EngineNode(3).newDepth - r2.offset2, 0.0, r2.xsect->yFull);
    EXPECT_DOUBLE_EQ(r2.newDepth, std::max(0.5 * (y1 + y2), Sim::Const::FUDGE));
}

// ---------------------------------------------------------------------------------------------------------
// Flow classes and link-flow rules

TEST_F(DynamicWaveFixture, DryConduitCarriesNothingAndReportsItsInverts) {
    Chain();
    Init(300.0, 10.0, VariableStep());
    Run(nullptr, 0.0);
    const Sim::Conduit& c = EngineConduit(0);
    EXPECT_EQ(first->FlowClass(), 0);
    EXPECT_EQ(first->Durchfluss(), 0.0);
    EXPECT_NEAR(first->WasserstandOben(), 100.4, 1e-9);
    EXPECT_NEAR(first->WasserstandUnten(), 100.2, 1e-9);
    // the head coupling of a dry conduit: g dt aMid / L b with aMid at the smallest depth
    const double aMid = c.xsect->GetArea(Sim::Const::FUDGE);
    EXPECT_DOUBLE_EQ(c.dqdh, Sim::Const::GRAVITY * Model().routingStep * aMid / c.modLength * c.barrels);
    EXPECT_EQ(c.surfArea1, Sim::Const::FUDGE * c.modLength / 2.0);
}

TEST_F(DynamicWaveFixture, SteepPipeRunsSupercritical) {
    up = Manhole(L"S0", 103.0, 3.0);
    mid = Manhole(L"S1", 100.2, 3.0);
    Outfall(L"A", 100.0);
    first = Pipe(L"R0", L"S0", L"S1", 0.4, 60.0, 103.0, 100.2); // 4.7 % slope
    second = Pipe(L"R1", L"S1", L"A", 0.6, 60.0, 100.2, 100.0);
    Init(1800.0, 10.0, VariableStep());
    Run(up, 0.05);
    EXPECT_EQ(first->FlowClass(), 4);
    EXPECT_GT(first->Froude(), 1.0);
    EXPECT_NEAR(first->Durchfluss(), 0.05, 0.0005);
}

TEST_F(DynamicWaveFixture, DropIntoManholeRunsCriticalAtTheOutlet) {
    up = Manhole(L"S0", 100.9, 3.0);
    mid = Manhole(L"S1", 100.2, 3.0);
    Outfall(L"A", 100.0);
    first = Pipe(L"R0", L"S0", L"S1", 0.4, 60.0, 100.9, 100.7); // ends 0.5 m above the invert of S1
    second = Pipe(L"R1", L"S1", L"A", 0.6, 60.0, 100.2, 100.0);
    Init(1800.0, 10.0, VariableStep());
    Run(up, 0.05);
    const Sim::Conduit& c = EngineConduit(0);
    EXPECT_EQ(first->FlowClass(), 6);
    EXPECT_EQ(c.surfArea2, 0.0) << "the manhole below a free fall gets no surface from the pipe";
    EXPECT_GT(c.surfArea1, 0.0);
    // the outlet end stands at the smaller of normal and critical depth above the pipe's outlet invert
    const double q = std::fabs(c.newFlow) / c.barrels;
    Sim::Conduit& conduit = EngineConduit(0);
    const double yEnd = std::min(conduit.GetYnorm(q), conduit.GetYcrit(q));
    EXPECT_NEAR(c.y2, conduit.node2->invertElev + conduit.offset2 + yEnd, 1e-6);
    EXPECT_NEAR(first->Durchfluss(), 0.05, 0.0005);
}

TEST_F(DynamicWaveFixture, FlowLimitCapsTheConduit) {
    up = Manhole(L"S0", 100.4, 2.0);
    mid = Manhole(L"S1", 100.2, 3.0);
    Outfall(L"A", 100.0);
    FluvioInterface::Rohr r;
    r.Name = L"R0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"S1";
    r.Geometrie1 = 0.5;
    r.Laenge = 60.0;
    r.SohlhoeheOben = 100.4;
    r.SohlhoeheUnten = 100.2;
    r.MaximalerDurchfluss = 0.03;
    first = Pipe(r);
    second = Pipe(L"R1", L"S1", L"A", 0.5, 60.0, 100.2, 100.0);
    ParametersatzFluvio options = VariableStep();
    options.Wasserrueckfuehrung = false;
    options.Schachtueberstauflaeche = FluvioInterface::ESchachtueberstauflaeche::Keine;
    Init(3600.0, 10.0, options);
    double largest = 0.0;
    Run(up, 0.06, [&](double) { largest = std::max(largest, std::fabs(first->Durchfluss())); });
    EXPECT_LE(largest, 0.03 + 1e-9);
    EXPECT_NEAR(first->Durchfluss(), 0.03, 1e-9);
    EXPECT_GT(up->TotalFloodVolume(), 0.0) << "what the pipe may not carry floods the manhole";
}

TEST_F(DynamicWaveFixture, FlapGateBlocksReverseFlowExactly) {
    // the downstream manhole is fed and backs up; the flap gate keeps the water out of the upstream one
    up = Manhole(L"S0", 100.4, 3.0);
    mid = Manhole(L"S1", 100.2, 3.0);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, 101.5);
    FluvioInterface::Rohr r;
    r.Name = L"R0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"S1";
    r.Geometrie1 = 0.4;
    r.Laenge = 60.0;
    r.SohlhoeheOben = 100.4;
    r.SohlhoeheUnten = 100.2;
    r.Rueckschlagklappe = true;
    first = Pipe(r);
    second = Pipe(L"R1", L"S1", L"A", 0.4, 60.0, 100.2, 100.0);
    Init(1800.0, 10.0, VariableStep());
    Run(mid, 0.02, [&](double) {
        EXPECT_EQ(first->Durchfluss(), 0.0);
        EXPECT_EQ(up->Volumen(), 0.0);
    });
    EXPECT_GT(mid->Wasserstand(), 100.4 + 0.4) << "the head downstream stands above the whole upstream pipe";
}

TEST_F(DynamicWaveFixture, FullPipeAgainstASteepHeadIsCapacityLimited) {
    // R0 runs full at both ends and needs a head drop larger than its fall; R1 is full only at its outlet
    up = Manhole(L"S0", 101.0, 3.0);
    mid = Manhole(L"S1", 100.5, 3.0);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, 100.9);
    first = Pipe(L"R0", L"S0", L"S1", 0.3, 100.0, 101.0, 100.5);
    second = Pipe(L"R1", L"S1", L"A", 0.6, 100.0, 100.5, 100.0);
    Init(1800.0, 10.0, VariableStep());
    Run(up, 0.1); // about 1.7 times the full flow of R0
    EXPECT_TRUE(EngineConduit(0).capacityLimited);
    EXPECT_FALSE(EngineConduit(1).capacityLimited);
}

TEST_F(DynamicWaveFixture, DummyLinkPassesTheInflowOfItsNode) {
    // a link without geometry takes the flow its upstream node receives and hands it on
    up = Manhole(L"S0", 100.4, 3.0);
    mid = Manhole(L"S1", 100.2, 3.0);
    Outfall(L"A", 100.0);
    FluvioInterface::Rohr r;
    r.Name = L"D0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"S1";
    r.Profiltyp = static_cast<FluvioInterface::EProfiltyp>(0); // no geometry
    r.Geometrie1 = 1.0;
    r.Laenge = 10.0;
    r.Rauigkeitsbeiwert = MANNING_N;
    r.SohlhoeheOben = 100.4;
    r.SohlhoeheUnten = 100.2;
    first = sim.Add(FluvioInterface::RohrRecord(r));
    second = Pipe(L"R1", L"S1", L"A", 0.4, 60.0, 100.2, 100.0);
    Init(1800.0, 10.0, VariableStep());
    Run(up, 0.04);
    EXPECT_EQ(Model().otherLinks.size(), 1U);
    EXPECT_EQ(Model().trueConduits.size(), 1U);
    EXPECT_NEAR(first->Durchfluss(), 0.04, 1e-6);
    EXPECT_NEAR(second->Durchfluss(), 0.04, 0.0004);
    EXPECT_EQ(first->FlowClass(), 0) << "only true conduits are classified";
}

TEST_F(DynamicWaveFixture, OpenChannelFullAtBothEndsCarriesAtMostItsFullFlow) {
    // an open rectangular channel drowned by the outfall and fed far beyond its capacity
    up = Manhole(L"S0", 100.3, 3.0);
    Outfall(L"A", 100.0, EAuslasstyp::Fest, 100.8); // above the channel's top at both ends
    FluvioInterface::Rohr r;
    r.Name = L"R0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"A";
    r.Profiltyp = static_cast<FluvioInterface::EProfiltyp>(52); // open rectangle
    r.Geometrie1 = 0.4;
    r.Geometrie2 = 0.6;
    r.Laenge = 60.0;
    r.Rauigkeitsbeiwert = MANNING_N;
    r.SohlhoeheOben = 100.3;
    r.SohlhoeheUnten = 100.0;
    first = sim.Add(FluvioInterface::RohrRecord(r));
    ParametersatzFluvio options = VariableStep();
    options.Wasserrueckfuehrung = false;
    Init(1800.0, 10.0, options);
    double largest = 0.0;
    Run(up, 1.0, [&](double) { largest = std::max(largest, first->Durchfluss()); });
    EXPECT_LE(largest, first->DurchflussVollfuellung() * (1.0 + 1e-9));
    EXPECT_NEAR(first->Durchfluss(), first->DurchflussVollfuellung(), 1e-6);
}

TEST_F(DynamicWaveFixture, NodeSurfaceAreaIncludesThePipes) {
    Chain();
    Init(1800.0, 10.0, VariableStep());
    Run(up, 0.05);
    const double minimum = 12.566 * FT * FT; // the smallest node area [m2]
    // the manhole between two wet pipes carries a quarter of each pipe's surface on both sides
    const double pipeWidth = EngineConduit(0).xsect->GetWidth(EngineNode(1).newDepth) * FT;
    EXPECT_GT(mid->Oberflaeche(), minimum + 0.5 * 60.0 * pipeWidth);
    EXPECT_DOUBLE_EQ(mid->Oberflaeche(), EngineNode(1).newSurfArea * FT * FT);
}

// ---------------------------------------------------------------------------------------------------------
// Preissmann slot

TEST_F(DynamicWaveFixture, SlotKeepsTheDepthOfAManholeWithoutSurfaceArea) {
    // individual surface areas without a value give the manhole no area of its own; past 96 % of the crown
    // height its depth cannot move under the slot equation
    const double crown = 0.4;
    const double level = 100.2 + 0.98 * crown;
    up = Manhole(L"S0", 100.4, 3.0);
    mid = Manhole(L"S1", 100.2, 3.0, level);
    Outfall(L"A", 100.0);
    first = Pipe(L"R0", L"S0", L"S1", crown, 60.0, 100.4, 100.2);
    second = Pipe(L"R1", L"S1", L"A", crown, 60.0, 100.2, 100.0);
    ParametersatzFluvio options = VariableStep();
    options.PreissmannSlot = true;
    options.Schachtoberflaechenberechnung = FluvioInterface::ESchachtoberflaechenberechnung::Individuell;
    Init(600.0, 10.0, options);
    Run(up, 0.05, [&](double) { EXPECT_NEAR(mid->Wasserstand(), level, 1e-9); });
}

// ---------------------------------------------------------------------------------------------------------
// Friction factor

TEST(DynamicWaveFriction, PrandtlColebrookAgreesWithTheConvergedEquation) {
    struct Case {
        double d;
        double k;
        double v;
    };
    for (const Case& c :
         {Case{1.0, 0.005, 3.0}, Case{2.0, 0.0005, 6.0}, Case{0.5, 0.01, 0.5}, Case{3.0, 1e-5, 10.0}}) {
        // fixed-point iteration of 1/sqrt(f) = -2 log10(2.51 nu / (v d sqrt(f)) + k / (3.71 d)) to
        // convergence
        double x = 8.0;
        for (int i = 0; i < 200; ++i) {
            x = -2.0 * std::log10(Sim::Const::PC_FAK1 * x / (c.v * c.d) + c.k / (Sim::Const::PC_FAK2 * c.d));
        }
        const double converged = 1.0 / (x * x);
        EXPECT_NEAR(Sim::DynamicWave::FrictionFactor(c.d, c.k, c.v), converged, 0.002 * converged)
            << "d " << c.d << " k " << c.k << " v " << c.v;
    }
}

} // namespace
