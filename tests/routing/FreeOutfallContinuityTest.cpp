// An open channel to a free outfall under the dynamic wave: the flows keep the water they are given, and
// what the balance counts as stored beyond it is the outfall half of the channel, whose depth the outfall
// sets from the flow and which no node equation fills.

#include "scenarios/NetworkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FluvioInterface::ERoutingModell;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

TEST(FreeOutfallContinuity, ChannelHoldsWhatItsFlowsLeftBehindBesidesItsOutfallHalf) {
    constexpr double width = 1.0;
    constexpr double length = 1000.0;
    NetworkFixture net;
    auto top = net.AddManhole(L"S0", 100.1, 3.0);
    auto outfall = net.AddOutfall(L"A", 100.0);
    FluvioInterface::Rohr r;
    r.Name = L"K0";
    r.SchachtOben = L"S0";
    r.SchachtUnten = L"A";
    r.Profiltyp = FluvioInterface::EProfiltyp::RechteckOffen;
    r.Geometrie1 = 1.0;
    r.Geometrie2 = width;
    r.Laenge = length;
    r.Rauigkeitsbeiwert = 0.013;
    r.Rauigkeitsansatz = false;
    r.SohlhoeheOben = 100.1;
    r.SohlhoeheUnten = 100.0;
    auto channel = net.sim.Add(FluvioInterface::RohrRecord(r));
    net.AddInflow(top, Hydrograph({{0.0, 0.0}, {1800.0, 0.2}, {1e9, 0.2}}));
    net.Init(ERoutingModell::DynamischeWelle, 7200.0, 10.0);
    net.Run();
    ASSERT_EQ(net.sim.Error()->Number(), 0);

    const auto b = net.sim.Bilanz();
    const double in = b->ExternerZufluss();
    const double left = in + b->AnfangsvolumenSystem() - b->Gesamtabflussvolumen();
    // the channel's volume is its mean end area times its length; the outfall end's half follows the
    // outfall depth (critical depth of the flow here) and was never taken from the flow
    const double outfallHalf = width * (outfall->Wasserstand() - 100.0) * length / 2.0;
    ASSERT_GT(channel->Volumen(), 0.1 * in) << "the channel still holds water at the end";
    EXPECT_NEAR(b->Restvolumen(), top->Volumen() + channel->Volumen(), 1e-6 * in);
    EXPECT_NEAR(left, b->Restvolumen() - outfallHalf, 0.005 * in);
}

} // namespace
