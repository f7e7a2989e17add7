/*
 * Checks how a manhole record becomes a Junction and how that junction behaves through the phases
 * of a routing step. Tests take the record from Manhole(), change a field or two and add it to the
 * fixture's engine; InitState then applies the options that hold at that moment. After that they
 * write flows, depths and volumes straight into the junction's fields, call one step method and
 * read the result from the same fields. No links are built: degree is set by hand where the number
 * of outlets matters.
 */
#include "ElementFixture.h"

#include "network/Link.h"

#include <gtest/gtest.h>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::EPlanungsstatus;
using FluvioInterface::Schacht;

// TEST_F builds a new fixture for each test, so options set on the engine and messages counted in
// one test do not reach the next.
class JunctionTest : public ElementFixture {
protected:
    // Invert 100, lid 103 and ground 103.5 give easy differences: 3 ft of full depth and 0.5 ft of
    // surcharge depth. Start level, areas and planning status are not set here, so a test that
    // needs one adds it.
    static Schacht Manhole() {
        Schacht s;
        s.Name = L"S1";
        s.Sohlhoehe = 100.0;
        s.Deckelhoehe = 103.0;
        s.Gelaendehoehe = 103.5;
        return s;
    }

    // Method 1 takes the ponded area from the node's own Ueberstauflaeche. InitState reads both
    // options, so this has to come before it.
    void PondOwnAreas() {
        engine.options.allowPonding = true;
        engine.options.pondedAreaMethod = static_cast<ProjectOptions::PondedAreaType>(1);
    }
};

TEST_F(JunctionTest, OrdinaryLidGivesDepthsFromLidAndGround) {
    Junction& j = AddJunction(Manhole());
    EXPECT_DOUBLE_EQ(j.invertElev, 100.0);
    // No pipe is connected, so the crown still lies at the invert.
    EXPECT_DOUBLE_EQ(j.crownElev, 100.0);
    EXPECT_DOUBLE_EQ(j.fullDepth, 3.0);
    EXPECT_DOUBLE_EQ(j.surDepth, 0.5);
    EXPECT_DOUBLE_EQ(j.initDepth, 0.0) << "without a start level the manhole starts empty";
}

TEST_F(JunctionTest, PressureTightLidNeverFloods) {
    PondOwnAreas();
    // The status or the lid flag must be enough on its own. Ponding is allowed and the record
    // brings an area of 50, so the zeros below come from the seal and not from the options.
    for (const bool byStatus : {false, true}) {
        Schacht s = Manhole();
        s.Name = byStatus ? L"sealed by status" : L"sealed lid";
        s.Ueberstauflaeche = 50.0;
        if (byStatus)
            s.Planungsstatus = EPlanungsstatus::Druckdicht;
        else
            s.DruckdichterDeckel = true;
        Junction& j = AddJunction(s);
        j.InitState();
        // The lid moves to elevation 9999. The ground at 103.5 is then far below it, which leaves
        // no surcharge depth.
        EXPECT_DOUBLE_EQ(j.fullDepth, 9999.0 - 100.0);
        EXPECT_EQ(j.surDepth, 0.0);
        EXPECT_EQ(j.pondedArea, 0.0);
        EXPECT_FALSE(j.canPond);

        // A large inflow into the closed node stays in it.
        j.inflow = 100.0;
        j.SetNewNodeState(60.0);
        EXPECT_EQ(j.overflow, 0.0);
        // The mean net inflow (0 + 100) / 2 over 60 s puts 3000 into the empty node, far less than
        // its full volume of 9899 * 12.566, about 124391.
        EXPECT_DOUBLE_EQ(j.newVolume, 3000.0);
    }
}

TEST_F(JunctionTest, OtherPlanningStatusValuesKeepTheLidOpen) {
    Schacht s = Manhole();
    // A number other than Druckdicht must not be read as sealed, so the depth stays 103 - 100.
    s.Planungsstatus = static_cast<EPlanungsstatus>(7);
    EXPECT_DOUBLE_EQ(AddJunction(s).fullDepth, 3.0);
}

TEST_F(JunctionTest, GroundBelowLidGivesNoSurchargeDepth) {
    Schacht s = Manhole();
    s.Gelaendehoehe = 102.0;
    // Ground minus lid is 102 - 103 = -1, which is held at 0.
    EXPECT_EQ(AddJunction(s).surDepth, 0.0);
}

