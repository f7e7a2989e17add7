// A combined sewer overflow chamber: a manhole whose pipe carries the dry-weather flow on and whose weir
// spills the storm peak to a receiving water.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IWehr.h>
#include <FluvioInterface/IWehrDTO.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using FluvioInterface::ERoutingModell;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

// 0.6 * 2/3 * sqrt(2 * 9.81456): the weir coefficient in metres [m^0.5/s].
constexpr double C_SI = 1.7721905089464847;
constexpr double CREST = 101.0;
constexpr double CREST_LENGTH = 2.0;

class WeirNetwork : public ::testing::Test {
protected:
    // M1 (invert 100, 3 m deep) spills over a 2 m crest 1 m above its invert to outfall O1; with a pipe, its
    // 0.3 m throttle pipe runs on to outfall O2.
    void Build(bool withPipe, std::optional<double> plateTop = std::nullopt) {
        manhole = net.AddManhole(L"M1", 100.0, 3.0);
        receiving = net.AddOutfall(L"O1", 99.0);
        FluvioInterface::Wehr w;
        w.Name = L"W1";
        w.SchachtOben = L"M1";
        w.SchachtUnten = L"O1";
        w.Schwellenhoehe = CREST;
        w.Ueberfallbeiwert = 0.6;
        w.Geometrie1 = 1.0;
        w.Geometrie2 = CREST_LENGTH;
        w.Anfangsstellung = plateTop;
        weir = net.sim.Add(FluvioInterface::WehrRecord(w));
        if (withPipe) {
            net.AddOutfall(L"O2", 99.0);
            net.AddCircularPipe(L"P1", L"M1", L"O2", 0.3, 50.0, 100.0, 99.5);
        }
    }

    NetworkFixture net;
    std::shared_ptr<FluvioInterface::ISchachtDTO> manhole;
    std::shared_ptr<FluvioInterface::IAuslassDTO> receiving;
    std::shared_ptr<FluvioInterface::IWehrDTO> weir;
};

TEST_F(WeirNetwork, SpillsOnlyAboveTheCrestAndBooksEveryEvent) {
    Build(true);
    // Two storms with a dry spell between them.
    net.AddInflow(manhole, Hydrograph({{0.0, 0.02},
                                       {600.0, 0.8},
                                       {1800.0, 0.02},
                                       {5400.0, 0.02},
                                       {6000.0, 0.6},
                                       {7200.0, 0.02},
                                       {10800.0, 0.02}}));
    bool reachedCrest = false;
    double spilledBeforeCrest = 0.0;
    double spilledBelowCrest = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        const double q = weir->Durchfluss();
        const double head = manhole->Wasserstand() - CREST;
        EXPECT_NEAR(weir->Ueberfallhoehe(), std::max(head, 0.0), 1e-9);
        reachedCrest = reachedCrest || head > 0.0;
        if (!reachedCrest) {
            spilledBeforeCrest = std::max(spilledBeforeCrest, std::fabs(q));
        } else if (head <= 0.0) {
            // only what the relaxation of the trials leaves of a falling spill
            spilledBelowCrest = std::max(spilledBelowCrest, std::fabs(q));
        }
    });
    net.Init(ERoutingModell::DynamischeWelle, 10800.0, 5.0);
    net.Run();
    EXPECT_TRUE(reachedCrest);
    EXPECT_EQ(spilledBeforeCrest, 0.0);
    EXPECT_LT(spilledBelowCrest, 1e-4);
    EXPECT_EQ(weir->AnzahlUeberlaufereignisse(), 2);
    // Everything that reached the receiving water came over the weir.
    EXPECT_GT(weir->Ueberlaufvolumen(), 100.0);
    EXPECT_NEAR(weir->Ueberlaufvolumen(), receiving->UeberstauVolumen(), 1e-6 * weir->Ueberlaufvolumen());
    EXPECT_GT(weir->Ueberlaufdauer(), 0.0);
    EXPECT_LT(weir->Ueberlaufdauer(), weir->GanglinieDauer() + 1e-9);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 1.0);
}

TEST_F(WeirNetwork, SpillingWeirSharesItsWaterSurfaceWithTheManhole) {
    Build(false);
    net.AddInflow(manhole, Hydrograph::Block(0.0, 1e9, 0.5));
    double spillingArea = 0.0;
    net.OnTimeStep(
        [&](FluvioInterface::ITimeStepEventArgs&, double) { spillingArea = manhole->Oberflaeche(); });
    net.Init(ERoutingModell::DynamischeWelle, 3600.0, 5.0);
    net.Run();
    // The manhole's least area (12.566 ft2) plus half the crest length times the surface length
    // 2 * 5 s * sqrt(32.2 * 3.2808 ft) = 102.78 ft.
    EXPECT_NEAR(spillingArea, 1.16745 + 0.5 * CREST_LENGTH * 102.7828 * 0.3048, 1e-3);
    // At steady state the weir passes the inflow at the head of its law.
    EXPECT_NEAR(weir->Durchfluss(), 0.5, 1e-4);
    EXPECT_NEAR(manhole->Wasserstand() - CREST, std::pow(0.5 / (C_SI * CREST_LENGTH), 2.0 / 3.0), 1e-4);
    EXPECT_LT(std::fabs(net.sim.Bilanz()->Volumenfehler()), 1.0);
}

TEST_F(WeirNetwork, PlateSetByTheHostMovesInTheNextStep) {
    Build(false, CREST + 0.5);
    net.AddInflow(manhole, Hydrograph::Block(0.0, 1e9, 0.5));
    int step = 0;
    double firstOpening = -1.0;
    double closedFlow = -1.0;
    double levelAtClosing = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double) {
        ++step;
        if (step == 1)
            firstOpening = weir->Stellung();
        if (step == 200) {
            weir->Stellung(0.0);
            levelAtClosing = manhole->Wasserstand();
        }
        if (step == 202)
            closedFlow = weir->Durchfluss();
    });
    net.Init(ERoutingModell::DynamischeWelle, 1200.0, 5.0);
    net.Run();
    EXPECT_NEAR(firstOpening, 0.5, 1e-12);
    // Before the plate closed, the inflow spilled over the plate half way up the opening.
    EXPECT_NEAR(levelAtClosing - (CREST + 0.5), std::pow(0.5 / (C_SI * CREST_LENGTH), 2.0 / 3.0), 1e-4);
    EXPECT_EQ(closedFlow, 0.0);
    EXPECT_EQ(weir->Stellung(), 0.0);
    EXPECT_GT(manhole->Wasserstand(), levelAtClosing + 0.1);
}

TEST_F(WeirNetwork, SteadyFlowPassesTheWaterThatReachesTheWeir) {
    Build(false);
    net.AddInflow(manhole, Hydrograph::Block(0.0, 1e9, 0.3));
    net.Init(ERoutingModell::Stationaer, 1800.0, 60.0);
    net.Run();
    EXPECT_NEAR(weir->Durchfluss(), 0.3, 1e-9);
    EXPECT_NEAR(receiving->UeberstauVolumen(), 0.3 * 1800.0, 0.3 * 60.0 + 1e-6);
}

} // namespace
