// Hostile values from a host: every record field and option that cannot be simulated is refused with a
// message naming element and field, non-finite inflows and states written in handlers stop the run, and no
// run that finished carries a non-finite result.

#include "host/FacadeTestSupport.h"

#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IPerformanceHinweise.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace FacadeTest;
namespace FI = FluvioInterface;

// Every ordered comparison with NaN is false, so a plain test such as x < 0 would let it through.
// That is why NaN cases stand beside the negative ones.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Two manholes and an outfall in a row, drained by two circles under the dynamic wave, with a small
// external inflow at the top.
struct Network {
    // The manholes are built by the member initialisers, before the constructor body joins them
    // with pipes.
    FI::Schacht s1 = Manhole(L"S1", 100.0);
    FI::Schacht s2 = Manhole(L"S2", 99.5);
    FI::Auslass a1;
    FI::Rohr r1;
    FI::Rohr r2;
    FI::ParametersatzBasis basis;
    FI::ParametersatzFluvio fluvio;
    double inflow = 0.02;

    // Sets up a network that runs without messages. A test changes a field or two of it before
    // RunNetwork hands it to a new simulation, so the resulting message can be traced to that
    // change.
    Network() {
        a1.Name = L"A1";
        a1.Sohlhoehe = 99.0;
        // Each pipe falls 0.5 m over 50 m, a slope of 1 %, and its ends lie exactly at the inverts
        // of the nodes it joins.
        r1 = Pipe(L"R1", L"S1", L"S2", 100.0, 99.5);
        r2 = Pipe(L"R2", L"S2", L"A1", 99.5, 99.0);
        basis.SimulationAnfang = StartOfPeriod();
        // Ten minutes are 600 s, or 120 steps of 5 s. Some option cases rely on this length, for
        // example a step longer than the whole period.
        basis.SimulationEnde = StartOfPeriod() + std::chrono::minutes(10);
        basis.SimulationZeitschritt = 5.0;
        fluvio.RoutingModell = FI::ERoutingModell::DynamischeWelle;
    }

    // Lid and ground both lie 3 m above the invert, so S1 reaches from 100 m to 103 m.
    static FI::Schacht Manhole(const wchar_t* name, double invert) {
        FI::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + 3.0;
        s.Gelaendehoehe = invert + 3.0;
        return s;
    }

    static FI::Rohr Pipe(const wchar_t* name, const wchar_t* up, const wchar_t* down, double z1, double z2) {
        FI::Rohr r;
        r.Name = name;
        r.SchachtOben = up;
        r.SchachtUnten = down;
        r.Geometrie1 = 0.4;
        r.Laenge = 50.0;
        r.Rauigkeitsbeiwert = 0.013;
        r.SohlhoeheOben = z1;
        r.SohlhoeheUnten = z2;
        return r;
    }
};

// Writes a hostile value into the result records during one of the run's events.
using HandlerWrite = std::function<void(FI::ISchachtDTO& s1, FI::IRohrDTO& r1)>;

// What a run left behind, copied into plain values so that it can be checked after the simulation
// is gone.
struct Outcome {
    // Filled together with texts, so the same index in both lists belongs to the same message.
    std::vector<int64_t> numbers;
    std::vector<std::wstring> texts;
    bool finished = false;
    bool finite = true; // every level, flow and the balance after the run
    std::string exception;
};

