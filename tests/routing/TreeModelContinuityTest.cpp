// The tree models pass every step's inflow through their links within the step: a run that ends while
// water still flows has stored only what its manholes hold, and its budget closes.

#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FluvioInterface::ERoutingModell;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

struct TreeModelCase {
    const char* label;
    bool zebev;
};

// Two pipes in a chain to a free outfall with an inflow that runs until the end of the period: inflow
// and outflow agree step by step, so the stored volume at the end may hold no more than the manholes do.
TEST(TreeModelContinuity, FlowingChainStoresOnlyWhatItsManholesHold) {
    for (const TreeModelCase c : {TreeModelCase{"steady flow", false}, TreeModelCase{"Zebev", true}}) {
        NetworkFixture net;
        auto top = net.AddManhole(L"S0", 101.0, 3.0);
        auto middle = net.AddManhole(L"S1", 100.5, 3.0);
        net.AddOutfall(L"A", 100.0);
        auto upper = net.AddCircularPipe(L"R0", L"S0", L"S1", 0.5, 150.0, 101.0, 100.5);
        auto lower = net.AddCircularPipe(L"R1", L"S1", L"A", 0.5, 150.0, 100.5, 100.0);
        net.AddInflow(top, Hydrograph::Block(0.0, 1e9, 0.1));
        net.Init(ERoutingModell::Stationaer, 3600.0, 30.0);
        if (c.zebev)
            net.SelectZebev();
        net.Run();
        ASSERT_EQ(net.sim.Error()->Number(), 0) << c.label;

        const auto b = net.sim.Bilanz();
        const double in = b->ExternerZufluss();
        EXPECT_NEAR(b->Gesamtabflussvolumen(), in, 1e-9 * in) << c.label;
        // the pipes still show the depth of the flow they pass on
        ASSERT_GT(upper->Volumen() + lower->Volumen(), 0.01 * in) << c.label;
        const double manholes = top->Volumen() + middle->Volumen();
        EXPECT_NEAR(b->Restvolumen(), manholes, 1e-9 * in) << c.label;
        EXPECT_LT(std::fabs(in + b->AnfangsvolumenSystem() - b->Gesamtabflussvolumen() - b->Restvolumen()),
                  0.005 * in)
            << c.label;
        EXPECT_LT(std::fabs(b->Volumenfehler()), 0.5) << c.label;
    }
}

} // namespace
