// Pollutants routed through whole networks built through the facade: conservation of a tracer, decay over
// the travel time, a treatment in a running network, and what the host writes.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IAbwasserbehandlung.h>
#include <FluvioInterface/ISchmutzfracht.h>
#include <FluvioInterface/ISchmutzfrachtDTO.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace FluvioInterface;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

/// Three 300 m pipes of 0.6 m falling 0.6 m each from M1 to a free outfall, with an inflow at M1 whose
/// external concentration of pollutant 0 is fixed.
struct Chain {
    explicit Chain(double perDay, Hydrograph inflow, double concentration = 50.0) {
        pollutant = net.sim.Add(SchmutzfrachtRecord({L"CSB", perDay}));
        for (int i = 0; i < 3; ++i)
            manholes.push_back(net.AddManhole(L"M" + std::to_wstring(i + 1), 10.0 - 0.6 * i, 3.0));
        outfall = net.AddOutfall(L"Out", 8.2);
        for (int i = 0; i < 3; ++i) {
            const std::wstring down = i < 2 ? L"M" + std::to_wstring(i + 2) : L"Out";
            pipes.push_back(net.AddCircularPipe(L"P" + std::to_wstring(i + 1), L"M" + std::to_wstring(i + 1),
                                                down, 0.6, 300.0, 10.0 - 0.6 * i, 9.4 - 0.6 * i));
        }
        net.AddInflow(manholes[0], std::move(inflow));
        net.sim.GetInflowEvent() += [this, concentration](ITimeStepEventArgs&) {
            manholes[0]->ExternGueteKonzentrationSet(0, concentration);
        };
    }

    /// A side manhole S1 joining at M2 through 200 m of DN 400, whose inflow carries 200 of pollutant 0.
    void AddSideBranch(Hydrograph inflow) {
        side = net.AddManhole(L"S1", 9.8, 3.0);
        net.AddCircularPipe(L"PS", L"S1", L"M2", 0.4, 200.0, 9.8, 9.4);
        net.AddInflow(side, std::move(inflow));
        net.sim.GetInflowEvent() +=
            [this](ITimeStepEventArgs&) { side->ExternGueteKonzentrationSet(0, 200.0); };
    }

    NetworkFixture net;
    std::shared_ptr<ISchmutzfrachtDTO> pollutant;
    std::vector<std::shared_ptr<ISchachtDTO>> manholes;
    std::shared_ptr<ISchachtDTO> side;
    std::shared_ptr<IAuslassDTO> outfall;
    std::vector<std::shared_ptr<IRohrDTO>> pipes;
};

TEST(QualityNetwork, ConservativeTracerIsBalancedToTheHydraulicContinuity) {
    Chain chain(0.0, Hydrograph::Triangle(0.0, 1800.0, 3600.0, 0.15));
    chain.net.Init(ERoutingModell::DynamischeWelle, 3.0 * 3600.0, 5.0);
    double largest = 0.0;
    chain.net.OnTimeStep([&](ITimeStepEventArgs&, double) {
        largest = std::max(largest, chain.outfall->StoffkonzentrationGet(0));
    });
    chain.net.Run();
    const auto water = chain.net.sim.Bilanz();
    const auto mass = chain.pollutant;
    // 0.15 m3/s peak over an hour: 270 m3 at 50 g/m3 (mg/l) is 13.5 kg
    // the same inflow, in mass units whose litres per cubic foot are rounded to 28.317
    EXPECT_NEAR(mass->ExterneZuflussmasse() / (water->ExternerZufluss() * 50.0 * 0.001), 1.0, 1e-5);
    EXPECT_NEAR(mass->ExterneZuflussmasse(), 13.5, 0.01);
    EXPECT_EQ(mass->Reagiert(), 0.0);
    const double balanced =
        mass->Gesamtabflussmasse() + mass->Ueberstaumasse() + mass->Restmasse() - mass->Anfangsmasse();
    const double allowed = std::fabs(water->Volumenfehler()) + 0.01; // [%]
    EXPECT_NEAR(balanced / mass->ExterneZuflussmasse(), 1.0, allowed / 100.0);
    EXPECT_LT(std::fabs(mass->Massenfehler()), allowed);
    // mixing never raises a concentration above the largest that entered
    EXPECT_LE(largest, 50.0 + 1e-9);
    EXPECT_GT(largest, 45.0);
}