TEST_F(JunctionTest, StartLevelAboveLidAndGroundRaisesMessage126) {
    struct Case {
        double level;
        bool reported;
        double initDepth;
    };
    // Lid 3 ft and surcharge 0.5 ft above the invert: 3.5 ft is still allowed.
    for (const Case c :
         {Case{101.0, false, 1.0}, Case{103.5, false, 3.5}, Case{103.6, true, 3.6}, Case{99.0, false, 0.0}}) {
        Schacht s = Manhole();
        s.Name = L"S" + std::to_wstring(c.level);
        s.Anfangswasserstand = c.level;
        Junction& j = AddJunction(s);
        // A level below the invert is held at depth 0, as 99 shows. A level above the limit is not
        // cut back: 103.6 keeps its 3.6 ft and is only reported. The tolerance absorbs the
        // rounding in 103.6 - 100.
        EXPECT_NEAR(j.initDepth, c.initDepth, 1e-12) << c.level;
        // The count runs on through the cases, so only the difference belongs to this junction.
        const int32_t before = Count(ErrorLevel::Fehler);
        j.Validate();
        EXPECT_EQ(Count(ErrorLevel::Fehler) - before, c.reported ? 1 : 0) << c.level;
        if (c.reported) {
            EXPECT_EQ(engine.lastNumber, 126);
            EXPECT_EQ(engine.lastMessage, L"Beim Knoten " + s.Name + L" ist die Anfangstiefe zu groß.");
        }
    }
    EXPECT_EQ(Count(ErrorLevel::Fatal), 0) << "a too deep start level does not refuse the run";
}

TEST_F(JunctionTest, InitialStateUsesTheMinimumSurfaceArea) {
    Schacht s = Manhole();
    s.Anfangswasserstand = 101.0;
    s.Oberflaeche = 40.0;
    // Method 2 takes the node's own Oberflaeche, here 40.
    engine.options.surfaceAreaMethod = static_cast<ProjectOptions::SurfaceAreaType>(2);
    Junction& j = AddJunction(s);
    j.InitState();
    EXPECT_DOUBLE_EQ(j.surfArea, 40.0);
    EXPECT_DOUBLE_EQ(j.fullVolume, 3.0 * 12.566) << "the surface area does not enter a junction's volume";
    // The start depth of 1 ft at 12.566 per foot becomes the old volume, from which the first step
    // continues.
    EXPECT_DOUBLE_EQ(j.oldVolume, 12.566);
    EXPECT_DOUBLE_EQ(j.newDepth, 1.0);
}

TEST_F(JunctionTest, AreaOptionsApplyAlsoWhenSetAfterTheRecord) {
    Schacht s = Manhole();
    s.Ueberstauflaeche = 50.0;
    s.Oberflaeche = 40.0;
    // Added before the parameter sets arrive: no option is set yet.
    Junction& j = AddJunction(s);
    EXPECT_EQ(j.pondedArea, 0.0);
    EXPECT_EQ(j.surfArea, 0.0);

    struct Case {
        int32_t pondedMethod;
        bool allowPonding;
        int32_t surfaceMethod;
        double pondedArea;
        double surfArea;
        bool canPond;
    };
    engine.options.globalPondedArea = 80.0;
    engine.options.globalSurfaceArea = 20.0;
    // Ponded method 0 takes the global 80, method 1 the node's own 50 and method 2 none; surface
    // method 1 takes the global 20, method 2 the own 40 and method 0 none. In the last case the
    // area of 50 is kept, but canPond stays false because allowPonding is off.
    for (const Case c : {Case{0, true, 1, 80.0, 20.0, true}, Case{1, true, 2, 50.0, 40.0, true},
                         Case{2, false, 0, 0.0, 0.0, false}, Case{1, false, 2, 50.0, 40.0, false}}) {
        engine.options.pondedAreaMethod = static_cast<ProjectOptions::PondedAreaType>(c.pondedMethod);
        engine.options.allowPonding = c.allowPonding;
        engine.options.surfaceAreaMethod = static_cast<ProjectOptions::SurfaceAreaType>(c.surfaceMethod);
        engine.options.preissmannSlot = false;
        // The same junction runs through all cases, so each call has to overwrite what the one
        // before it stored.
        j.InitState();
        EXPECT_DOUBLE_EQ(j.pondedArea, c.pondedArea) << c.pondedMethod;
        EXPECT_DOUBLE_EQ(j.surfArea, c.surfArea) << c.surfaceMethod;
        EXPECT_EQ(j.canPond, c.canPond) << c.pondedMethod;
    }
}

