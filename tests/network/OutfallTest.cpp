#include "ElementFixture.h"

#include "network/Link.h"

#include <FluvioInterface/Exceptions.h>

#include <gtest/gtest.h>

#include <chrono>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::Auslass;
using FluvioInterface::EAuslasstyp;

constexpr double INVERT = 10.0;

class OutfallTest : public ElementFixture {
protected:
    Outfall& Add(EAuslasstyp type) {
        Auslass a;
        a.Name = L"A" + std::to_wstring(++count);
        a.Sohlhoehe = INVERT;
        a.Typ = type;
        a.KonstanterWasserspiegel = 12.0;
        a.Tabelle = FluvioInterface::Table{{6.0, 11.0}, {12.0, 13.0}, {18.0, 11.0}, {30.0, 11.0}};
        a.Zeitreihe = FluvioInterface::TimeSeries{{FluvioInterface::Duration(3600.0), 11.0},
                                                  {FluvioInterface::Duration(3.0 * 3600.0), 13.0}};
        return AddOutfall(a);
    }

    // Moves the routing clock to t hours after the start.
    void At(double hours) { engine.routing->elapsedTime = hours * 3600.0 * 1000.0; }

    int count = 0;
};

struct DepthCase {
    EAuslasstyp type;
    double yNorm;
    double yCrit;
    double z;
    double depth;
};

TEST_F(OutfallTest, BoundaryDepthByType) {
    UseModel(RouteModelType::DynamicWaveRouting);
    At(0.0);
    // The fixed level is 12, i.e. 2 ft above the invert.
    const DepthCase cases[] = {
        {EAuslasstyp::Frei, 0.8, 0.5, 0.0, 0.5},   // the smaller of normal and critical depth
        {EAuslasstyp::Frei, 0.8, 0.5, 0.3, 0.0},   // a link above the invert falls freely
        {EAuslasstyp::Normal, 0.8, 0.5, 0.0, 0.8}, // normal depth
        {EAuslasstyp::Normal, 0.8, 0.5, 0.3, 0.0}, //
        {EAuslasstyp::Fest, 0.8, 0.5, 0.0, 2.0},   // the level stands above the flow
        {EAuslasstyp::Fest, 3.0, 2.5, 0.0, 2.5},   // the flow stands above the level
        {EAuslasstyp::Fest, 0.8, 0.5, 1.0, 2.0},   // level above invert + z + y
        {EAuslasstyp::Fest, 0.8, 0.5, 2.5, 2.0},   // link above the level: max(level - invert, 0)
        {EAuslasstyp::Fest, 0.8, 0.4, 1.8, 2.2},   // link below the level, flow above it: z + y
    };
    for (const DepthCase& c : cases) {
        Outfall& o = Add(c.type);
        o.SetOutletDepth(c.yNorm, c.yCrit, c.z);
        EXPECT_DOUBLE_EQ(o.newDepth, c.depth) << static_cast<int>(c.type) << " z " << c.z;
    }
}

TEST_F(OutfallTest, FixedLevelBelowTheInvertGivesNoNegativeDepth) {
    UseModel(RouteModelType::DynamicWaveRouting);
    Auslass a;
    a.Name = L"low";
    a.Sohlhoehe = INVERT;
    a.Typ = EAuslasstyp::Fest;
    a.KonstanterWasserspiegel = 9.0;
    Outfall& o = AddOutfall(a);
    o.SetOutletDepth(0.8, 0.5, 0.5);
    EXPECT_EQ(o.newDepth, 0.0);
    o.SetOutletDepth(0.8, 0.5, 0.0);
    EXPECT_DOUBLE_EQ(o.newDepth, 0.5);
}

TEST_F(OutfallTest, DailyCycleRepeatsFromTheFirstRowsHour) {
    UseModel(RouteModelType::DynamicWaveRouting);
    Outfall& o = Add(EAuslasstyp::Tagesgang);
    // The cycle starts at the first row's hour (6): elapsed hour h reads the table at 6 + h.
    struct Case {
        double hours;
        double level;
    };
    for (const Case c : {Case{0.0, 11.0}, Case{3.0, 12.0}, Case{6.0, 13.0}, Case{12.0, 11.0},
                         Case{27.0, 12.0}, Case{30.0, 13.0}, Case{54.0, 13.0}}) {
        At(c.hours);
        o.SetOutletDepth(0.1, 0.1, 0.0);
        EXPECT_NEAR(o.newDepth, c.level - INVERT, 1e-9) << c.hours;
    }
}

TEST_F(OutfallTest, TimeSeriesHoldsItsEndValuesOutsideItsRows) {
    UseModel(RouteModelType::DynamicWaveRouting);
    Outfall& o = Add(EAuslasstyp::Zeitreihe);
    struct Case {
        double hours;
        double level;
    };
    for (const Case c :
         {Case{0.0, 11.0}, Case{1.0, 11.0}, Case{2.0, 12.0}, Case{3.0, 13.0}, Case{10.0, 13.0}}) {
        At(c.hours);
        o.SetOutletDepth(0.1, 0.1, 0.0);
        EXPECT_NEAR(o.newDepth, c.level - INVERT, 1e-9) << c.hours;
    }
}