// Two 20 m2 tanks joined by 100 m of DN 400 that runs full at both ends for most of the hour; the outlet of
// T2 lies above the water. Once a tank's water stands over the pipe's crown the pipe stores nothing more
// there, and the tracer's mass has to stay in the tanks and the pipe as the water does.
TEST(QualityNetwork, TracerStaysInTanksJoinedByAFullPipe) {
    NetworkFixture net;
    auto pollutant = net.sim.Add(SchmutzfrachtRecord({L"CSB", 0.0}));
    const auto addTank = [&net](const std::wstring& name, double invert) {
        Speicherschacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.HoeheVollfuellung = invert + 6.0;
        s.Typ = ESpeicherschacht::Funktional;
        s.Exponent = 0.0;
        s.Koeffizient = 0.0;
        s.Konstante = 20.0;
        return net.sim.Add(SpeicherschachtRecord(s));
    };
    auto t1 = addTank(L"T1", 100.0);
    auto t2 = addTank(L"T2", 99.9);
    (void)net.AddOutfall(L"A1", 90.0);
    (void)net.AddCircularPipe(L"R1", L"T1", L"T2", 0.4, 100.0, 100.0, 99.9);
    (void)net.AddCircularPipe(L"R2", L"T2", L"A1", 0.3, 100.0, 104.9, 90.0);
    net.AddInflow(t1, Hydrograph::Block(0.0, 1e6, 0.05));
    net.sim.GetInflowEvent() += [t1](ITimeStepEventArgs&) { t1->ExternGueteKonzentrationSet(0, 50.0); };
    net.Init(ERoutingModell::DynamischeWelle, 3600.0, 2.0);
    net.Run();
    ASSERT_GT(t1->Wasserstand(), 101.4); // the pipe ran full at both tanks
    const auto water = net.sim.Bilanz();
    EXPECT_EQ(pollutant->Gesamtabflussmasse(), 0.0);
    const double allowed = std::fabs(water->Volumenfehler()) + 0.01; // [%]
    EXPECT_NEAR((pollutant->Restmasse() - pollutant->Anfangsmasse()) / pollutant->ExterneZuflussmasse(), 1.0,
                allowed / 100.0);
    EXPECT_LT(std::fabs(pollutant->Massenfehler()), allowed);
    // complete mixing of one inflow concentration leaves it unchanged in both tanks
    EXPECT_NEAR(t1->StoffkonzentrationGet(0), 50.0, 0.01);
    EXPECT_NEAR(t2->StoffkonzentrationGet(0), 50.0, 0.5);
}

TEST(QualityNetwork, ConstantInflowConcentrationArrivesUnchanged) {
    Chain chain(0.0, Hydrograph::Block(0.0, 4.0 * 3600.0, 0.1), 80.0);
    chain.net.Init(ERoutingModell::DynamischeWelle, 2.0 * 3600.0, 5.0);
    double largestInflow = 0.0;
    chain.net.OnTimeStep([&](ITimeStepEventArgs&, double) {
        largestInflow = std::max(largestInflow, chain.outfall->Zufluss());
    });
    chain.net.Run();
    EXPECT_NEAR(chain.outfall->StoffkonzentrationGet(0), 80.0, 1e-9);
    for (const auto& pipe : chain.pipes)
        EXPECT_NEAR(pipe->StoffkonzentrationGet(0), 80.0, 1e-9);
    EXPECT_NEAR(chain.manholes[1]->StoffkonzentrationMaxGet(0), 80.0, 1e-9);
    // the outfall's load: about 0.1 m3/s at 80 g/m3 is 8 g/s, kept in thousandths of concentration × litres;
    // the filling wave arrives a little above the inflow
    EXPECT_NEAR(largestInflow, 0.1, 0.005);
    EXPECT_NEAR(chain.outfall->FrachtMaxGet(0), 80.0 * largestInflow, 1e-4);
    // the tracer is conserved to the water's continuity error of filling the network
    EXPECT_NEAR(chain.pollutant->Massenfehler(), chain.net.sim.Bilanz()->Volumenfehler(), 0.01);
}

