// Whole networks whose volume budget must close: every cubic metre that the node and link equations hold
// is booked as stored, what enters through an outfall is not counted as leaving it, and a network that
// cannot fill holds nothing.

#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using FluvioInterface::EAuslasstyp;
using FluvioInterface::ERoutingModell;
using FluvioInterface::ParametersatzFluvio;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

constexpr double MANNING_N = 0.013;

/// What the balance of a finished run leaves unexplained [m3]: inflow and starting volume less outflow
/// and final volume.
double UnbookedVolume(NetworkFixture& net) {
    const auto b = net.sim.Bilanz();
    return b->ExternerZufluss() + b->AnfangsvolumenSystem() - b->Gesamtabflussvolumen() - b->Restvolumen();
}

// A chain of short pipes routed at a step far above their Courant time with the pipes lengthened: its
// budget closes as that of a chain built from pipes of the lengthened length and as that of the short
// chain at a step that needs no lengthening, counting the water that the longer pipes hold.
TEST(VolumeAccounting, LengthenedPipesBookTheWaterTheyHold) {
    constexpr int pipes = 80;
    constexpr double length = 25.0;
    constexpr double drop = 0.05; // 0.2 %
    constexpr double q = 0.4;
    constexpr double duration = 4.0 * 3600.0;
    const auto run = [&](double step, std::optional<double> lengtheningStep, NetworkFixture& net,
                         double factor = 1.0) {
        auto top = net.AddManhole(L"S0", 100.0, 3.0);
        for (int i = 1; i < pipes; ++i) {
            net.AddManhole(L"S" + std::to_wstring(i), 100.0 - drop * i, 3.0);
        }
        net.AddOutfall(L"A", 100.0 - drop * pipes);
        std::shared_ptr<FluvioInterface::IRohrDTO> first;
        for (int i = 0; i < pipes; ++i) {
            auto pipe = net.AddCircularPipe(L"R" + std::to_wstring(i), L"S" + std::to_wstring(i),
                                            i + 1 < pipes ? L"S" + std::to_wstring(i + 1) : L"A", 1.0,
                                            factor * length, 100.0 - drop * i, 100.0 - drop * (i + 1),
                                            MANNING_N / std::sqrt(factor));
            first = first ? first : pipe;
        }
        net.AddInflow(top, Hydrograph::Block(0.0, 1e9, q));
        ParametersatzFluvio options;
        options.ZeitschrittRohrverlaengerung = lengtheningStep;
        net.Init(ERoutingModell::DynamischeWelle, duration, step, options);
        net.Run();
        EXPECT_EQ(net.sim.Error()->Number(), 0);
        return first->LaengeSimulation();
    };
    NetworkFixture reference;
    run(2.0, std::nullopt, reference);
    NetworkFixture lengthened;
    const double factor = run(20.0, 20.0, lengthened) / length;
    NetworkFixture longer;
    run(20.0, std::nullopt, longer, factor);

    const double inflow = q * duration;
    EXPECT_NEAR(lengthened.sim.Bilanz()->ExternerZufluss(), inflow, 0.01 * inflow);
    // the lengthened chain routes and books exactly as a chain whose pipes are that long
    EXPECT_NEAR(lengthened.sim.Bilanz()->Restvolumen(), longer.sim.Bilanz()->Restvolumen(), 1e-6 * inflow);
    EXPECT_NEAR(UnbookedVolume(lengthened), UnbookedVolume(longer), 1e-6 * inflow);
    EXPECT_GT(lengthened.sim.Bilanz()->Restvolumen(), 0.9 * factor * reference.sim.Bilanz()->Restvolumen());
    // the filling leaves only the one-time volume of an empty chain (5 m3 here, 32 m3 with the longer pipes
    // and step), far below the water that the lengthened pipes hold beyond their real length
    EXPECT_LT(std::fabs(UnbookedVolume(reference)), 0.001 * inflow);
    EXPECT_LT(std::fabs(UnbookedVolume(lengthened)), 0.01 * inflow);
    EXPECT_LT(std::fabs(lengthened.sim.Bilanz()->Volumenfehler()), 1.0);
}

/// Ten DN 600 pipes falling 0.1 m each from S0 to a fixed-stage outfall whose lake stands above every
/// crown, with empty manholes 3 m deep.
struct LakeNetwork {
    static constexpr int pipes = 10;
    static constexpr double diameter = 0.6;
    static constexpr double length = 100.0;
    static constexpr double drop = 0.1;
    static constexpr double stage = 102.0; // 0.4 m above the highest crown

    static double Invert(int i) { return 101.0 - drop * i; }

    explicit LakeNetwork(NetworkFixture& net, bool flapGate = false) {
        for (int i = 0; i < pipes; ++i) {
            manholes.push_back(net.AddManhole(L"S" + std::to_wstring(i), Invert(i), 3.0));
        }
        FluvioInterface::Auslass o;
        o.Name = L"A";
        o.Sohlhoehe = Invert(pipes);
        o.Typ = EAuslasstyp::Fest;
        o.KonstanterWasserspiegel = stage;
        o.Rueckschlagklappe = flapGate;
        outfall = net.sim.Add(FluvioInterface::AuslassRecord(o));
        for (int i = 0; i < pipes; ++i) {
            links.push_back(net.AddCircularPipe(L"R" + std::to_wstring(i), L"S" + std::to_wstring(i),
                                                i + 1 < pipes ? L"S" + std::to_wstring(i + 1) : L"A",
                                                diameter, length, Invert(i), Invert(i + 1), MANNING_N));
        }
    }

