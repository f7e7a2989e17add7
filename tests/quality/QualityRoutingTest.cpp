#include "quality/QualityFixture.h"

#include "network/Conduit.h"
#include "network/Outfall.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation::Testing {

TEST_F(QualityFixture, StorageTankOfConstantVolumeFollowsTheMixedReactor) {
    // V = 1000 ft3, Q = 1 ft3/s, k = 0.001/s, inflow 100, start 0: the completely mixed reactor gives
    // C(t) = C∞ (1 − e^(−(Q/V + k) t)) with C∞ = Q cIn / (Q + k V) = 50.
    AddPollutant(L"BSB", 86.4);
    Junction& tank = AddJunction(L"Becken");
    tank.isStorage = true;
    Open();
    Hold(tank, 1000.0, 1.0);
    const double dt = 5.0;
    double worst = 0.0;
    for (int n = 1; n <= 2000; ++n) {
        Step(tank, {100.0}, dt);
        const double exact = 50.0 * (1.0 - std::exp(-0.002 * n * dt));
        worst = std::max(worst, std::fabs(tank.newQual[0] - exact));
    }
    // the step scheme lags the exponential by O(dt / τ) of the change, τ = 500 s
    EXPECT_LT(worst, 50.0 * 0.01);
    EXPECT_NEAR(tank.newQual[0], 50.0, 1e-6);
    // at the steady state the reacted rate is k C V
    EXPECT_NEAR(engine.pollutants[0]->stepLostOut, 0.001 * 50.0 * 1000.0, 1e-6);
}

TEST_F(QualityFixture, NodeWithoutStoredWaterTakesTheFlowWeightedMeanOfItsInflows) {
    AddPollutant(L"T");
    Junction& node = AddJunction(L"S");
    Open();
    Hold(node, 0.0, 4.0);
    routing.SaveOldQual(engine.stateGeneration);
    node.newQual[0] = 1.0 * 10.0 + 3.0 * 2.0; // two lateral inflows of 1 and 3 ft3/s at 10 and 2
    routing.Execute(10.0, false);
    EXPECT_DOUBLE_EQ(node.newQual[0], 4.0);
    // the step in which the inflow stops still brings what flowed at its start, the next one nothing
    node.inflow = 0.0;
    Step(node, {10.0}, 10.0);
    EXPECT_DOUBLE_EQ(node.newQual[0], 4.0);
    Step(node, {10.0}, 10.0);
    EXPECT_EQ(node.newQual[0], 0.0);
}

TEST_F(QualityFixture, LinksPassOnUpstreamConcentrationAndDeliverMassDownstream) {
    AddPollutant(L"T", 8640.0); // decays fast, so that a pass without decay shows
    Junction& up = AddJunction(L"A");
    Junction& down = AddJunction(L"B");
    auto* link = new Link(engine); // a link that is no conduit, such as a pump or a weir
    link->Init(L"A", L"B");
    Open();
    link->newFlow = -2.0;   // reversed: it draws from B and delivers to A
    link->newQual[0] = 7.0; // what it carried in the last step
    routing.SaveOldQual(engine.stateGeneration);
    routing.Execute(10.0, false);
    EXPECT_DOUBLE_EQ(up.newQual[0], 7.0); // 2 ft3/s at the link's old 7 reached A
    EXPECT_EQ(link->newQual[0], down.newQual[0]);
    link->newFlow = 2.0;
    routing.SaveOldQual(engine.stateGeneration);
    routing.Execute(10.0, false);
    EXPECT_EQ(link->newQual[0], up.newQual[0]);
}

} // namespace Orvo::Fluvio::Simulation::Testing