TEST_F(JunctionTest, SetNewNodeStateLeavesTheDepthToTheLinks) {
    engine.options.allowPonding = false;
    Junction& j = AddJunction(Manhole());
    j.InitState();
    j.oldNetInflow = 2.0;
    j.inflow = 4.0;
    j.outflow = 1.0;
    j.SetNewNodeState(10.0);
    // Old and new net inflow are averaged: (2 + (4 - 1)) / 2 * 10 = 25. That is below the full
    // volume of 37.698, so nothing spills.
    EXPECT_DOUBLE_EQ(j.newVolume, 25.0);
    EXPECT_EQ(j.newDepth, 0.0);
    EXPECT_EQ(j.overflow, 0.0);

    // More than the full volume: the excess leaves as overflow and the volume is capped.
    j.oldVolume = j.fullVolume - 1.0;
    j.oldNetInflow = 10.0;
    j.inflow = 10.0;
    j.outflow = 0.0;
    j.SetNewNodeState(10.0);
    // A mean inflow of 10 over 10 s brings 100 into a node with room for 1. The 99 left over,
    // spread over the step, gives an overflow of 9.9.
    EXPECT_DOUBLE_EQ(j.overflow, (j.fullVolume - 1.0 + 100.0 - j.fullVolume) / 10.0);
    EXPECT_DOUBLE_EQ(j.newVolume, j.fullVolume);

    // Numerical crumbs are dropped.
    j.oldVolume = 0.00005;
    j.oldNetInflow = j.inflow = j.outflow = 0.0;
    j.SetNewNodeState(10.0);
    EXPECT_EQ(j.newVolume, 0.0);
}

TEST_F(JunctionTest, UpdateNodeDepthRaisesButNeverAboveTheFullDepth) {
    Junction& j = AddJunction(Manhole());
    // A smaller depth after a larger one is ignored. The cap is fullDepth, 3 ft; the surcharge
    // depth of 0.5 ft is not added to it.
    j.UpdateNodeDepth(1.0);
    j.UpdateNodeDepth(0.5);
    EXPECT_DOUBLE_EQ(j.newDepth, 1.0);
    j.UpdateNodeDepth(7.0);
    EXPECT_DOUBLE_EQ(j.newDepth, 3.0);
    j.newDepth = 0.0;
    j.overflow = 0.1;
    j.UpdateNodeDepth(0.2);
    EXPECT_DOUBLE_EQ(j.newDepth, 3.0) << "an overflowing node stands at its full depth";
}

TEST_F(JunctionTest, MaxOutflowIsNeverNegative) {
    Junction& j = AddJunction(Manhole());
    j.InitState();
    j.oldVolume = 10.0;
    j.inflow = 1.0;
    // The limit is the inflow plus the stored water spread over the step: 1 + 10 / 5 = 3. A
    // smaller request passes unchanged.
    EXPECT_DOUBLE_EQ(j.GetMaxOutflow(5.0, 5.0), 3.0);
    EXPECT_DOUBLE_EQ(j.GetMaxOutflow(2.0, 5.0), 2.0);
    EXPECT_EQ(j.GetMaxOutflow(-2.0, 5.0), 0.0);
    j.fullVolume = 0.0;
    EXPECT_DOUBLE_EQ(j.GetMaxOutflow(50.0, 5.0), 50.0) << "a node without volume passes the flow";
    EXPECT_EQ(j.GetMaxOutflow(-1.0, 5.0), 0.0);
}

TEST_F(JunctionTest, SystemOutflowOfTerminalAndInnerNodes) {
    UseModel(RouteModelType::SteadyFlowRouting);
    Junction& j = AddJunction(Manhole());
    j.InitState();
    // Starts as true, so that the check below proves the method clears the flag itself.
    bool flooded = true;
    // A node without outlets under a tree-shaped model passes its inflow out of the system.
    j.inflow = 2.0;
    j.newVolume = 1.0;
    EXPECT_DOUBLE_EQ(j.GetSystemOutflow(flooded), 2.0);
    EXPECT_FALSE(flooded);
    EXPECT_EQ(j.newVolume, 0.0);

    // With an outlet only the overflow of a node at most full leaves, as flood water.
    j.degree = 1;
    j.overflow = 0.3;
    j.newVolume = j.fullVolume;
    EXPECT_DOUBLE_EQ(j.GetSystemOutflow(flooded), 0.3);
    EXPECT_TRUE(flooded);
    j.newVolume = j.fullVolume + 1.0;
    EXPECT_EQ(j.GetSystemOutflow(flooded), 0.0) << "water kept above the full volume does not leave";
    EXPECT_FALSE(flooded);

    // The dynamic wave treats every node like an inner one.
    UseModel(RouteModelType::DynamicWaveRouting);
    // Degree 0 made the node terminal under the tree-shaped model. Here only overflow could leave,
    // and there is none.
    j.degree = 0;
    j.newVolume = 0.0;
    j.overflow = 0.0;
    EXPECT_EQ(j.GetSystemOutflow(flooded), 0.0);
}