    std::vector<std::shared_ptr<FluvioInterface::ISchachtDTO>> manholes;
    std::shared_ptr<FluvioInterface::IAuslassDTO> outfall;
    std::vector<std::shared_ptr<FluvioInterface::IRohrDTO>> links;
};

// The lake fills the network through the outfall, then a small inflow at the top drains through it: the
// outfall reports as outflow only what left, the balance's outflow, and as its largest flow the largest
// that left, not the far larger backflow of the filling.
TEST(VolumeAccounting, OutfallCountsOnlyTheWaterThatLeft) {
    NetworkFixture net;
    LakeNetwork lake(net);
    constexpr double q = 0.02;
    constexpr double start = 2.0 * 3600.0;
    constexpr double duration = 4.0 * 3600.0;
    net.AddInflow(lake.manholes.front(), Hydrograph::Block(start, 1e9, q));
    double largestBackflow = 0.0;
    double largestOutflow = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        const auto b = net.sim.BilanzZeitschritt();
        largestBackflow = std::max(largestBackflow, b->ExternerZufluss());
        largestOutflow = std::max(largestOutflow, b->Gesamtabflussvolumen());
    });
    net.Init(ERoutingModell::DynamischeWelle, duration, 10.0);
    net.Run();
    ASSERT_EQ(net.sim.Error()->Number(), 0);

    const auto balance = net.sim.Bilanz();
    const double drained = q * (duration - start);
    const double systemOutflow = balance->Gesamtabflussvolumen() - balance->InternerAbfluss();
    EXPECT_GT(balance->ExternerZufluss(), 2.0 * drained) << "the lake fills the network";
    // what drained, and what swung back to the lake when the filling overshot
    EXPECT_GE(systemOutflow, drained - 0.01 * drained);
    EXPECT_LT(systemOutflow, 0.5 * balance->ExternerZufluss());
    // up to the steps whose outflow lies below the discharge threshold
    EXPECT_NEAR(lake.outfall->UeberstauVolumen(), systemOutflow, 1e-4 * drained);
    EXPECT_NEAR(lake.outfall->MaximalerDurchfluss(), largestOutflow, 1e-9);
    EXPECT_GT(largestBackflow, 2.0 * largestOutflow);
}

// The lake fills the network above every crown and comes to rest: the water that the slot lets the
// surcharged manholes store above the crowns is booked as stored, so the budget closes as without the slot.
TEST(VolumeAccounting, SlotBooksTheWaterAboveTheCrowns) {
    const auto run = [](bool slot, NetworkFixture& net) {
        LakeNetwork lake(net);
        ParametersatzFluvio options;
        options.PreissmannSlot = slot;
        net.Init(ERoutingModell::DynamischeWelle, 2.0 * 3600.0, 10.0, options);
        net.Run();
        EXPECT_EQ(net.sim.Error()->Number(), 0);
        for (int i = 0; i < LakeNetwork::pipes; ++i) {
            EXPECT_NEAR(lake.manholes[static_cast<std::size_t>(i)]->Wasserstand(), LakeNetwork::stage, 0.02);
        }
    };
    NetworkFixture without;
    run(false, without);
    NetworkFixture with;
    run(true, with);
    // the filling leaves its small one-time volume (3.4 m3 without the slot); the slot adds none, though
    // its manholes hold more water above the crowns
    EXPECT_LT(std::fabs(UnbookedVolume(with)), std::fabs(UnbookedVolume(without)) + 0.5);
    EXPECT_LT(std::fabs(with.sim.Bilanz()->Volumenfehler()),
              std::fabs(without.sim.Bilanz()->Volumenfehler()) + 0.1);
    EXPECT_GT(with.sim.Bilanz()->Restvolumen(), without.sim.Bilanz()->Restvolumen() + 10.0);
}

// The lake stands against a closed flap gate in front of an empty network without inflow: no water
// passes the gate, the network holds none at the start or at any step, and the budget is empty.
TEST(VolumeAccounting, ClosedFlapGateKeepsTheLakeOut) {
    NetworkFixture net;
    LakeNetwork lake(net, true);
    double largestStored = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        double stored = lake.outfall->Volumen();
        for (const auto& m : lake.manholes) {
            stored += m->Volumen();
        }
        for (const auto& pipe : lake.links) {
            stored += pipe->Volumen();
            EXPECT_EQ(pipe->Durchfluss(), 0.0);
        }
        largestStored = std::max(largestStored, stored);
    });
    net.Init(ERoutingModell::DynamischeWelle, 3600.0, 10.0);
    net.Run();
    ASSERT_EQ(net.sim.Error()->Number(), 0);

    // the pipes keep only the film of their smallest depth (2 litres in all); a budget that agrees within a
    // cubic foot reports the tiny error instead of 0
    const auto balance = net.sim.Bilanz();
    EXPECT_LT(largestStored, 0.01);
    EXPECT_LT(balance->AnfangsvolumenSystem(), 0.01);
    EXPECT_NEAR(balance->Restvolumen(), balance->AnfangsvolumenSystem(), 1e-6);
    EXPECT_EQ(balance->ExternerZufluss(), 0.0);
    EXPECT_EQ(balance->Gesamtabflussvolumen(), 0.0);
    EXPECT_LE(std::fabs(balance->Volumenfehler()), 1e-6);
}

} // namespace
