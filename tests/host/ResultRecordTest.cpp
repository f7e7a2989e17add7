/*
 * Checks the result records for manhole, outfall and pipe directly against the engine elements
 * behind them, without the facade. The fixture builds a small network and binds a record to each
 * element; the tests then write engine fields in feet and read them through the record in metres,
 * or the other way round. Records depend on the engine's lifetime handle: after the engine is
 * closed or destroyed, their calls must throw instead of reaching for the element.
 */
#include "host/AuslassDTO.h"
#include "host/RohrDTO.h"
#include "host/SchachtDTO.h"
#include "network/Conduit.h"
#include "network/Junction.h"
#include "network/Outfall.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Orvo::Fluvio::Simulation {
namespace {

using FluvioInterface::FluvioInvalidOperationException;

// The records speak SI while the engine fields are in feet, so expected values are divided by this
// on the way in and multiplied by it on the way out, squared for areas and cubed for volumes and
// flows.
constexpr double M_PER_FT = 0.3048;

// A manhole, a pipe and an outfall in SI units, each with its bound result record.
class ResultRecordTest : public ::testing::Test {
protected:
    // The two nodes are created before the pipe, which refers to them by name. The fixture keeps
    // plain pointers to the elements and deletes none of them itself.
    ResultRecordTest() : engine(std::make_unique<FluvioSimulationImpl>()) {
        FluvioInterface::Schacht s;
        s.Name = L"S1";
        s.Sohlhoehe = 100.0;
        s.Deckelhoehe = 103.0;
        s.Gelaendehoehe = 103.0;
        junction = new Junction(*engine);
        // Binding passes the engine's lifetime handle along with the element; this is what allows
        // the record to notice later that the engine is gone.
        schacht->Set(junction, engine->lifetime);
        junction->Init(FluvioInterface::SchachtRecord(s));

        FluvioInterface::Auslass a;
        a.Name = L"A1";
        a.Sohlhoehe = 99.0;
        outfall = new Outfall(*engine);
        auslass->Set(outfall, engine->lifetime);
        outfall->Init(FluvioInterface::AuslassRecord(a));

        FluvioInterface::Rohr r;
        r.Name = L"R1";
        r.SchachtOben = L"S1";
        r.SchachtUnten = L"A1";
        r.Geometrie1 = 0.6;
        // Measured along the pipe. With a drop of 0.5 m between the two inverts it gives the slope
        // checked further down.
        r.Laenge = 50.0;
        r.SohlhoeheOben = 100.0;
        r.SohlhoeheUnten = 99.5;
        conduit = new Conduit(*engine);
        rohr->Set(conduit, engine->lifetime);
        conduit->Init(FluvioInterface::RohrRecord(r));
        conduit->Validate();
    }

