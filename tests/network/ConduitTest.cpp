/*
 * Checks how a conduit turns pipe input into hydraulic values and state, and how bad input is
 * refused. The fixture tests add a pipe between junctions, call Validate to derive slope, full
 * flow and Courant time, and then, where state matters, InitState, InitFlowRouting and
 * SetNewLinkState in that order. The routing model and length options sit in the shared engine and
 * are read during Validate, so tests set them beforehand. Error numbers and counts are read back
 * from the same engine. The last tests drive whole runs through the facade, where a bad pipe must
 * stop the run before its first step.
 */
#include "ElementFixture.h"

#include "xsect/Xsect.h"
#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace Orvo::Fluvio::Simulation::Testing {
namespace {

using FluvioInterface::EProfiltyp;
using FluvioInterface::Rohr;

// GoogleTest builds a new fixture for each test, so every test starts with junctions A (invert
// 10.0) and B (invert 9.5) and with no pipes.
class ConduitTest : public ElementFixture {
protected:
    ConduitTest() {
        AddJunction(L"A", 10.0);
        AddJunction(L"B", 9.5);
        // The lengthening test depends on this value: it sets a smaller lengthening step of 10 s,
        // and the smaller of the two counts.
        engine.routeStep = 20.0;
    }

    Conduit& AddPipe(Rohr r) { return AddConduit(std::move(r)); }

    // 100 ft of 1 ft circular pipe from A to B, 0.5 ft of fall.
    static Rohr Standard() { return Pipe(L"R1", L"A", L"B", 10.0, 9.5, 100.0); }

