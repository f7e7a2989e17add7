/*
 * Tests how long the facade and the records it hands out stay usable. Tables of calls are run
 * against a simulation that has been closed, or from a handler while a run is in progress, and the
 * refused ones must throw FluvioInvalidOperationException. Balance and element records read the
 * live engine, so they fail once it is closed; an error record is a snapshot and outlives it.
 * Handlers have to be attached before Start, since the whole run takes place inside that call.
 */
#include "FacadeTestSupport.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IParametersatzZebev.h>
#include <FluvioInterface/IPerformanceHinweise.h>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>

namespace {

using namespace FacadeTest;
using FluvioInterface::FluvioInvalidOperationException;

// Serves two tables, calls after Close and calls during a run; both expect the same exception, so
// a row needs no expected result.
struct FacadeCall {
    const char* name;
    std::function<void(ProbedSimulation&)> call;
};

void PrintTo(const FacadeCall& c, std::ostream* os) {
    *os << c.name;
}

// At namespace scope because the captureless lambdas in the tables take its address, and it must
// still exist when the tests run them.
const FluvioInterface::ParametersatzFluvioRecord kSteady(SteadyOptions());

// Every facade operation but Clear and destruction.
const FacadeCall kCallsAfterClose[] = {
    {"Init", [](auto& s) { s.Init(Period(60.0, 5.0), &kSteady); }},
    {"InitZebev", [](auto& s) { s.Init(FluvioInterface::ParametersatzZebevRecord()); }},
    {"Start", [](auto& s) { s.Start(); }},
    {"Close", [](auto& s) { s.Close(); }},
    {"Validate", [](auto& s) { s.Validate(); }},
    {"PruefeNetztopologie", [](auto& s) { (void)s.PruefeNetztopologie(); }},
    {"GetCourantTime", [](auto& s) { (void)s.GetCourantTime(); }},
    {"Bilanz", [](auto& s) { (void)s.Bilanz(); }},
    {"BilanzZeitschritt", [](auto& s) { (void)s.BilanzZeitschritt(); }},
    {"Error", [](auto& s) { (void)s.Error(); }},
    {"Einheitensystem", [](auto& s) { s.Einheitensystem(FluvioInterface::EEinheitensystem::US); }},
    {"PerformanceHinweise",
     [](auto& s) { s.PerformanceHinweise(FluvioInterface::PerformanceHinweiseRecord()); }},
    {"MatheFunktion", [](auto& s) { (void)s.MatheFunktion(L"1+1"); }},
    {"TimeStepEvent", [](auto& s) { (void)s.TimeStepEvent(); }},
    {"ErrorEvent", [](auto& s) { (void)s.ErrorEvent(); }},
    {"AddKurve", [](auto& s) { s.Add(FluvioInterface::KurveRecord()); }},
    {"AddSchacht", [](auto& s) { (void)s.Add(FluvioInterface::SchachtRecord()); }},
};

class AfterClose : public testing::TestWithParam<FacadeCall> {};

// Close comes without a preceding Init, so the refusal depends on the closed state and not on a
// run having happened. Since Close is itself a row, a second Close is refused as well.
TEST_P(AfterClose, EveryOperationButClearIsRefused) {
    ProbedSimulation sim;
    sim.Close();
    EXPECT_THROW(GetParam().call(sim), FluvioInvalidOperationException);
    // Checked after the refused call, to show that a refusal does not spoil the way out through
    // Clear.
    EXPECT_NO_THROW(sim.Clear());
}

INSTANTIATE_TEST_SUITE_P(Operations, AfterClose, testing::ValuesIn(kCallsAfterClose),
                         [](const testing::TestParamInfo<FacadeCall>& paramInfo) {
                             return paramInfo.param.name;
                         });

using BalanceRead =
    std::function<void(const FluvioInterface::IBilanzDTO&, const FluvioInterface::IBilanzZeitschrittDTO&)>;

// A row gets both balance records and reads one; the unnamed parameter is the one it leaves alone.
// That lets one loop cover both interfaces, and a getter added to either needs its own row to be
// covered.
const BalanceRead kBalanceReads[] = {
    [](auto& b, auto&) { (void)b.AnfangsvolumenSystem(); },
    [](auto& b, auto&) { (void)b.Gesamtabflussvolumen(); },
    [](auto& b, auto&) { (void)b.ExternerZufluss(); },
    [](auto& b, auto&) { (void)b.Oberflaechenzuflussvolumen(); },
    [](auto& b, auto&) { (void)b.Trockenwetterzuflussvolumen(); },
    [](auto& b, auto&) { (void)b.Restvolumen(); },
    [](auto& b, auto&) { (void)b.Volumenfehler(); },
    [](auto& b, auto&) { (void)b.InternerAbfluss(); },
    [](auto& b, auto&) { (void)b.MinimalerZeitschritt(); },
    [](auto& b, auto&) { (void)b.MaximalerZeitschritt(); },
    [](auto& b, auto&) { (void)b.DurchschnittlicherZeitschritt(); },
    [](auto& b, auto&) { (void)b.DurchschnittIterationen(); },
    [](auto& b, auto&) { (void)b.AnzahlZeitschritte(); },
    [](auto& b, auto&) { (void)b.AnzahlTrockenwetterZeitschritte(); },
    [](auto& b, auto&) { (void)b.AktuelleZeitschrittlaenge(); },
    [](auto&, auto& s) { (void)s.Gesamtabflussvolumen(); },
    [](auto&, auto& s) { (void)s.ExternerZufluss(); },
    [](auto&, auto& s) { (void)s.Oberflaechenzuflussvolumen(); },
    [](auto&, auto& s) { (void)s.Trockenwetterzuflussvolumen(); },
    [](auto&, auto& s) { (void)s.InternerAbfluss(); },
    [](auto&, auto& s) { (void)s.AktuelleZeitschrittlaenge(); },
};

struct Ending {
    const char* name;
    // Takes the owning pointer by reference, because the destruction row has to reset it and not
    // just call a method.
    std::function<void(std::unique_ptr<ProbedSimulation>&)> end;
};

void PrintTo(const Ending& c, std::ostream* os) {
    *os << c.name;
}

const Ending kEndings[] = {
    {"Close", [](auto& s) { s->Close(); }},
    {"Clear", [](auto& s) { s->Clear(); }},
    {"Destruction", [](auto& s) { s.reset(); }},
};

class BalanceRecordsAfter : public testing::TestWithParam<Ending> {};

// Both records are fetched before the ending and kept in the test, so with the destruction row
// they outlive the simulation that made them.
TEST_P(BalanceRecordsAfter, EveryGetterThrowsInsteadOfReadingTheGoneEngine) {
    auto sim = std::make_unique<ProbedSimulation>();
    sim->Init(Period(20.0, 5.0), &kSteady);
    sim->Start();
    const auto balance = sim->Bilanz();
    const auto step = sim->BilanzZeitschritt();
    // This first pass proves that the getters work after a finished run; the throws further down
    // can then be put down to the ending alone.
    for (const auto& read : kBalanceReads)
        EXPECT_NO_THROW(read(*balance, *step));
    GetParam().end(sim);
    for (const auto& read : kBalanceReads)
        EXPECT_THROW(read(*balance, *step), FluvioInvalidOperationException);
}

INSTANTIATE_TEST_SUITE_P(Endings, BalanceRecordsAfter, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& paramInfo) {
                             return paramInfo.param.name;
                         });

