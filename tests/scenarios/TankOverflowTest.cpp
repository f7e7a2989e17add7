// A storm tank with a throttled outlet and an overflow weir under a design storm: the throttle never passes
// more than its table gives for the tank's head, the weir spills only once the tank stands above its crest,
// and inflow = throttle outflow + overflow + stored water within the engine's continuity error.

#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>
#include <FluvioInterface/IWehr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

constexpr double INVERT = 100.0;   // tank floor [m]
constexpr double AREA = 200.0;     // tank surface [m2]
constexpr double CREST = 103.0;    // overflow crest [m]
constexpr double STEP = 5.0;       // routing step [s]
constexpr double STORM_PEAK = 1.0; // [m3/s] at 30 min of a 60 min triangle: 1800 m3
// The structures' flows come from the head of the node iteration's last trial, which may lie within the
// iteration's depth tolerance of the level the step ends at; at the throttle table's steepest slope of
// 0.1 m3/s per m that is 1.5e-4 m3/s.
constexpr double HEAD_TOLERANCE = 0.005 * 0.3048;    // [m]
constexpr double TABLE_SLACK = 0.1 * HEAD_TOLERANCE; // [m3/s]
// A weir whose end nodes had both converged keeps its flow from an earlier trial, so its flow may lag the
// level by up to a step's change of level: under 5 mm here (0.9 m3/s over 200 m2 in 5 s).
constexpr double LEVEL_LAG = 0.005; // [m]

// Head over the throttle's sill [m] → flow [m3/s].
const FluvioInterface::Table THROTTLE = {{0.0, 0.0}, {1.0, 0.10}, {2.0, 0.15}, {4.0, 0.20}};

double ThrottleTable(double head) {
    if (head <= THROTTLE.front().Key)
        return THROTTLE.front().Value;
    for (std::size_t i = 1; i < THROTTLE.size(); ++i) {
        if (head <= THROTTLE[i].Key) {
            const auto& a = THROTTLE[i - 1];
            const auto& b = THROTTLE[i];
            return a.Value + (b.Value - a.Value) * (head - a.Key) / (b.Key - a.Key);
        }
    }
    return THROTTLE.back().Value;
}

struct TankRun : NetworkFixture {
    TankRun() {
        FluvioInterface::Speicherschacht s;
        s.Name = L"T";
        s.Sohlhoehe = INVERT;
        s.HoeheVollfuellung = INVERT + 4.0;
        s.Typ = FluvioInterface::ESpeicherschacht::Funktional;
        s.Exponent = 0.0;
        s.Koeffizient = 0.0;
        s.Konstante = AREA;
        tank = sim.Add(FluvioInterface::SpeicherschachtRecord(s));
        (void)AddOutfall(L"A1", 99.0);
        (void)AddOutfall(L"A2", 99.0);
        FluvioInterface::Drossel d;
        d.Name = L"D1";
        d.SchachtOben = L"T";
        d.SchachtUnten = L"A1";
        d.Offset = INVERT;
        d.TypWasserstand = true;
        d.Typ = FluvioInterface::EDrossel::Tabellarisch;
        d.Tabelle = THROTTLE;
        throttle = sim.Add(FluvioInterface::DrosselRecord(d));
        FluvioInterface::Wehr w;
        w.Name = L"W1";
        w.SchachtOben = L"T";
        w.SchachtUnten = L"A2";
        w.Typ = FluvioInterface::EWehr::Querwehr;
        w.Schwellenhoehe = CREST;
        w.Ueberfallbeiwert = 0.6;
        w.Geometrie1 = 1.0; // opening height [m]
        w.Geometrie2 = 2.0; // crest length [m]
        weir = sim.Add(FluvioInterface::WehrRecord(w));
        AddInflow(tank, Hydrograph::Triangle(0.0, 1800.0, 3600.0, STORM_PEAK));
    }

    std::shared_ptr<FluvioInterface::ISpeicherschachtDTO> tank;
    std::shared_ptr<FluvioInterface::ILinkDTO> throttle;
    std::shared_ptr<FluvioInterface::ILinkDTO> weir;
};

TEST(TankOverflow, ThrottleKeepsToItsTableWeirSpillsOnlyAboveItsCrestAndTheBalanceCloses) {
    TankRun net;
    net.Init(FluvioInterface::ERoutingModell::DynamischeWelle, 3.0 * 3600.0, STEP);
    double throttled = 0.0, spilled = 0.0, lastThrottle = 0.0, lastWeir = 0.0, maxLevel = INVERT;
    double firstSpill = -1.0, maxThrottle = 0.0;
    net.OnTimeStep([&](FluvioInterface::ITimeStepEventArgs&, double t) {
        const double level = net.tank->Wasserstand();
        const double q = net.throttle->Durchfluss();
        const double w = net.weir->Durchfluss();
        maxLevel = std::max(maxLevel, level);
        EXPECT_LE(q, ThrottleTable(level - INVERT) + TABLE_SLACK) << "throttle above its table at " << t;
        if (level < CREST - LEVEL_LAG) {
            EXPECT_EQ(w, 0.0) << "weir spilling below its crest at " << t;
        }
        if (w > 0.0 && firstSpill < 0.0) {
            firstSpill = t;
            EXPECT_GE(maxLevel, CREST - LEVEL_LAG) << "the weir spilled before the tank was full";
        }
        throttled += 0.5 * (q + lastThrottle) * STEP;
        spilled += 0.5 * (w + lastWeir) * STEP;
        lastThrottle = q;
        lastWeir = w;
        maxThrottle = std::max(maxThrottle, q);
    });
    net.Run();
    // Before the spill the tank held what came in less what the throttle let through.
    ASSERT_GT(firstSpill, 0.0) << "the storm of 1800 m3 overfills a tank of 600 m3 below the crest";
    EXPECT_GT(maxLevel, CREST);
    EXPECT_LE(maxThrottle, THROTTLE.back().Value);
    EXPECT_GT(spilled, 100.0);
    EXPECT_GT(throttled, 100.0);
    const double inflow = 0.5 * 3600.0 * STORM_PEAK;
    const double stored = net.tank->Volumen();
    const double error = std::fabs(net.sim.Bilanz()->Volumenfehler());
    EXPECT_LT(error, 1.0);
    EXPECT_NEAR(throttled + spilled + stored, inflow, inflow * (error + 0.5) / 100.0)
        << "throttled " << throttled << " spilled " << spilled << " stored " << stored;
}

} // namespace