    // Covers the values that validation derives by dividing by length, area or roughness, where
    // bad input would first show up as infinity or NaN.
    static bool Finite(const Conduit& c) {
        return std::isfinite(c.beta) && std::isfinite(c.qFull) && std::isfinite(c.qMax) &&
               std::isfinite(c.vFull) && std::isfinite(c.courantTime) && std::isfinite(c.roughFactor) &&
               std::isfinite(c.slope);
    }
};

// Offsets are pipe inverts relative to the node inverts: 10.4 - 10.0 = 0.4 at A and 9.3 - 9.5 =
// -0.2 at B. Adding the pipe keeps the negative offset; only Validate lifts it to 0.
TEST_F(ConduitTest, InitReadsOffsetsLossesAndLimits) {
    Rohr r = Standard();
    r.SohlhoeheOben = 10.4;
    r.SohlhoeheUnten = 9.3;
    r.EintrittsverlustBer = 0.5;
    r.AustrittsverlustBer = 1.0;
    r.Anzahl = 2;
    r.Anfangsdurchfluss = 0.4;
    r.MaximalerDurchfluss = 3.0;
    Conduit& c = AddPipe(r);
    EXPECT_EQ(c.node1->name, L"A");
    EXPECT_EQ(c.node2->name, L"B");
    EXPECT_NEAR(c.offset1, 0.4, 1e-12);
    EXPECT_NEAR(c.offset2, -0.2, 1e-12);
    EXPECT_EQ(c.cLossInlet, 0.5);
    EXPECT_EQ(c.cLossOutlet, 1.0);
    EXPECT_EQ(c.barrels, 2);
    EXPECT_DOUBLE_EQ(c.q0, 0.4);
    EXPECT_DOUBLE_EQ(c.qLimit, 3.0);
    // The pipe is the first link at both nodes, so it must be at the front of both lists.
    EXPECT_EQ(c.node1->links.front(), &c);
    EXPECT_EQ(c.node2->links.front(), &c);

    c.Validate();
    EXPECT_EQ(c.offset2, 0.0) << "a pipe below its node's invert starts at the invert";
    EXPECT_TRUE(c.hasLosses);
}

TEST_F(ConduitTest, ManningFullFlowMatchesTheTextbookValue) {
    Conduit& c = AddPipe(Standard());
    c.Validate();
    // Q = 1.486 / n * A * R^(2/3) * sqrt(S) for a full 1 ft circle at S = 0.005, n = 0.013.
    EXPECT_NEAR(c.qFull, 2.519283, 2.519283 * 1e-4);
    // The full area of a 1 ft circle is pi / 4, so the velocity is about 2.519 / 0.785 = 3.21
    // ft/s.
    EXPECT_NEAR(c.vFull, c.qFull / (std::numbers::pi / 4.0), 1e-12);
    EXPECT_GT(c.qMax, c.qFull) << "a circle carries most just below its crown";
    // This is g * (n / 1.486)^2, the part of the Manning friction term that does not change with
    // flow or depth.
    EXPECT_DOUBLE_EQ(c.roughFactor, 32.2 * std::pow(0.013 / 1.486, 2));
    EXPECT_FALSE(c.superCritical);
    // Courant time over the full-flow velocity plus the celerity of the full depth.
    EXPECT_NEAR(c.courantTime, 0.9 * 100.0 / (c.vFull + std::sqrt(32.2)), 1e-9);
}

// C and D are added after the switch to SI because A and B were already entered under the earlier
// unit setting.
TEST_F(ConduitTest, PrandtlColebrookFullFlowMatchesTheSiFormula) {
    engine.SetUnitSI();
    AddJunction(L"C", 3.0);
    AddJunction(L"D", 2.0);
    // 0.3048 m pipe, 100 m at 1 %, k = 1.5 mm: v = -2 sqrt(2gDS) log10(2.51 nu / (D sqrt(2gDS)) + k / 3.71 D)
    // = 1.40063 m/s, Q = 0.1021982 m3/s.
    Rohr r = Pipe(L"PC", L"C", L"D", 3.0, 2.0, 100.0, 0.3048);
    r.Rauigkeitsansatz = true;
    // The roughness value is a sand roughness in millimetres here, not a Manning n, because the
    // flag above selects the other friction law.
    r.Rauigkeitsbeiwert = 1.5;
    Conduit& c = AddPipe(r);
    c.Validate();
    // The engine keeps flow in cubic feet per second even for SI input, so it is multiplied by
    // 0.3048^3 to get cubic metres. The tolerance of 1e-4 also absorbs the slope being 1 /
    // sqrt(100^2 - 1) rather than exactly 0.01.
    const double qSi = c.qFull * std::pow(0.3048, 3);
    EXPECT_NEAR(qSi, 0.1021982, 0.1021982 * 1e-4);
}

// Slope is drop over horizontal run, and the run follows from the pipe length as sqrt(L^2 -
// drop^2). A level pipe gets a drop of 0.001 ft, so its slope is about 0.00002 and never 0, which
// keeps later divisions by it finite. An adverse pipe keeps its negative sign.
TEST_F(ConduitTest, SlopeHasAFloorAndASign) {
    AddJunction(L"flat", 10.0);
    Conduit& flat = AddPipe(Pipe(L"flat pipe", L"A", L"flat", 10.0, 10.0, 50.0));
    EXPECT_DOUBLE_EQ(flat.GetSlope(), 0.001 / std::sqrt(50.0 * 50.0 - 0.001 * 0.001));

    Conduit& adverse = AddPipe(Pipe(L"adverse", L"B", L"A", 9.5, 10.0, 100.0));
    EXPECT_DOUBLE_EQ(adverse.GetSlope(), -0.5 / std::sqrt(100.0 * 100.0 - 0.25));

    // A drop larger than the length is taken as the sine.
    AddJunction(L"deep", 0.0);
    // With a drop of 10 over a length of 5 the root would be taken of 25 - 100, so the plain ratio
    // 10 / 5 = 2 is used.
    Conduit& steep = AddPipe(Pipe(L"shaft", L"A", L"deep", 10.0, 0.0, 5.0));
    EXPECT_DOUBLE_EQ(steep.GetSlope(), 2.0);
}

// The pipe runs uphill from B to A with offsets 9.8 - 9.5 = 0.3 and 10.2 - 10.0 = 0.2. Turning it
// must swap nodes, offsets and loss coefficients together and negate the initial flow, so that the
// same physical pipe is described from the other end.
TEST_F(ConduitTest, AdverseConduitIsReversedUnderTheDynamicWaveOnly) {
    Rohr r = Pipe(L"adverse", L"B", L"A", 9.8, 10.2, 100.0);
    r.EintrittsverlustBer = 0.5;
    r.AustrittsverlustBer = 1.0;
    r.Anfangsdurchfluss = 0.3;

    // Reversal is decided in Validate, so the model must be set before that call.
    UseModel(RouteModelType::SteadyFlowRouting);
    Conduit& kept = AddPipe(r);
    kept.Validate();
    EXPECT_EQ(kept.node1->name, L"B");
    EXPECT_EQ(kept.direction, 1);
    EXPECT_LT(kept.slope, 0.0);

    UseModel(RouteModelType::DynamicWaveRouting);
    // A second pipe under the same name would be refused with an exception.
    r.Name = L"adverse 2";
    Conduit& turned = AddPipe(r);
    turned.Validate();
    EXPECT_EQ(turned.node1->name, L"A");
    EXPECT_EQ(turned.node2->name, L"B");
    EXPECT_NEAR(turned.offset1, 0.2, 1e-12);
    EXPECT_NEAR(turned.offset2, 0.3, 1e-12);
    EXPECT_EQ(turned.cLossInlet, 1.0);
    EXPECT_EQ(turned.cLossOutlet, 0.5);
    EXPECT_EQ(turned.direction, -1);
    // The initial flow still runs from B to A, which is against the turned pipe's own direction.
    EXPECT_DOUBLE_EQ(turned.q0, -0.3);
    EXPECT_GT(turned.slope, 0.0);
    // Both pipes touch node A, and turning one neither removes nor adds an entry.
    EXPECT_EQ(turned.node1->links.size(), 2u) << "the nodes keep their link lists";

    // Validated again (as a run does after the topology check) it stays turned once.
    turned.Validate();
    // A second reversal would bring the direction back to 1 and make the slope negative again.
    EXPECT_EQ(turned.direction, -1);

    // A dummy conduit is never turned.
    Rohr dummy = r;
    dummy.Name = L"dummy";
    dummy.Profiltyp = static_cast<EProfiltyp>(28);
    Conduit& d = AddPipe(dummy);
    d.Validate();
    EXPECT_EQ(d.direction, 1);
    EXPECT_EQ(d.beta, 0.0);
}

// The 20 ft pipe is below the minimum of 50 ft, so only its computational length becomes 50. The
// slope still comes from the real length, 0.1 / sqrt(20^2 - 0.1^2), and the 100 ft pipe is left
// alone.
TEST_F(ConduitTest, MinimumLengthLengthensWithoutChangingSlopeOrRoughness) {
    UseModel(RouteModelType::DynamicWaveRouting);
    engine.options.noMinConduitLength = false;
    engine.options.minConduitLength = 50.0;
    Conduit& shortPipe = AddPipe(Pipe(L"short", L"A", L"B", 10.0, 9.9, 20.0));
    Conduit& longPipe = AddPipe(Pipe(L"long", L"A", L"B", 10.0, 9.5, 100.0));
    shortPipe.Validate();
    longPipe.Validate();
    EXPECT_DOUBLE_EQ(shortPipe.modLength, 50.0);
    EXPECT_DOUBLE_EQ(shortPipe.length, 20.0);
    EXPECT_DOUBLE_EQ(shortPipe.effRoughness, 0.013);
    EXPECT_NEAR(shortPipe.slope, 0.1 / std::sqrt(400.0 - 0.01), 1e-15);
    EXPECT_DOUBLE_EQ(longPipe.modLength, 100.0);
    // The computational length sets the Courant time.
    EXPECT_NEAR(shortPipe.courantTime, 0.9 * 50.0 / (shortPipe.vFull + std::sqrt(32.2)), 1e-9);

    // Other models never lengthen.
    UseModel(RouteModelType::SteadyFlowRouting);
    Conduit& other = AddPipe(Pipe(L"short 2", L"A", L"B", 10.0, 9.9, 20.0));
    other.Validate();
    EXPECT_DOUBLE_EQ(other.modLength, 20.0);
}

// A wave must not cross the pipe within one step, so a short pipe is stretched by the factor f.
// Here the celerity is about 5.67 ft/s and the velocity 3.21 ft/s, so f is about 8.88 and the 10
// ft pipe counts as 88.8 ft.
TEST_F(ConduitTest, LengtheningStepStretchesShortPipesByTheirCelerity) {
    UseModel(RouteModelType::DynamicWaveRouting);
    engine.options.noMinConduitLength = true;
    engine.options.lengtheningStep = 10.0;
    Conduit& c = AddPipe(Pipe(L"short", L"A", L"B", 10.0, 9.95, 10.0));
    c.Validate();
    // f = (sqrt(g D) + v) dt / L with the Manning full velocity v and dt = min(20 s, 10 s).
    const double s = 0.05 / std::sqrt(100.0 - 0.0025);
    const double v = 1.486 / 0.013 * std::sqrt(s) * std::pow(0.25, 2.0 / 3.0);
    const double f = (std::sqrt(32.2) + v) * 10.0 / 10.0;
    EXPECT_NEAR(c.modLength, f * 10.0, 1e-9);
    // Roughness falls with the square root of f, so the longer computational pipe loses no more
    // head than the real one.
    EXPECT_NEAR(c.effRoughness, 0.013 / std::sqrt(f), 1e-12);
    // The two roots of f cancel, which leaves 1.486 * sqrt(s) / n, the value of the unstretched
    // pipe. Lengthening therefore does not change the conveyance.
    EXPECT_NEAR(c.beta, 1.486 * std::sqrt(s / f) / (0.013 / std::sqrt(f)), 1e-9);
    EXPECT_DOUBLE_EQ(c.length, 10.0);
    EXPECT_NEAR(c.slope, s, 1e-15) << "the stored slope stays the real one";

    Conduit& longPipe = AddPipe(Pipe(L"long", L"A", L"B", 10.0, 9.0, 1000.0));
    longPipe.Validate();
    // The formula alone would give about 0.07 for 1000 ft and would shorten the pipe, hence the
    // lower bound.
    EXPECT_EQ(longPipe.GetLengthFactor(0.013), 1.0) << "the factor is never below 1";
    EXPECT_DOUBLE_EQ(longPipe.modLength, 1000.0);
}

// A flow of 2.0 in four barrels and 0.5 in one barrel put the same load on each barrel. Depth,
// area, q1 and full flow must therefore agree, while the volume counts all barrels and is four
// times as large.
TEST_F(ConduitTest, BarrelsKeepStatePerBarrel) {
    UseModel(RouteModelType::SteadyFlowRouting);
    Rohr one = Standard();
    one.Anfangsdurchfluss = 0.5;
    Rohr four = Standard();
    four.Name = L"R4";
    four.Anzahl = 4;
    four.Anfangsdurchfluss = 2.0;
    Conduit& c1 = AddPipe(one);
    Conduit& c4 = AddPipe(four);
    for (Conduit* c : {&c1, &c4}) {
        c->Validate();
        c->InitState();
        c->InitFlowRouting();
    }
    EXPECT_GT(c4.newDepth, 0.0);
    EXPECT_DOUBLE_EQ(c4.newDepth, c1.newDepth) << "each barrel carries a quarter";
    EXPECT_DOUBLE_EQ(c4.q1, 0.5);
    EXPECT_DOUBLE_EQ(c4.a1, c1.a1);
    EXPECT_DOUBLE_EQ(c4.newVolume, 4.0 * c1.newVolume);
    EXPECT_DOUBLE_EQ(c4.qFull, c1.qFull) << "full flow is that of one barrel";

    c4.a1 = c4.a2 = 0.3;
    // Recomputes depth and volume from the two end areas, so the areas must be set first. With 0.3
    // at both ends the volume is 0.3 * 100 * 4 = 120.
    c4.SetNewLinkState();
    EXPECT_DOUBLE_EQ(c4.newVolume, 0.3 * 100.0 * 4.0);
    // GetVelocity takes the total flow and divides by the barrels itself: 2.0 / 4 = 0.5 over an
    // area of 0.3.
    EXPECT_NEAR(c4.GetVelocity(2.0, c4.newDepth), 0.5 / 0.3, 1e-3);
}

TEST_F(ConduitTest, StateUpdatesRaiseNodeDepthsAndCrowns) {
    UseModel(RouteModelType::SteadyFlowRouting);
    // A shallow manhole: 0.8 ft from invert to lid, below the crown of the pipe leaving it.
    AddJunction(L"C", 10.0, 10.8);
    Rohr r = Pipe(L"R1", L"C", L"B", 10.5, 9.5, 100.0);
    Conduit& c = AddPipe(r);
    c.Validate();
    // The pipe's crown lies 0.5 ft offset plus 1 ft diameter above the invert, which is more than
    // the 0.8 ft to the lid, so validation raises the depth to 1.5.
    EXPECT_DOUBLE_EQ(c.node1->fullDepth, 1.5) << "the manhole reaches at least the crown of its pipes";
    EXPECT_DOUBLE_EQ(c.node2->fullDepth, 10.0);
    c.InitState();
    c.InitFlowRouting();
    // Crowns are elevations, not depths: 10.0 + 1.5 at C and 9.5 + 1.0 at B.
    EXPECT_DOUBLE_EQ(c.node1->crownElev, 11.5);
    EXPECT_DOUBLE_EQ(c.node2->crownElev, 10.5);

    // Areas are the state that SetNewLinkState reads. Depths are turned into areas here so that
    // the expected depths are known in advance.
    c.a1 = c.xsect->GetAofY(0.4);
    c.a2 = c.xsect->GetAofY(0.2);
    c.SetNewLinkState();
    EXPECT_NEAR(c.y1, 0.4, 1e-4);
    // 0.4 ft of water in the pipe plus the 0.5 ft offset gives 0.9 ft in the node. At B the offset
    // is 0, so the node takes the pipe depth of 0.2.
    EXPECT_NEAR(c.node1->newDepth, 0.9, 1e-4) << "the upstream end stands on the offset";
    EXPECT_NEAR(c.node2->newDepth, 0.2, 1e-4);
    EXPECT_FALSE(c.isFull);
}

// A true result means the gate is shut for that flow. Zero flow leaves it open, and after Reverse
// the sign that is blocked changes from negative to positive.
TEST_F(ConduitTest, FlapGateBlocksReverseFlowOnly) {
    Rohr r = Standard();
    r.Rueckschlagklappe = true;
    Conduit& c = AddPipe(r);
    EXPECT_FALSE(c.SetFlapGate(1.0));
    EXPECT_FALSE(c.SetFlapGate(0.0));
    EXPECT_TRUE(c.SetFlapGate(-1.0));
    c.Reverse();
    EXPECT_TRUE(c.SetFlapGate(1.0)) << "after reversal the blocked direction turns with the pipe";
    EXPECT_FALSE(c.SetFlapGate(-1.0));
}

// One unusable value per row, together with the error number expected for it.
struct BadInput {
    const char* label;
    double length;
    int32_t barrels;
    double diameter;
    int32_t message;
};

class ConduitBadInput : public ConduitTest, public ::testing::WithParamInterface<BadInput> {};

// The error must be raised once, when the pipe is added, and validation must still leave finite
// values, because a host may carry on calling after the error.
TEST_P(ConduitBadInput, IsFatalAndLeavesNothingInfinite) {
    const BadInput& b = GetParam();
    Rohr r = Pipe(L"bad", L"A", L"B", 10.0, 9.5, b.length, b.diameter);
    r.Anzahl = b.barrels;
    Conduit& c = AddPipe(r);
    // Reported as soon as the pipe is added, so that a later run is refused.
    EXPECT_EQ(Count(ErrorLevel::Fatal), 1) << b.label;
    EXPECT_EQ(engine.lastNumber, b.message) << b.label;
    UseModel(RouteModelType::DynamicWaveRouting);
    // The lengthening factor has the pipe length as its divisor, so this setting exposes the
    // zero-length row to one more division.
    engine.options.lengtheningStep = 10.0;
    engine.options.noMinConduitLength = true;
    c.Validate();
    EXPECT_EQ(Count(ErrorLevel::Fatal), 1)
        << b.label << ": the host hears of it once, not again in validation";
    EXPECT_EQ(engine.lastNumber, b.message) << b.label;
    EXPECT_TRUE(Finite(c)) << b.label;
    c.InitState();
    c.InitFlowRouting();
    EXPECT_TRUE(std::isfinite(c.newVolume) && std::isfinite(c.newDepth) && std::isfinite(c.q1)) << b.label;
}

void PrintTo(const BadInput& b, std::ostream* os) {
    *os << b.label;
}

// The test suffix is the message number because the labels contain spaces, which GoogleTest does
// not accept in names. Each number may therefore appear only once in the list.
INSTANTIATE_TEST_SUITE_P(Conduit, ConduitBadInput,
                         ::testing::Values(BadInput{"zero length", 0.0, 1, 1.0, 106},
                                           BadInput{"zero barrels", 100.0, 0, 1.0, 108},
                                           BadInput{"zero area", 100.0, 1, 0.0, 109}),
                         [](const auto& paramInfo) { return std::to_string(paramInfo.param.message); });

// Validate is called before each text is read, so it must not replace the message that was raised
// when the pipe was added.
TEST_F(ConduitTest, MessageTextsNameThePipe) {
    Conduit& c = AddPipe(Pipe(L"R9", L"A", L"B", 10.0, 9.5, 100.0, 0.0));
    c.Validate();
    EXPECT_EQ(engine.lastMessage, L"Beim Rohr R9 ist aFull <= 0.0");
    Rohr r = Standard();
    r.Name = L"R10";
    r.Laenge = 0.0;
    AddPipe(r).Validate();
    EXPECT_EQ(engine.lastMessage, L"Es gibt Rohre mit der Länge 0.");
}

// The lookup of each end reports its own error, and an empty name counts as not found. The pipes
// stay in the engine with a null node, so each later stage has to cope with that.
TEST_F(ConduitTest, MissingNodesAreFatalAndHarmless) {
    Conduit& c = AddPipe(Pipe(L"R", L"nowhere", L"B", 10.0, 9.5, 100.0));
    EXPECT_EQ(engine.lastNumber, 101);
    EXPECT_EQ(engine.lastMessage, L"Rohr R: Schachtname oben (nowhere) nicht gefunden.");
    Conduit& d = AddPipe(Pipe(L"S", L"A", L"", 10.0, 9.5, 100.0));
    EXPECT_EQ(engine.lastMessage, L"Rohr S: Schachtname unten () nicht gefunden.");
    EXPECT_EQ(Count(ErrorLevel::Fatal), 2);
    EXPECT_EQ(c.node1, nullptr);
    // The offset is the pipe's invert minus the node's invert, and without a node nothing is
    // subtracted.
    EXPECT_DOUBLE_EQ(c.offset1, 10.0) << "without a node the invert itself is the offset";
    for (Conduit* p : {&c, &d}) {
        p->Validate();
        p->InitState();
        p->InitFlowRouting();
        p->SetNewLinkState();
        p->SetOutfallDepth();
        EXPECT_TRUE(Finite(*p));
    }
    EXPECT_EQ(c.GetLinkInflow(10.0), 0.0) << "nothing flows in without an upstream node";
}

// Here the error is both reported as 109 and thrown. The throw means that AddPipe returns no
// reference, so the pipe is fetched from the end of the engine's link list.
TEST_F(ConduitTest, RefusedSectionThrowsAndLeavesAPipeARunRefuses) {
    Rohr r = Standard();
    r.Profiltyp = static_cast<EProfiltyp>(54); // an ellipse needs its span
    r.Geometrie2 = 0.0;
    EXPECT_THROW(AddPipe(r), FluvioInterface::FluvioNotImplementedException);
    EXPECT_EQ(Count(ErrorLevel::Fatal), 1);
    EXPECT_EQ(engine.lastNumber, 109);
    // The half-read pipe is still attached to its node; validating and initialising it is harmless.
    Link* pipe = engine.links.back();
    // A section must exist even after the refusal, since the calls below work with it.
    ASSERT_NE(pipe->xsect, nullptr);
    pipe->Validate();
    pipe->InitState();
    pipe->InitFlowRouting();
    pipe->SetNewLinkState();
    EXPECT_TRUE(std::isfinite(pipe->newVolume));
}

// The second pipe is already in the link list when its name is refused. It stays there without
// name or nodes but with a section, so loops over the links can call it like the others.
TEST_F(ConduitTest, DuplicateNameLeavesAHarmlessPipe) {
    AddPipe(Standard());
    EXPECT_THROW(AddPipe(Standard()), FluvioInterface::FluvioSimulationException);
    Link* ghost = engine.links.back();
    EXPECT_TRUE(ghost->name.empty());
    EXPECT_EQ(ghost->node1, nullptr);
    ASSERT_NE(ghost->xsect, nullptr);
    ghost->Validate();
    ghost->InitState();
    ghost->InitFlowRouting();
    ghost->SetNewLinkState();
    ghost->SetOutfallDepth();
    EXPECT_EQ(ghost->GetLinkInflow(10.0), 0.0);
    EXPECT_TRUE(std::isfinite(ghost->newVolume));
}

TEST_F(ConduitTest, NonPositiveRoughnessIsRefused) {
    Rohr r = Standard();
    r.Rauigkeitsbeiwert = 0.0;
    Conduit& c = AddPipe(r);
    EXPECT_EQ(engine.lastNumber, 107);
    EXPECT_EQ(Count(ErrorLevel::Fatal), 1);
    c.Validate();
    EXPECT_TRUE(Finite(c));
    // Counted after Validate, so that the check below sees only what the smooth pipe adds.
    const int32_t fatal = Count(ErrorLevel::Fatal);

    // A hydraulically smooth Prandtl-Colebrook pipe (k = 0) is valid.
    Rohr smooth = Standard();
    smooth.Name = L"smooth";
    smooth.Rauigkeitsansatz = true;
    smooth.Rauigkeitsbeiwert = 0.0;
    Conduit& s = AddPipe(smooth);
    s.Validate();
    EXPECT_EQ(Count(ErrorLevel::Fatal), fatal);
    EXPECT_GT(s.qFull, 0.0);
}

// Normal depth is 0 for no flow, stops at the full depth of 1.0 for a flow the pipe cannot carry,
// and depends on the size of the flow but not its sign.
TEST_F(ConduitTest, NormalAndCriticalDepthsStayInsideTheSection) {
    Conduit& c = AddPipe(Standard());
    c.Validate();
    EXPECT_EQ(c.GetYnorm(0.0), 0.0);
    EXPECT_DOUBLE_EQ(c.GetYnorm(10.0 * c.qMax), 1.0);
    const double y = c.GetYnorm(0.5 * c.qFull);
    // Half full flow in a circle runs at about half its diameter.
    EXPECT_GT(y, 0.45);
    EXPECT_LT(y, 0.55);
    EXPECT_DOUBLE_EQ(c.GetYnorm(-0.5 * c.qFull), y);
    EXPECT_LE(c.GetYcrit(100.0), 1.0);
    // At a depth this small the velocity is returned as 0 instead of dividing by a nearly
    // vanishing area.
    EXPECT_EQ(c.GetVelocity(1.0, 0.005), 0.0);
    EXPECT_EQ(c.GetFroude(1.0, 0.99995), 0.0) << "no Froude number at the crown of a closed section";
}

TEST_F(ConduitTest, SetGeometrieReplacesTheSectionAndRevalidates) {
    Conduit& c = AddPipe(Standard());
    c.Validate();
    const double qBefore = c.qFull;
    // Validate is not called afterwards, so SetGeometrie has to recompute the flow values itself.
    // Doubling the diameter multiplies the full flow by 2^(8/3), about 6.35.
    c.SetGeometrie(FluvioInterface::EProfiltyp::Kreis, 2.0, 0.0);
    EXPECT_DOUBLE_EQ(c.xsect->yFull, 2.0);
    EXPECT_DOUBLE_EQ(c.geom1, 2.0);
    EXPECT_NEAR(c.qFull / qBefore, std::pow(2.0, 8.0 / 3.0), 1e-6) << "Manning: Q grows with D^(8/3)";
    // A geometry the factory refuses leaves the old section in place.
    EXPECT_THROW(c.SetGeometrie(FluvioInterface::EProfiltyp::EllipseHorizontal, 1.0, 0.0),
                 FluvioInterface::FluvioNotImplementedException);
    // The new section has to be built before the old one is given up, or the exception would leave
    // the pipe without any.
    ASSERT_NE(c.xsect, nullptr);
    EXPECT_DOUBLE_EQ(c.xsect->yFull, 2.0);
}

// The pipe starts at both node inverts, so its offsets are 0 and the filled depth of 0.2 makes up
// the whole result. The second Validate must not add it again and arrive at 0.4.
TEST_F(ConduitTest, FilledDepthRaisesTheOffsetsOnce) {
    Rohr r = Standard();
    r.Profiltyp = static_cast<EProfiltyp>(51);
    r.Geometrie2 = 0.2;
    Conduit& c = AddPipe(r);
    c.Validate();
    c.Validate();
    EXPECT_NEAR(c.offset1, 0.2, 1e-12);
    EXPECT_NEAR(c.offset2, 0.2, 1e-12);
}

// Whole runs through the facade: a pipe the engine cannot use refuses the run.
struct RefusedCase {
    const char* label;
    std::wstring up;
    std::wstring down;
    double length;
    int32_t barrels;
    double diameter;
    // The number of the first error the host hears; the run itself then ends with 122.
    int64_t message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.label;
}

class ConduitRun : public ::testing::TestWithParam<RefusedCase> {};

// Adds one manhole, one outfall and the faulty pipe through the public interface, then starts the
// run anyway. The host must hear the cause first and 122 last, with no time step and no finish
// event.
TEST_P(ConduitRun, BadPipeRefusesTheRun) {
    const RefusedCase& c = GetParam();
    FluvioSimulation sim;
    std::vector<int64_t> messages;
    int steps = 0;
    bool finished = false;
    // The number is read inside the handler so that each error is recorded as it is raised, in
    // order.
    sim.ErrorEvent() +=
        [&](FluvioInterface::ITimeStepEventArgs&) { messages.push_back(sim.Error()->Number()); };
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) { ++steps; };
    sim.FinishEvent() += [&](FluvioInterface::ITimeStepEventArgs&) { finished = true; };