TEST(QualityNetwork, DecayAlongAPipeChainFollowsTheTravelTime) {
    const double k = 2e-4; // 1/s, 17.28 per day
    Chain chain(k * 86400.0, Hydrograph::Block(0.0, 4.0 * 3600.0, 0.1), 100.0);
    chain.net.Init(ERoutingModell::DynamischeWelle, 2.0 * 3600.0, 5.0);
    chain.net.Run();
    // At steady flow every stored volume is a mixed reactor with residence time τ = V / Q, which passes
    // 1 / (1 + k τ) of its inflow concentration; a pipe's water decays over the step of dt before it mixes,
    // the water it delivers too, so a pipe passes (1 − k dt) / (1 + k (τ − dt)). Together they follow
    // exp(−k Σ τ) over the travel time Σ τ up to the mixing model's error, Σ (k τ)² / 2 to leading order.
    const double dt = 5.0;
    double travel = 0.0;
    double reactors = 1.0;
    double mixingError = 0.0;
    const auto reactor = [&](double tau, double stepDecay) {
        travel += tau;
        reactors *= (1.0 - k * stepDecay) / (1.0 + k * (tau - stepDecay));
        mixingError += (k * tau) * (k * tau);
    };
    for (const auto& pipe : chain.pipes)
        reactor(pipe->Volumen() / pipe->Durchfluss(), dt);
    for (const auto& manhole : chain.manholes)
        reactor(manhole->Volumen() / manhole->Zufluss(), 0.0);
    ASSERT_GT(travel, 900.0);
    const double outlet = chain.outfall->StoffkonzentrationGet(0);
    EXPECT_NEAR(outlet / (100.0 * reactors), 1.0, 1e-6);
    EXPECT_NEAR(outlet / (100.0 * std::exp(-k * travel)), 1.0, mixingError);
    // the mass balance closes as the water's does (its error is that of the pipe into the outfall)
    const auto mass = chain.pollutant;
    const double balanced = mass->Gesamtabflussmasse() + mass->Reagiert() + mass->Restmasse();
    const double waterError = chain.net.sim.Bilanz()->Volumenfehler() / 100.0;
    EXPECT_NEAR(balanced / mass->ExterneZuflussmasse(), 1.0 - waterError, 0.005);
}

TEST(QualityNetwork, SteadyFlowCarriesAConduitsDecayOverLengthOverVelocity) {
    const double k = 2e-4;
    Chain chain(k * 86400.0, Hydrograph::Block(0.0, 4.0 * 3600.0, 0.1), 100.0);
    chain.net.Init(ERoutingModell::Stationaer, 1800.0, 60.0);
    chain.net.Run();
    double travel = 0.0;
    for (const auto& pipe : chain.pipes)
        travel += pipe->LaengeSimulation() / pipe->Geschwindigkeit();
    EXPECT_NEAR(chain.outfall->StoffkonzentrationGet(0), 100.0 * std::exp(-k * travel), 1e-6);
}

// The tree models pass each step's inflow through every pipe within the step: a tracer whose concentration
// at a junction changes with the share of a side branch leaves as much mass as entered, and a constant
// concentration arrives unchanged.
TEST(QualityNetwork, TreeModelsPassATracersMassThroughTheirPipes) {
    for (const bool zebev : {false, true}) {
        SCOPED_TRACE(zebev ? "Zebev" : "steady flow");
        const auto init = [zebev](NetworkFixture& net) {
            net.Init(ERoutingModell::Stationaer, 3.0 * 3600.0, 5.0);
            if (zebev)
                net.SelectZebev();
        };
        Chain tree(0.0, Hydrograph::Triangle(0.0, 1800.0, 3600.0, 0.15));
        tree.AddSideBranch(Hydrograph::Triangle(1200.0, 4200.0, 7200.0, 0.08));
        init(tree.net);
        tree.net.Run();
        const auto mass = tree.pollutant;
        EXPECT_GT(mass->Gesamtabflussmasse(), 0.9 * mass->ExterneZuflussmasse());
        // the balance books the outfall's load at the ends of the steps, which differs from the mass of the
        // step's mean flow at the concentration arriving by a share of the order of dt over the wave's rise
        EXPECT_NEAR(mass->Massenfehler(), tree.net.sim.Bilanz()->Volumenfehler(), 0.1);

        Chain chain(0.0, Hydrograph::Block(0.0, 4.0 * 3600.0, 0.1), 80.0);
        init(chain.net);
        chain.net.Run();
        EXPECT_NEAR(chain.outfall->StoffkonzentrationGet(0), 80.0, 1e-9);
        for (const auto& pipe : chain.pipes)
            EXPECT_NEAR(pipe->StoffkonzentrationGet(0), 80.0, 1e-9);
    }
}

// Under the kinematic wave a pipe's water changes as its continuity scheme weights the end areas and flows,
// not as the mean of the end flows over the step that the nodes exchange, nor as the mean of the end areas
// the pipe shows as its volume; the gap comes and goes with the wave. A side branch four times as strong as
// the main line arrives on the main wave's falling limb, so water the quality routing made up on the rise and
// dropped on the fall would carry other concentrations in and out. Once the wave has passed, the tracer
// closes as the water does, but for the balance's booking of the outfall's load at the ends of the steps (a
// share of the order of the step over the concentration's rise).
TEST(QualityNetwork, KinematicWavePipesHoldTheTracerTheirFlowsBrought) {
    Chain tree(0.0, Hydrograph::Triangle(0.0, 1800.0, 3600.0, 0.15));
    tree.AddSideBranch(Hydrograph::Triangle(1800.0, 3600.0, 5400.0, 0.08));
    tree.net.Init(ERoutingModell::KinematischeWelle, 6.0 * 3600.0, 0.5);
    tree.net.Run();
    const auto mass = tree.pollutant;
    EXPECT_GT(mass->Gesamtabflussmasse(), 0.99 * mass->ExterneZuflussmasse());
    EXPECT_NEAR(mass->Massenfehler(), tree.net.sim.Bilanz()->Volumenfehler(), 0.03);
}