    // Declared ahead of the records, so it is destroyed after them when the fixture is torn down.
    std::unique_ptr<FluvioSimulationImpl> engine;
    Junction* junction = nullptr;
    Outfall* outfall = nullptr;
    Conduit* conduit = nullptr;
    std::shared_ptr<SchachtDTO> schacht = std::make_shared<SchachtDTO>();
    std::shared_ptr<AuslassDTO> auslass = std::make_shared<AuslassDTO>();
    std::shared_ptr<RohrDTO> rohr = std::make_shared<RohrDTO>();
};

// The host gives an absolute level, the engine holds a depth above the invert: 101.5 m minus 100 m
// is 1.5 m, or about 4.92 ft.
TEST_F(ResultRecordTest, LevelRoundTripsInSi) {
    FluvioInterface::INodeDTO& node = *schacht;
    node.Wasserstand(101.5);
    EXPECT_NEAR(junction->newDepth, 1.5 / M_PER_FT, 1e-12) << "1.5 m above the invert, held in feet";
    EXPECT_NEAR(node.Wasserstand(), 101.5, 1e-12);
    // The difference would be -1 m; it is held at zero, as a depth can't be negative.
    node.Wasserstand(99.0);
    EXPECT_EQ(junction->newDepth, 0.0) << "a level below the invert empties the node";
}

TEST_F(ResultRecordTest, InflowsAndStateConvertBothWays) {
    FluvioInterface::INodeDTO& node = *schacht;
    node.ExternerZufluss(0.1);
    node.TrockenwetterZufluss(0.02);
    // Negative on purpose: the sign must survive the conversion instead of being cut off at zero.
    node.Oberflaechenzufluss(-0.01);
    node.AktuellerDurchfluss(0.05);
    // About 35.31, so 0.1 m³/s are held as about 3.53 ft³/s.
    const double cfsPerCms = 1.0 / (M_PER_FT * M_PER_FT * M_PER_FT);
    EXPECT_NEAR(junction->externalInflow, 0.1 * cfsPerCms, 1e-12);
    EXPECT_NEAR(junction->dryWeatherInflow, 0.02 * cfsPerCms, 1e-12);
    EXPECT_NEAR(junction->surfaceInflow, -0.01 * cfsPerCms, 1e-12);
    EXPECT_NEAR(node.ExternerZufluss(), 0.1, 1e-15);
    EXPECT_NEAR(node.AktuellerDurchfluss(), 0.05, 1e-15);

    junction->InitState();
    // Statistics count in seconds: 90 s read as 1.5 minutes.
    junction->stats.surchargeDuration = 90.0;
    junction->stats.floodDuration = 30.0;
    junction->stats.maxDepth = 2.0 / M_PER_FT;
    EXPECT_DOUBLE_EQ(node.Einstaudauer(), 1.5) << "durations in minutes";
    EXPECT_DOUBLE_EQ(node.Ueberstaudauer(), 0.5);
    // The largest depth of 2 m is reported as a level, 100 m + 2 m.
    EXPECT_NEAR(node.MaximalerWasserstand(), 102.0, 1e-12);
    // The 3.0 is cover minus invert, 103 - 100, already in metres; only the area is converted,
    // which gives about 3.50 m³.
    EXPECT_NEAR(node.MaximaleKapazitaet(), 3.0 * 12.566 * M_PER_FT * M_PER_FT, 1e-9);
}

// The option decides where the flood volume comes from. With water return it is what stands above
// the full volume, with its own maximum; without it both getters answer with the accumulated flood
// volume, 40 ft³ or about 1.13 m³.
TEST_F(ResultRecordTest, FloodVolumeFollowsTheWaterReturnOption) {
    FluvioInterface::INodeDTO& node = *schacht;
    junction->InitState();
    const double full = junction->fullVolume;
    const double m3PerFt3 = M_PER_FT * M_PER_FT * M_PER_FT;
    junction->newVolume = full + 100.0;
    junction->stats.floodVolume = 40.0;
    junction->stats.maxPondedVolume = 120.0;
    engine->options.waterReturn = true;
    EXPECT_NEAR(node.UeberstauVolumen(), 100.0 * m3PerFt3, 1e-12);
    EXPECT_NEAR(node.MaximalesUeberstauVolumen(), 120.0 * m3PerFt3, 1e-12);
    engine->options.waterReturn = false;
    EXPECT_NEAR(node.UeberstauVolumen(), 40.0 * m3PerFt3, 1e-12);
    EXPECT_NEAR(node.MaximalesUeberstauVolumen(), 40.0 * m3PerFt3, 1e-12);

    // Hot-start writes: with ponding the volume stands above the full volume, without it at the full one.
    engine->options.allowPonding = true;
    node.UeberstauVolumen(2.0);
    // The 2 m³, about 70.63 ft³, are added on top of the full volume, and the same amount is
    // entered as overflow.
    EXPECT_NEAR(junction->newVolume, full + 2.0 / m3PerFt3, 1e-9);
    EXPECT_NEAR(junction->overflow, 2.0 / m3PerFt3, 1e-9);
    engine->options.allowPonding = false;
    // The same write without ponding leaves no room above the full volume, so the node ends up
    // exactly full.
    node.UeberstauVolumen(2.0);
    EXPECT_DOUBLE_EQ(junction->newVolume, full);

    // An outfall ignores the write.
    outfall->newVolume = 0.0;
    static_cast<FluvioInterface::INodeDTO&>(*auslass).UeberstauVolumen(2.0);
    EXPECT_EQ(outfall->newVolume, 0.0);
    EXPECT_EQ(outfall->overflow, 0.0);
}

// For an outfall the flood volume getter reports the outflow volume: 2 ft³/s over 10 s are 20 ft³,
// about 0.57 m³. The lateral flow of 0.5 is set to show that it is not added.
TEST_F(ResultRecordTest, OutfallRecordReportsWhatLeftTheNetwork) {
    outfall->InitStats(DateTime(0.0));
    outfall->inflow = 2.0;
    outfall->newLatFlow = 0.5;
    outfall->UpdateStats(10.0, DateTime(0.1));
    const FluvioInterface::IAuslassDTO& a = *auslass;
    EXPECT_NEAR(a.UeberstauVolumen(), 20.0 * M_PER_FT * M_PER_FT * M_PER_FT, 1e-12);
    EXPECT_NEAR(a.MaximalerDurchfluss(), 2.0 * M_PER_FT * M_PER_FT * M_PER_FT, 1e-12);
    // The same record seen as a node record still answers with the outfall's values.
    const FluvioInterface::INodeDTO& n = *auslass;
    EXPECT_NEAR(n.MaximalerDurchfluss(), 2.0 * M_PER_FT * M_PER_FT * M_PER_FT, 1e-12);
}

TEST_F(ResultRecordTest, PipeRecordShowsFullFlowValuesAndTheComputationalLength) {
    const FluvioInterface::IRohrDTO& r = *rohr;
    EXPECT_NEAR(r.HoeheVollfuellung(), 0.6, 1e-12);
    // A circle of 0.6 m diameter: π/4 · 0.36 is about 0.283 m².
    EXPECT_NEAR(r.FlaecheVollfuellung(), 0.25 * 3.14159265358979 * 0.36, 1e-6);
    // A percentage of the horizontal distance, not of the pipe length: √(50² - 0.5²) is about
    // 49.9975 m, so the slope is slightly above 1 %.
    EXPECT_NEAR(r.Gefaelle(), 100.0 * 0.5 / std::sqrt(2500.0 - 0.25), 1e-9);
    // Differs from the 50 m given by the host, to prove that the getter reads the computational
    // length.
    conduit->modLength = 80.0 / M_PER_FT;
    EXPECT_NEAR(r.LaengeSimulation(), 80.0, 1e-12);
    EXPECT_NEAR(static_cast<const FluvioInterface::ILinkDTO&>(r).LaengeSimulation(), 80.0, 1e-12);
    const double area = 0.1;
    const double depth = r.GetHoeheTeilfuellung(area);
    // Checks the partial filling by its inverse: the depth found for 0.1 m² must lead back to that
    // area, with a wider tolerance than the plain conversions.
    EXPECT_NEAR(conduit->xsect->GetAofY(depth / M_PER_FT) * M_PER_FT * M_PER_FT, area, 1e-4);
    EXPECT_NEAR(r.DurchflussVollfuellung(), conduit->qFull * M_PER_FT * M_PER_FT * M_PER_FT, 1e-12);
}

TEST_F(ResultRecordTest, LinkRecordConvertsAndFollowsTheHostsUpperNode) {
    FluvioInterface::ILinkDTO& l = *rohr;
    l.Durchfluss(0.05);
    EXPECT_NEAR(conduit->newFlow, 0.05 / (M_PER_FT * M_PER_FT * M_PER_FT), 1e-12);
    EXPECT_NEAR(l.Durchfluss(), 0.05, 1e-15);
    l.Status(0.25);
    // Writing the status changes the target, reading it returns the current setting, so a value
    // just written does not read back at once.
    EXPECT_EQ(conduit->targetSetting, 0.25);
    EXPECT_EQ(l.Status(), 1.0) << "the setting changes in the next routing step";
    conduit->newDepth = 0.3 / M_PER_FT;
    // Depth over full height: 0.3 m in a 0.6 m pipe.
    EXPECT_NEAR(l.Auslastung(), 50.0, 1e-9);

    conduit->y1 = 101.0 / M_PER_FT;
    conduit->y2 = 100.0 / M_PER_FT;
    conduit->stats.maxY1 = 102.0 / M_PER_FT;
    conduit->stats.maxY2 = 101.0 / M_PER_FT;
    conduit->stats.maxY1Time = DateTime(1.0);
    conduit->stats.maxY2Time = DateTime(2.0);
    EXPECT_NEAR(l.WasserstandOben(), 101.0, 1e-12);
    EXPECT_NEAR(l.MaximalerWasserstandUnten(), 101.0, 1e-12);
    // Swaps the engine's ends but must stay invisible to the host. The record exchanges the two
    // sides when reading, for levels, maxima and their times alike; otherwise upper and lower
    // values would trade places.
    conduit->Reverse();
    EXPECT_NEAR(l.WasserstandOben(), 100.0, 1e-12) << "the engine's downstream end is the host's upper node";
    EXPECT_NEAR(l.WasserstandUnten(), 101.0, 1e-12);
    EXPECT_NEAR(l.MaximalerWasserstandOben(), 101.0, 1e-12);
    EXPECT_EQ(l.ZeitpunktMaximalerWasserstandOben(), DateTime(2.0).ToCalendarTime());
    EXPECT_EQ(l.ZeitpunktMaximalerWasserstandUnten(), DateTime(1.0).ToCalendarTime());
}

// The network has no pollutants, so index 0 is already out of range, as are the negative index and
// 3.
TEST_F(ResultRecordTest, PollutantIndexOutsideTheNetworkIsRefused) {
    FluvioInterface::INodeDTO& node = *schacht;
    EXPECT_THROW(node.StoffkonzentrationGet(0), FluvioInvalidOperationException);
    EXPECT_THROW(node.ExternGueteKonzentrationSet(-1, 1.0), FluvioInvalidOperationException);
    EXPECT_THROW(static_cast<FluvioInterface::ILinkDTO&>(*rohr).FrachtGet(0),
                 FluvioInvalidOperationException);
    EXPECT_THROW(auslass->FrachtSummeGet(3), FluvioInvalidOperationException);
}

TEST_F(ResultRecordTest, RecordsOutliveTheirEngineWithoutTouchingIt) {
    // From here on the element pointers of the fixture must not be used; the test works through
    // the records alone.
    engine.reset();
    FluvioInterface::INodeDTO& node = *schacht;
    EXPECT_THROW(node.Wasserstand(), FluvioInvalidOperationException);
    EXPECT_THROW(node.Wasserstand(1.0), FluvioInvalidOperationException);
    EXPECT_THROW(node.Validate(), FluvioInvalidOperationException);
    EXPECT_THROW(auslass->FrachtMaxGet(0), FluvioInvalidOperationException);
    EXPECT_THROW(rohr->SetGeometrie(FluvioInterface::EProfiltyp::Kreis, 1.0, 0.0),
                 FluvioInvalidOperationException);
    EXPECT_THROW(rohr->Durchfluss(), FluvioInvalidOperationException);

    // A record that was never bound answers with the same exception as one whose engine is gone.
    SchachtDTO unbound;
    EXPECT_THROW(unbound.Volumen(), FluvioInvalidOperationException);
}

// Here the engine object still exists, so validity has to end with Close and not just with
// destruction.
TEST_F(ResultRecordTest, ClosedEngineInvalidatesItsRecords) {
    engine->Close();
    EXPECT_THROW(schacht->MaxOverflowRate(), FluvioInvalidOperationException);
    EXPECT_THROW(rohr->Gefaelle(), FluvioInvalidOperationException);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
