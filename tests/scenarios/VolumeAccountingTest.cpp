// Whole networks whose volume budget must close: every cubic metre that the node and link equations hold
// is booked as stored, what enters through an outfall is not counted as leaving it, and a network that
// cannot fill holds nothing.

#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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

} // namespace