TEST(QualityNetwork, TreatmentRemovesItsShareAndBooksItAsReacted) {
    Chain chain(0.0, Hydrograph::Block(0.0, 4.0 * 3600.0, 0.1), 60.0);
    chain.net.sim.Add(AbwasserbehandlungRecord({L"M2", L"CSB", EAbwasserbehandlung::Entfernung, L"0.4"}));
    chain.net.Init(ERoutingModell::DynamischeWelle, 2.0 * 3600.0, 5.0);
    // Over the last ten minutes of steady flow all that enters at M1 reaches M2.
    double reactedBefore = 0.0;
    double enteredBefore = 0.0;
    chain.net.OnTimeStep([&](ITimeStepEventArgs&, double t) {
        if (t == 6600.0) {
            reactedBefore = chain.pollutant->Reagiert();
            enteredBefore = chain.pollutant->ExterneZuflussmasse();
        }
    });
    chain.net.Run();
    EXPECT_NEAR(chain.outfall->StoffkonzentrationGet(0), 0.6 * 60.0, 1e-6);
    const auto mass = chain.pollutant;
    // the totals of the run are scaled once when it is reported, so compare the rates before that
    const double reactedLast = mass->Reagiert() * 1000.0 - reactedBefore;
    const double enteredLast = mass->ExterneZuflussmasse() * 1000.0 - enteredBefore;
    EXPECT_NEAR(reactedLast / enteredLast, 0.4, 1e-6);
    // filling the network costs the water some continuity, and the pollutant no more
    EXPECT_LT(std::fabs(mass->Massenfehler()), std::fabs(chain.net.sim.Bilanz()->Volumenfehler()) + 0.05);
}

TEST(QualityNetwork, ConcentrationsTheHostWritesBetweenStepsAreRoutedOn) {
    Chain chain(0.0, Hydrograph::Block(0.0, 4.0 * 3600.0, 0.1), 50.0);
    chain.net.Init(ERoutingModell::DynamischeWelle, 3700.0, 5.0);
    double pipeAfter = 0.0;
    double manholeAfter = 0.0;
    chain.net.OnTimeStep([&](ITimeStepEventArgs&, double t) {
        if (t == 3600.0) {
            chain.pipes[1]->StoffkonzentrationSet(0, 500.0);
            chain.manholes[1]->StoffkonzentrationSet(0, 500.0);
        }
        if (t == 3605.0) {
            pipeAfter = chain.pipes[1]->StoffkonzentrationGet(0);
            manholeAfter = chain.manholes[1]->StoffkonzentrationGet(0);
        }
    });
    chain.net.Run();
    // mixing never leaves the concentrations that met: above the inflow's 50 only through what the host wrote
    EXPECT_GT(pipeAfter, 400.0);
    EXPECT_LT(pipeAfter, 500.0);
    EXPECT_GT(manholeAfter, 50.0);
    EXPECT_GT(chain.manholes[1]->StoffkonzentrationMaxGet(0), 499.0);
}

TEST(QualityNetwork, BadConcentrationsFromTheHostAreReportedAndNeverReachTheResults) {
    Chain chain(0.0, Hydrograph::Block(0.0, 3600.0, 0.1), std::nan(""));
    std::vector<int64_t> messages;
    chain.net.sim.ErrorEvent() +=
        [&](ITimeStepEventArgs&) { messages.push_back(chain.net.sim.Error()->Number()); };
    chain.net.Init(ERoutingModell::DynamischeWelle, 600.0, 5.0);
    chain.manholes[1]->TrockenwetterGueteKonzentrationSet(0, -4.0);
    chain.net.Run();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), 178);
    EXPECT_EQ(chain.outfall->StoffkonzentrationGet(0), 0.0);
    EXPECT_FALSE(std::isnan(chain.pollutant->Massenfehler()));
    EXPECT_THROW(chain.manholes[0]->ExternGueteKonzentrationSet(1, 1.0), FluvioInvalidOperationException);
    EXPECT_THROW((void)chain.pipes[0]->StoffkonzentrationGet(-1), FluvioInvalidOperationException);
}

} // namespace