// Builds the network in a new simulation, runs it and gathers messages, completion and finiteness.
// The two optional callbacks write into manhole S1 and pipe R1 during the inflow event or the
// time-step event of each step. A refused run is no special case here: finished then simply stays
// false.
Outcome RunNetwork(const Network& net, const HandlerWrite& inInflowEvent = {},
                   const HandlerWrite& inStepEvent = {}) {
    Outcome o;
    ProbedSimulation sim;
    // Subscribed before the first Add, because faults in a record can be reported while it is
    // being added.
    sim.ErrorEvent() += [&](FI::ITimeStepEventArgs&) {
        // The message is read at once, since the next one replaces it in sim.Error().
        const auto error = sim.Error();
        o.numbers.push_back(error->Number());
        o.texts.push_back(error->Message());
    };
    sim.FinishEvent() += [&](FI::ITimeStepEventArgs&) { o.finished = true; };
    // An exception from adding, initialising or running becomes text in the outcome, so a test can
    // require that a bad value leads to a message instead.
    try {
        auto s1 = sim.Add(FI::SchachtRecord(net.s1));
        auto s2 = sim.Add(FI::SchachtRecord(net.s2));
        auto a1 = sim.Add(FI::AuslassRecord(net.a1));
        auto r1 = sim.Add(FI::RohrRecord(net.r1));
        auto r2 = sim.Add(FI::RohrRecord(net.r2));
        // The regular inflow is written first and the hostile value after it, so a hostile
        // external inflow replaces the 0.02 instead of being overwritten by it. DatenGesetzt makes
        // the engine read the values at all.
        sim.GetInflowEvent() += [&](FI::ITimeStepEventArgs& e) {
            e.DatenGesetzt(true);
            s1->ExternerZufluss(net.inflow);
            if (inInflowEvent)
                inInflowEvent(*s1, *r1);
        };
        // An empty std::function throws when called, so the handler is attached only if there is
        // something to call.
        if (inStepEvent)
            sim.TimeStepEvent() += [&](FI::ITimeStepEventArgs&) { inStepEvent(*s1, *r1); };
        // Both records are locals of this block and live until after Start; Init gets the address
        // of the second.
        const FI::ParametersatzBasisRecord basis(net.basis);
        const FI::ParametersatzFluvioRecord fluvio(net.fluvio);
        sim.Init(basis, &fluvio);
        sim.Start();
        // The results are read even if the run was refused or stopped. One non-finite value turns
        // the flag false and later values cannot turn it back.
        for (const auto& node : {s1, s2})
            o.finite = o.finite && std::isfinite(node->Wasserstand());
        for (const auto& link : {r1, r2})
            o.finite = o.finite && std::isfinite(link->Durchfluss());
        const auto balance = sim.Bilanz();
        o.finite =
            o.finite && std::isfinite(balance->Volumenfehler()) && std::isfinite(balance->Restvolumen());
    } catch (const std::exception& e) {
        // After an exception finite may still hold its initial true, so tests look at the
        // exception text as well.
        o.exception = e.what();
    }
    return o;
}

// Number and fragment must match in the same message, not in two different ones. An empty fragment
// is found in every text, so L"" asks for the number alone.
bool Raised(const Outcome& o, int64_t number, const std::wstring& fragment) {
    for (std::size_t i = 0; i < o.numbers.size(); ++i)
        if (o.numbers[i] == number && o.texts[i].find(fragment) != std::wstring::npos)
            return true;
    return false;
}

// Lists the message numbers in the order raised, followed by any exception text, for example "133
// 122 ", so that a failing test shows what happened.
std::string Shown(const Outcome& o) {
    std::string text;
    for (const auto n : o.numbers)
        text += std::to_string(n) + " ";
    return text + o.exception;
}

// The baseline for the tests below: as the unchanged network raises no message, a message there
// comes from the changed value.
TEST(HostileInput, TheUntouchedNetworkRunsCleanly) {
    const auto o = RunNetwork(Network());
    EXPECT_TRUE(o.finished);
    EXPECT_TRUE(o.finite);
    EXPECT_TRUE(o.numbers.empty()) << Shown(o);
}