// Unlike a balance record, the error record keeps its own values and needs no engine to answer.
TEST(ResultRecordLifetime, AnErrorSnapshotStaysReadableAfterClose) {
    ProbedSimulation sim;
    // Start without a routing model reports through messages instead of throwing.
    sim.Start(); // no routing model: messages 114 and 122
    // Has to be fetched before Close, as Error() is among the calls refused afterwards.
    const auto error = sim.Error();
    sim.Close();
    // Of the two messages the later one is kept.
    EXPECT_EQ(error->Number(), 122);
}

TEST(ResultRecordLifetime, ClearTwiceAndDestructionAfterCloseAreHarmless) {
    auto sim = std::make_unique<ProbedSimulation>();
    sim->Close();
    EXPECT_NO_THROW(sim->Clear());
    EXPECT_NO_THROW(sim->Clear());
    // Resetting runs the destructor on a simulation that was closed and then cleared twice, so it
    // must cope with having nothing left to release.
    EXPECT_NO_THROW(sim.reset());
}

// Calls that would change or destroy the engine under the running step.
const FacadeCall kCallsDuringRun[] = {
    {"Close", [](auto& s) { s.Close(); }},
    {"Clear", [](auto& s) { s.Clear(); }},
    {"Start", [](auto& s) { s.Start(); }},
    {"Init", [](auto& s) { s.Init(Period(60.0, 5.0), &kSteady); }},
    {"Validate", [](auto& s) { s.Validate(); }},
    {"PruefeNetztopologie", [](auto& s) { (void)s.PruefeNetztopologie(); }},
    {"Einheitensystem", [](auto& s) { s.Einheitensystem(FluvioInterface::EEinheitensystem::US); }},
    {"PerformanceHinweise",
     [](auto& s) { s.PerformanceHinweise(FluvioInterface::PerformanceHinweiseRecord()); }},
    {"AddKurve", [](auto& s) { s.Add(FluvioInterface::KurveRecord()); }},
};