TEST_F(JunctionTest, StepFlowsAndOldState) {
    Junction& j = AddJunction(Manhole());
    j.InitState();
    j.inflow = 3.0;
    j.outflow = 1.0;
    j.newLatFlow = 0.5;
    j.newVolume = j.fullVolume + 20.0;
    j.ResetStepFlows(10.0);
    // The old flows must be taken before inflow restarts from the lateral flow. The stored 3 - 1 =
    // 2 is the value SetNewNodeState averages with the next net inflow, and the 20 above the full
    // volume over 10 s give the overflow of 2.
    EXPECT_DOUBLE_EQ(j.oldFlowInflow, 3.0);
    EXPECT_DOUBLE_EQ(j.oldNetInflow, 2.0);
    EXPECT_DOUBLE_EQ(j.inflow, 0.5);
    EXPECT_EQ(j.outflow, 0.0);
    EXPECT_DOUBLE_EQ(j.overflow, 2.0);

    j.newDepth = 1.25;
    j.SaveOldState();
    EXPECT_DOUBLE_EQ(j.oldDepth, 1.25);
    // ResetStepFlows turns the excess into an overflow rate but leaves it in newVolume, so the
    // saved volume still contains it.
    EXPECT_DOUBLE_EQ(j.oldVolume, j.fullVolume + 20.0);
    EXPECT_DOUBLE_EQ(j.oldLatFlow, 0.5);
}

TEST_F(JunctionTest, PondedAreaAndDepthAboveTheLid) {
    Schacht s = Manhole();
    s.Ueberstauflaeche = 50.0;
    PondOwnAreas();
    Junction& j = AddJunction(s);
    j.InitState();
    EXPECT_TRUE(j.canPond);
    EXPECT_EQ(j.GetPondedArea(1.0), 0.0) << "below the lid a junction has no surface of its own";
    EXPECT_DOUBLE_EQ(j.GetPondedArea(4.0), 50.0);
    // 100 above the full volume on an area of 50 stands 2 ft over the full depth of 3 ft. For a
    // half-full node the method returns 0, not the depth of its water.
    EXPECT_DOUBLE_EQ(j.GetPondedDepth(j.fullVolume + 100.0), 5.0);
    EXPECT_EQ(j.GetPondedDepth(j.fullVolume / 2.0), 0.0);

    // Routing starts above the lid: the ponded water is part of the volume.
    j.newDepth = 4.0;
    j.InitFlowRouting();
    // 1 ft above the lid on an area of 50 adds 50.
    EXPECT_DOUBLE_EQ(j.newVolume, j.fullVolume + 50.0);
}

TEST_F(JunctionTest, CheckOutletsReportsMoreThanOneOutlet) {
    Junction& j = AddJunction(Manhole());
    j.degree = 1;
    j.CheckOutlets();
    EXPECT_EQ(Count(ErrorLevel::Fehler), 0);
    j.degree = 2;
    j.CheckOutlets();
    EXPECT_EQ(Count(ErrorLevel::Fehler), 1);
    EXPECT_EQ(engine.lastMessage, L"Knoten S1 mit mehr als einem Ausgang.");
}

TEST_F(JunctionTest, StatisticsSeparateSurchargeFromFlooding) {
    Schacht s = Manhole();
    s.Ueberstauflaeche = 50.0;
    PondOwnAreas();
    Junction& j = AddJunction(s);
    j.InitState();
    j.InitStats(DateTime(1.0));
    // With no pipes the crown would stay at the invert. Setting it 1 ft higher gives surcharge a
    // clear starting depth.
    j.crownElev = 101.0;

    // At the crown within the tolerance: surcharged, not flooded.
    j.newDepth = 0.99995;
    j.newVolume = j.GetVolume(j.newDepth);
    j.UpdateStats(10.0, DateTime(1.5));
    // Above the lid of a ponding node: flooded, not surcharged.
    j.newDepth = 3.5;
    // Matches the depth: 0.5 ft above the lid on an area of 50 is 25.
    j.newVolume = j.fullVolume + 25.0;
    j.overflow = 0.2;
    j.UpdateStats(10.0, DateTime(2.0));
    // Exactly full without overflow: neither flooded nor (below the crown) surcharged.
    j.crownElev = 104.0;
    j.newDepth = 3.0;
    j.newVolume = j.fullVolume;
    j.overflow = 0.0;
    j.UpdateStats(10.0, DateTime(2.5));

    EXPECT_DOUBLE_EQ(j.stats.surchargeDuration, 10.0);
    EXPECT_DOUBLE_EQ(j.stats.floodDuration, 10.0);
    // Only the second step overflows: 0.2 over 10 s.
    EXPECT_DOUBLE_EQ(j.stats.floodVolume, 2.0);
    EXPECT_DOUBLE_EQ(j.stats.maxPondedVolume, 25.0);
    EXPECT_DOUBLE_EQ(j.stats.maxDepth, 3.5);
    EXPECT_DOUBLE_EQ(j.stats.maxDepthTime.value, 2.0);
    EXPECT_DOUBLE_EQ(j.stats.maxOverflow, 0.2);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