    FluvioInterface::Schacht s;
    s.Name = L"S1";
    s.Sohlhoehe = 100.0;
    s.Deckelhoehe = 103.0;
    s.Gelaendehoehe = 103.0;
    sim.Add(FluvioInterface::SchachtRecord(s));
    FluvioInterface::Auslass a;
    a.Name = L"A1";
    a.Sohlhoehe = 99.0;
    sim.Add(FluvioInterface::AuslassRecord(a));
    FluvioInterface::Rohr r;
    r.Name = L"R1";
    r.SchachtOben = c.up;
    r.SchachtUnten = c.down;
    r.Geometrie1 = c.diameter;
    r.Laenge = c.length;
    r.Anzahl = c.barrels;
    r.SohlhoeheOben = 100.0;
    r.SohlhoeheUnten = 99.0;
    sim.Add(FluvioInterface::RohrRecord(r));

    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = DateTime(40000.0).ToCalendarTime();
    // DateTime counts in days, so 1 / 24 makes the run one hour long.
    basis.SimulationEnde = DateTime(40000.0 + 1.0 / 24.0).ToCalendarTime();
    basis.SimulationZeitschritt = 60.0;
    FluvioInterface::ParametersatzFluvio fluvio;
    fluvio.RoutingModell = FluvioInterface::ERoutingModell::Stationaer;
    // Init takes this record by pointer, so it is a named object that outlives the calls below.
    const FluvioInterface::ParametersatzFluvioRecord fluvioRecord(fluvio);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvioRecord);
    sim.Start();

    ASSERT_FALSE(messages.empty()) << c.label;
    EXPECT_EQ(messages.front(), c.message) << c.label;
    EXPECT_EQ(messages.back(), 122) << c.label;
    EXPECT_EQ(steps, 0) << c.label;
    EXPECT_FALSE(finished) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Conduit, ConduitRun,
                         ::testing::Values(RefusedCase{"missing upper node", L"S9", L"A1", 50.0, 1, 0.5, 101},
                                           RefusedCase{"missing lower node", L"S1", L"A9", 50.0, 1, 0.5, 102},
                                           RefusedCase{"zero length", L"S1", L"A1", 0.0, 1, 0.5, 106},
                                           RefusedCase{"zero barrels", L"S1", L"A1", 50.0, 0, 0.5, 108},
                                           RefusedCase{"zero area", L"S1", L"A1", 50.0, 1, 0.0, 109}),
                         [](const auto& paramInfo) { return std::to_string(paramInfo.param.message); });