class DuringRun : public testing::TestWithParam<FacadeCall> {};

// The row's call is made from inside a step event, while Start is still on the stack. It must be
// refused without side effects: the remaining steps and the finish event still have to arrive.
TEST_P(DuringRun, CallsFromAHandlerThatWouldChangeTheEngineAreRefusedAndTheRunGoesOn) {
    ProbedSimulation sim;
    sim.Init(Period(20.0, 5.0), &kSteady);
    int refused = 0;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        // Limiting the attempt to one step makes the expected count exactly 1, whatever the length
        // of the run.
        if (e.Step() != 2)
            return;
        try {
            // Caught inside the handler, so the exception does not travel back through the
            // engine's step loop. Another exception type would not be counted.
            GetParam().call(sim);
        } catch (const FluvioInvalidOperationException&) {
            ++refused;
        }
        // Reading results stays allowed inside a handler.
        EXPECT_NO_THROW((void)sim.Bilanz()->AktuelleZeitschrittlaenge());
        EXPECT_NO_THROW((void)sim.Error());
    };
    // Attached before Start so that it sees the run from the first event.
    EventLog log(sim);
    sim.Start();
    EXPECT_EQ(refused, 1);
    // A period of 20 s at 5 s steps gives five step events; fewer would mean that the refused call
    // in step 2 had cut the run short.
    EXPECT_EQ(log.Of(ETimeStep::TimeStep).size(), 5u);
    EXPECT_EQ(log.Of(ETimeStep::Finish).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Operations, DuringRun, testing::ValuesIn(kCallsDuringRun),
                         [](const testing::TestParamInfo<FacadeCall>& paramInfo) {
                             return paramInfo.param.name;
                         });

} // namespace

namespace {

TEST(ResultRecordLifetime, ElementRecordsThrowOnceTheirEngineIsClosed) {
    ProbedSimulation sim;
    const auto net = AddSmallNetwork(sim);
    // Shows that the record can be read before Close, without any Init or Start.
    EXPECT_NO_THROW((void)net.manhole->Wasserstand());
    sim.Close();
    // Covers manhole, outfall and pipe, and one setter among the getters, since a write to a
    // closed engine has to be refused too.
    const std::function<void()> reads[] = {
        [&] { (void)net.manhole->Wasserstand(); },     [&] { net.manhole->ExternerZufluss(1.0); },
        [&] { (void)net.manhole->MaxOverflowRate(); }, [&] { (void)net.outfall->UeberstauVolumen(); },
        [&] { (void)net.pipe->Durchfluss(); },         [&] { (void)net.pipe->DurchflussVollfuellung(); },
    };
    for (const auto& read : reads)
        EXPECT_THROW(read(), FluvioInvalidOperationException);
}

} // namespace