TEST_F(OutfallTest, UnknownTypeIsAFreeOutfall) {
    Outfall& o = Add(static_cast<EAuslasstyp>(9));
    EXPECT_EQ(o.outfallType, FluvioInterface::EAuslasstyp::Frei);
    o.SetOutletDepth(0.8, 0.5, 0.0);
    EXPECT_DOUBLE_EQ(o.newDepth, 0.5);
}

TEST_F(OutfallTest, StageDataMissingForItsTypeIsRefusedWithAMessage) {
    int32_t fatal = 0;
    for (const EAuslasstyp type : {EAuslasstyp::Fest, EAuslasstyp::Tagesgang, EAuslasstyp::Zeitreihe}) {
        Auslass a;
        a.Name = L"bare" + std::to_wstring(fatal);
        a.Sohlhoehe = INVERT;
        a.Typ = type;
        a.Tabelle = FluvioInterface::Table{};
        a.Zeitreihe = FluvioInterface::TimeSeries{};
        Outfall& o = AddOutfall(a);
        EXPECT_EQ(Count(ErrorLevel::Fatal), ++fatal) << static_cast<int>(type);
        EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(MessageId::OutfallStageMissing));
        // what stays behind is a free outfall, which needs no stage data
        EXPECT_EQ(o.outfallType, EAuslasstyp::Frei);
        o.SetOutletDepth(0.8, 0.5, 0.0);
        EXPECT_DOUBLE_EQ(o.newDepth, 0.5);
    }
    // It is registered, so a pipe that names it finds it and the refusal is the only message.
    AddJunction(L"S", 12.0);
    AddConduit(Pipe(L"R", L"S", L"bare2", 12.0, INVERT, 50.0));
    EXPECT_EQ(Count(ErrorLevel::Fatal), fatal);
}

TEST_F(OutfallTest, SystemOutflowCountsReverseFlowNegative) {
    Outfall& o = Add(EAuslasstyp::Frei);
    bool flooded = true;
    o.inflow = 2.0;
    o.newVolume = 5.0;
    EXPECT_DOUBLE_EQ(o.GetSystemOutflow(flooded), 2.0);
    EXPECT_FALSE(flooded);
    EXPECT_EQ(o.newVolume, 0.0);

    o.inflow = 0.0;
    o.outflow = 0.7;
    EXPECT_DOUBLE_EQ(o.GetSystemOutflow(flooded), -0.7);
    EXPECT_DOUBLE_EQ(o.inflow, 0.7);
    EXPECT_EQ(o.overflow, 0.0);
}

TEST_F(OutfallTest, OutletCheckAndFlapGate) {
    Outfall& o = Add(EAuslasstyp::Frei);
    o.degree = 1;
    o.CheckOutlets();
    EXPECT_EQ(engine.lastNumber, 117);
    EXPECT_EQ(engine.lastMessage, L"Auslass " + std::wstring(o.name) + L" hat ein abgehendes Rohr.");

    // A pipe leaving an outfall with a flap gate is blocked only for flow out of the outfall.
    Auslass gated;
    gated.Name = L"gated";
    gated.Sohlhoehe = INVERT;
    gated.Rueckschlagklappe = true;
    AddOutfall(gated);
    AddJunction(L"S", 11.0);
    Conduit& intoNet = AddConduit(Pipe(L"back", L"gated", L"S", INVERT, 11.0, 40.0));
    EXPECT_TRUE(intoNet.SetFlapGate(1.0));
    EXPECT_FALSE(intoNet.SetFlapGate(-1.0));
    Conduit& toOutfall = AddConduit(Pipe(L"out", L"S", L"gated", 11.0, INVERT, 40.0));
    EXPECT_FALSE(toOutfall.SetFlapGate(1.0));
    EXPECT_TRUE(toOutfall.SetFlapGate(-1.0));
}

TEST_F(OutfallTest, StatisticsCountOnlyDischargingSteps) {
    Outfall& o = Add(EAuslasstyp::Frei);
    o.InitStats(DateTime(0.0));
    o.inflow = 0.0009;
    o.UpdateStats(10.0, DateTime(0.1));
    EXPECT_EQ(o.outfallStats.totalVolume, 0.0);
    EXPECT_EQ(o.outfallStats.maxFlow, 0.0);
    EXPECT_EQ(o.outfallStats.maxFlowTime.value, 0.0) << "the start while nothing has left";
    o.inflow = 2.0;
    o.UpdateStats(10.0, DateTime(0.2));
    o.inflow = 1.0;
    o.UpdateStats(5.0, DateTime(0.3));
    EXPECT_DOUBLE_EQ(o.outfallStats.totalVolume, 25.0);
    EXPECT_DOUBLE_EQ(o.outfallStats.maxFlow, 2.0);
    EXPECT_EQ(o.outfallStats.maxFlowTime.value, 0.2);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