// A plain test that shares only the suite name with the class above. The parameterized cases are
// listed under the Conduit prefix, so the two do not clash.
TEST(ConduitRun, SoundPipeRuns) {
    FluvioSimulation sim;
    int steps = 0;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) { ++steps; };
    FluvioInterface::Schacht s;
    s.Name = L"S1";
    s.Sohlhoehe = 100.0;
    s.Deckelhoehe = 103.0;
    s.Gelaendehoehe = 103.0;
    auto manhole = sim.Add(FluvioInterface::SchachtRecord(s));
    FluvioInterface::Auslass a;
    a.Name = L"A1";
    a.Sohlhoehe = 99.0;
    auto outfall = sim.Add(FluvioInterface::AuslassRecord(a));
    FluvioInterface::Rohr r = Pipe(L"R1", L"S1", L"A1", 100.0, 99.0, 50.0, 0.5);
    auto pipe = sim.Add(FluvioInterface::RohrRecord(r));
    // The handler feeds a constant 0.05 into the manhole and then marks the data as set. It uses
    // the manhole by reference, which holds because events fire during Start, while the local
    // still exists.
    sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        manhole->ExternerZufluss(0.05);
        e.DatenGesetzt(true);
    };
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = DateTime(40000.0).ToCalendarTime();
    basis.SimulationEnde = DateTime(40000.0 + 1.0 / 24.0).ToCalendarTime();
    basis.SimulationZeitschritt = 60.0;
    FluvioInterface::ParametersatzFluvio fluvio;
    fluvio.RoutingModell = FluvioInterface::ERoutingModell::Stationaer;
    const FluvioInterface::ParametersatzFluvioRecord fluvioRecord(fluvio);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvioRecord);
    sim.Start();
    // One hour at 60 s is 60 intervals, and the event fires once more than that.
    EXPECT_EQ(steps, 61);
    EXPECT_EQ(sim.Error()->Number(), 0);
    // Steady routing passes the inflow on unchanged, so the pipe and the outfall both show 0.05
    // almost exactly.
    EXPECT_NEAR(pipe->Durchfluss(), 0.05, 1e-12);
    EXPECT_NEAR(outfall->MaximalerDurchfluss(), 0.05, 1e-12);
    EXPECT_NEAR(sim.Bilanz()->Volumenfehler(), 0.0, 0.01);

    // The engine keeps the end state and the balance of its run, so a second run on it is refused outright.
    const int firstSteps = steps;
    const double total = sim.Bilanz()->Gesamtabflussvolumen();
    // With a total of 0 the comparison at the end could not tell a kept balance from a cleared
    // one.
    ASSERT_GT(total, 0.0);
    EXPECT_THROW(sim.Start(), FluvioInterface::FluvioInvalidOperationException);
    EXPECT_EQ(steps, firstSteps) << "no step of a second run";
    EXPECT_EQ(sim.Bilanz()->Gesamtabflussvolumen(), total) << "the first run's balance stays";
}

} // namespace
} // namespace Orvo::Fluvio::Simulation::Testing