// One change to the network and the message it must lead to.
struct ValueCase {
    const char* name;
    std::function<void(Network&)> set;
    int64_t number;        // the message that refuses the run
    const wchar_t* naming; // what its text must contain: element and field
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileValue : public testing::TestWithParam<ValueCase> {};

// Expects two messages, one for the value itself and then the general refusal 122, and no finish
// event. It serves both the record table and the option table.
TEST_P(HostileValue, IsRefusedWithAMessageNamingElementAndField) {
    const auto& c = GetParam();
    Network net;
    c.set(net);
    const auto o = RunNetwork(net);
    // A bad value must be reported through the error event; an exception reaching the host counts
    // as a failure.
    EXPECT_TRUE(o.exception.empty()) << o.exception;
    EXPECT_TRUE(Raised(o, c.number, c.naming)) << Shown(o);
    EXPECT_TRUE(Raised(o, 122, L"")) << "the run must be refused: " << Shown(o);
    EXPECT_FALSE(o.finished);
}

// The number tells the kind of fault: 133 for a value that is not finite, 134 for one that must be
// above 0, 135 for a negative one, 136 for an unknown enumeration value and 137 for a dimension
// the profile needs but lacks. 139 and 140 concern values that contradict each other. A length of
// minus infinity gives 133 and not 134, so finiteness is judged before the sign.
const ValueCase kRecordCases[] = {
    {"diameter_nan", [](Network& n) { n.r1.Geometrie1 = kNaN; }, 133, L"Rohr R1: Der Wert Geometrie1 (nan)"},
    {"diameter_negative", [](Network& n) { n.r1.Geometrie1 = -0.3; }, 135,
     L"Rohr R1: Der Wert Geometrie1 (-0.3)"},
    {"width_infinite", [](Network& n) { n.r1.Geometrie2 = kInf; }, 133,
     L"Rohr R1: Der Wert Geometrie2 (inf)"},
    {"length_nan", [](Network& n) { n.r2.Laenge = kNaN; }, 133, L"Rohr R2: Der Wert Laenge"},
    {"length_minus_infinity", [](Network& n) { n.r2.Laenge = -kInf; }, 133,
     L"Rohr R2: Der Wert Laenge (-inf)"},
    {"length_negative", [](Network& n) { n.r2.Laenge = -50.0; }, 134,
     L"Rohr R2: Der Wert Laenge (-50) muss größer als 0 sein."},
    {"roughness_nan", [](Network& n) { n.r1.Rauigkeitsbeiwert = kNaN; }, 133,
     L"Rohr R1: Der Wert Rauigkeitsbeiwert"},
    {"invert_infinite", [](Network& n) { n.r1.SohlhoeheOben = kInf; }, 133,
     L"Rohr R1: Der Wert SohlhoeheOben"},
    {"loss_negative", [](Network& n) { n.r1.EintrittsverlustBer = -1.0; }, 135,
     L"Rohr R1: Der Wert EintrittsverlustBer"},
    {"initial_flow_nan", [](Network& n) { n.r1.Anfangsdurchfluss = kNaN; }, 133,
     L"Rohr R1: Der Wert Anfangsdurchfluss"},
    {"flow_limit_negative", [](Network& n) { n.r1.MaximalerDurchfluss = -1.0; }, 135,
     L"Rohr R1: Der Wert MaximalerDurchfluss"},
    {"profile_type_unknown", [](Network& n) { n.r1.Profiltyp = static_cast<FI::EProfiltyp>(9999); }, 136,
     L"Rohr R1: Der Wert Profiltyp (9999)"},
    {"power_function_without_exponent",
     [](Network& n) {
         n.r1.Profiltyp = FI::EProfiltyp::Potenzfunktion;
         // The second dimension is supplied and the first comes from Pipe, so that the third is
         // the one reported as missing.
         n.r1.Geometrie2 = 1.0;
     },
     137, L"Rohr R1: Für den Profiltyp fehlt der Wert Geometrie3."},
    {"trapezoid_without_slopes",
     [](Network& n) {
         n.r1.Profiltyp = FI::EProfiltyp::Trapez;
         n.r1.Geometrie2 = 1.0;
     },
     137, L"fehlt der Wert Geometrie4."},
    {"pipe_to_itself", [](Network& n) { n.r1.SchachtUnten = L"S1"; }, 140,
     L"Rohr R1 beginnt und endet im selben Schacht S1"},
    {"semicircle_length_nan",
     [](Network& n) {
         // Repeats the length check with another profile type, to show that the check does not
         // depend on the default profile.
         n.r1.Profiltyp = FI::EProfiltyp::Halbkreis;
         n.r1.Laenge = kNaN;
     },
     133, L"Rohr R1: Der Wert Laenge (nan)"},
    {"semicircle_invert_infinite",
     [](Network& n) {
         n.r1.Profiltyp = FI::EProfiltyp::Halbkreis;
         // The lower end is used here, while the earlier infinite invert was at the upper end.
         n.r1.SohlhoeheUnten = kInf;
     },
     133, L"Rohr R1: Der Wert SohlhoeheUnten (inf)"},
    {"manhole_invert_nan", [](Network& n) { n.s1.Sohlhoehe = kNaN; }, 133, L"Schacht S1: Der Wert Sohlhoehe"},
    {"lid_minus_infinity", [](Network& n) { n.s2.Deckelhoehe = -kInf; }, 133,
     L"Schacht S2: Der Wert Deckelhoehe"},
    {"lid_below_invert", [](Network& n) { n.s2.Deckelhoehe = 99.0; }, 139,
     L"Schacht S2: Die Deckelhöhe 99 liegt unter der Sohlhöhe."},
    {"start_level_nan", [](Network& n) { n.s1.Anfangswasserstand = kNaN; }, 133,
     L"Schacht S1: Der Wert Anfangswasserstand"},
    {"surface_area_negative", [](Network& n) { n.s1.Oberflaeche = -2.0; }, 135,
     L"Schacht S1: Der Wert Oberflaeche"},
    {"outfall_type_unknown", [](Network& n) { n.a1.Typ = static_cast<FI::EAuslasstyp>(7); }, 136,
     L"Auslass A1: Der Wert Typ (7)"},
    {"outfall_invert_nan", [](Network& n) { n.a1.Sohlhoehe = kNaN; }, 133, L"Auslass A1: Der Wert Sohlhoehe"},
    {"outfall_level_infinite",
     [](Network& n) {
         // The type is set along with the level, so the case does not depend on whether a level is
         // checked for other outfall types.
         n.a1.Typ = FI::EAuslasstyp::Fest;
         n.a1.KonstanterWasserspiegel = kInf;
     },
     133, L"Auslass A1: Der Wert KonstanterWasserspiegel"},
};

// The same test body runs once for each row, and the row's name becomes the end of the test name.
INSTANTIATE_TEST_SUITE_P(Records, HostileValue, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<ValueCase>& i) {
                             return std::string(i.param.name);
                         });

// Faults in the run parameters instead of the elements. Two numbers are new: 138 for values beyond
// what the run can take, such as a step of 1e9 s in a period of 600 s, and 141 for a period that
// is empty or runs backwards. Both ends being equal is already refused.
const ValueCase kOptionCases[] = {
    {"step_nan", [](Network& n) { n.basis.SimulationZeitschritt = kNaN; }, 133,
     L"Parametersatz: Der Wert SimulationZeitschritt"},
    {"step_negative", [](Network& n) { n.basis.SimulationZeitschritt = -1.0; }, 135,
     L"SimulationZeitschritt (-1)"},
    {"step_beyond_the_period", [](Network& n) { n.basis.SimulationZeitschritt = 1e9; }, 138,
     L"SimulationZeitschritt (1e+09)"},
    {"step_1e300", [](Network& n) { n.basis.SimulationZeitschritt = 1e300; }, 138, L"SimulationZeitschritt"},
    {"start_after_end", [](Network& n) { std::swap(n.basis.SimulationAnfang, n.basis.SimulationEnde); }, 141,
     L"Simulationsende"},
    {"empty_period", [](Network& n) { n.basis.SimulationEnde = n.basis.SimulationAnfang; }, 141,
     L"Simulationsende"},
    {"period_beyond_the_clock",
     [](Network& n) { n.basis.SimulationEnde = n.basis.SimulationAnfang + std::chrono::years(2000); }, 138,
     L"Simulationszeitraum"},
    {"minimum_step_zero",
     [](Network& n) {
         // The variable step is switched on together with the bad value, so that the minimum step
         // matters for this run.
         n.fluvio.VariablerZeitschritt = true;
         n.fluvio.MinimalerZeitschritt = 0.0;
     },
     134, L"MinimalerZeitschritt (0)"},
    {"minimum_step_negative",
     [](Network& n) {
         n.fluvio.VariablerZeitschritt = true;
         // A negative minimum step gives 134, just as zero does, because the value has to be above
         // 0. The fixed step of -1 gives 135 instead.
         n.fluvio.MinimalerZeitschritt = -1.0;
     },
     134, L"MinimalerZeitschritt (-1)"},
    {"courant_factor_nan",
     [](Network& n) {
         n.fluvio.VariablerZeitschritt = true;
         // As with the minimum step, the factor is tested with the variable step switched on.
         n.fluvio.CourantFaktor = kNaN;
     },
     133, L"CourantFaktor"},
    {"trial_limit_negative", [](Network& n) { n.fluvio.MaxEinstauiterationen = -1; }, 135,
     L"MaxEinstauiterationen (-1)"},
    {"head_tolerance_nan", [](Network& n) { n.fluvio.HoehendifferenzEinstauiteration = kNaN; }, 133,
     L"HoehendifferenzEinstauiteration"},
    {"lengthening_step_negative", [](Network& n) { n.fluvio.ZeitschrittRohrverlaengerung = -5.0; }, 135,
     L"ZeitschrittRohrverlaengerung"},
    {"minimum_length_infinite", [](Network& n) { n.fluvio.Mindesthaltungslaenge = kInf; }, 133,
     L"Mindesthaltungslaenge"},
    {"global_area_negative", [](Network& n) { n.fluvio.GlobaleSchachtoberflaeche = -1.0; }, 135,
     L"GlobaleSchachtoberflaeche"},
    {"pre_run_1e300", [](Network& n) { n.fluvio.TWVorlauf = FI::Duration(1e300); }, 138, L"TWVorlauf"},
    {"pre_run_step_negative",
     [](Network& n) {
         // The pre-run gets a valid length of 600 s, which leaves its negative step as the only
         // fault.
         n.fluvio.TWVorlauf = FI::Duration(600.0);
         n.fluvio.TWZeitschritt = FI::Duration(-1.0);
     },
     135, L"TWZeitschritt"},
    {"limit_criterion_unknown",
     [](Network& n) { n.fluvio.GrenzabflussKriterium = static_cast<FI::EAbflussGrenzkriterium>(9); }, 136,
     L"GrenzabflussKriterium (9)"},
};

// A second suite over HostileValue; the prefix Options keeps its test names apart from those of
// the record cases.
INSTANTIATE_TEST_SUITE_P(Options, HostileValue, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<ValueCase>& i) {
                             return std::string(i.param.name);
                         });

// Huge but finite values are not refused as such: the run is either refused or completes with finite
// results, warning when its continuity error is absurd.
struct HugeCase {
    // No expected message number is stored, because either a refusal or a finished run is
    // acceptable.
    const char* name;
    std::function<void(Network&)> set;
};

void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << c.name;
}

class HugeValue : public testing::TestWithParam<HugeCase> {};

// Allows two outcomes: the run finishes and its levels, flows and balance are finite, or it does
// not finish and at least one message says so.
TEST_P(HugeValue, NeverCompletesWithANonFiniteResult) {
    Network net;
    GetParam().set(net);
    const auto o = RunNetwork(net);
    EXPECT_TRUE(o.exception.empty()) << o.exception;
    if (o.finished) {
        EXPECT_TRUE(o.finite) << Shown(o);
    } else {
        // A run that ends early without any message would leave the host without a reason, so
        // silence fails the test.
        EXPECT_FALSE(o.numbers.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeValue,
    testing::Values(HugeCase{"diameter", [](Network& n) { n.r1.Geometrie1 = 1e300; }},
                    HugeCase{"length", [](Network& n) { n.r1.Laenge = 1e300; }},
                    HugeCase{"tiny_length", [](Network& n) { n.r1.Laenge = 1e-9; }},
                    HugeCase{"roughness", [](Network& n) { n.r1.Rauigkeitsbeiwert = 1e300; }},
                    HugeCase{"invert", [](Network& n) { n.s1.Sohlhoehe = 1e300; }},
                    HugeCase{"inflow", [](Network& n) { n.inflow = 1e300; }},
                    HugeCase{"initial_flow", [](Network& n) { n.r1.Anfangsdurchfluss = 1e300; }}),
    [](const testing::TestParamInfo<HugeCase>& i) { return std::string(i.param.name); });

// A NaN diameter set in the middle of a run is reported with 133 as in a record, but here it does
// not end the run. The finish event and the finite results show that the pipe went on with a
// usable section.
TEST(HostileInput, AGeometryThatCannotBeBuiltIsRefusedAndKeepsTheOldSection) {
    bool written = false;
    // The empty braces leave out the inflow callback, so the change is made in the time-step
    // event, after a step has been computed.
    const auto o = RunNetwork(Network(), {}, [&](FI::ISchachtDTO&, FI::IRohrDTO& r) {
        if (!written)
            r.SetGeometrie(FI::EProfiltyp::Kreis, kNaN, 0.0);
        // Set on the first call, so the bad geometry is offered only once and the later steps run
        // undisturbed.
        written = true;
    });
    EXPECT_TRUE(Raised(o, 133, L"Rohr R1: Der Wert Geometrie1 (nan)")) << Shown(o);
    EXPECT_TRUE(o.finished);
    EXPECT_TRUE(o.finite);
}

// The hints are only an announcement of size. Two counts of 2147483647 must neither throw nor
// hinder the adding of elements afterwards.
TEST(HostileInput, ACapacityHintBeyondAnyNetworkIsNoFailure) {
    ProbedSimulation sim;
    FI::PerformanceHinweise hints;
    hints.AnzahlRohre = std::numeric_limits<int32_t>::max();
    hints.AnzahlSchaechte = std::numeric_limits<int32_t>::max();
    EXPECT_NO_THROW(sim.PerformanceHinweise(FI::PerformanceHinweiseRecord(hints)));
    AddSmallNetwork(sim);
    // Only the pipe R1 that was really added counts, not the announced number.
    EXPECT_EQ(sim.Engine().conduits.size(), 1U);
}

// 1e9 is finite and not negative, so no record check refuses it and the run goes through. The
// excess shows only in the balance, where 143 reports it without withholding the finish event.
TEST(HostileInput, AnAbsurdContinuityErrorIsWarnedInTheBalance) {
    Network net;
    net.r1.Anfangsdurchfluss = 1e9; // far more water than the network ever held
    const auto o = RunNetwork(net);
    EXPECT_TRUE(o.finished);
    EXPECT_TRUE(Raised(o, 143, L"Der Kontinuitätsfehler der Simulation beträgt")) << Shown(o);
}

// A value written by a handler during the run, with the event it is written in and the element the
// message must name.
struct WriteCase {
    const char* name;
    bool inInflowEvent; // else in the time-step event
    HandlerWrite write;
    const wchar_t* naming;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileWrite : public testing::TestWithParam<WriteCase> {};

// Unlike a bad record, which keeps the run from starting, a bad value written by a handler must
// stop a run already under way. Message 142 has to name both the element and the step. The blank
// after the step number in the expected text keeps step 1 from also matching step 10.
TEST_P(HostileWrite, StopsTheRunNamingTheElementAndTheStep) {
    const auto& c = GetParam();
    // The same write goes into one of the two callback slots, and the other one stays empty.
    const auto o = c.inInflowEvent ? RunNetwork(Network(), c.write) : RunNetwork(Network(), {}, c.write);
    EXPECT_TRUE(o.exception.empty()) << o.exception;
    EXPECT_TRUE(Raised(o, 142, c.naming)) << Shown(o);
    // An inflow is read by the step whose inflow event wrote it, a state written after step 1 by step 2.
    EXPECT_TRUE(Raised(o, 142, c.inInflowEvent ? L"Im Zeitschritt 1 " : L"Im Zeitschritt 2 ")) << Shown(o);
    // A run stopped by such a value raises no finish event, unlike one that the host stops itself.
    EXPECT_FALSE(o.finished);
    // A refused inflow reaches neither the nodes nor the balance; a written state is the host's own.
    if (c.inInflowEvent) {
        // Checked for inflow cases only: a NaN that the host wrote as a level may still be in the
        // record after the run.
        EXPECT_TRUE(o.finite);
    }
}

// The three kinds of inflow are covered with NaN, plus infinity and minus infinity, and their
// message adds "(Zufluss)" to the manhole. The state cases write a level, a flow and a pipe
// setting, and expect just the element's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWrite,
    testing::Values(WriteCase{"external_inflow_nan", true,
                              [](FI::ISchachtDTO& s, FI::IRohrDTO&) { s.ExternerZufluss(kNaN); },
                              L"Schacht S1 (Zufluss)"},
                    WriteCase{"dry_weather_inflow_infinite", true,
                              [](FI::ISchachtDTO& s, FI::IRohrDTO&) { s.TrockenwetterZufluss(kInf); },
                              L"Schacht S1 (Zufluss)"},
                    WriteCase{"surface_inflow_minus_infinity", true,
                              [](FI::ISchachtDTO& s, FI::IRohrDTO&) { s.Oberflaechenzufluss(-kInf); },
                              L"Schacht S1 (Zufluss)"},
                    WriteCase{"level_nan", false,
                              [](FI::ISchachtDTO& s, FI::IRohrDTO&) { s.Wasserstand(kNaN); }, L"Schacht S1"},
                    WriteCase{"flow_nan", false,
                              [](FI::ISchachtDTO&, FI::IRohrDTO& r) { r.Durchfluss(kNaN); }, L"Rohr R1"},
                    WriteCase{"setting_infinite", false,
                              [](FI::ISchachtDTO&, FI::IRohrDTO& r) { r.Status(kInf); }, L"Rohr R1"}),
    [](const testing::TestParamInfo<WriteCase>& i) { return std::string(i.param.name); });

} // namespace
