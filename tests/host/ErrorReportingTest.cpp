/*
 * Tests how messages raised in the engine reach a host through the facade, both as an ErrorEvent
 * and as the record returned by Error(). The first group raises messages directly on the engine
 * and checks the stored record, the event arguments and the effect of a Stop answer. The second
 * group provokes a real message by adding an object whose name is already taken, with the
 * uniqueness test on or off. In both, the facade keeps just the latest message, so a host that
 * wants them all has to collect them in its event handler.
 */
#include "FacadeTestSupport.h"

#include "host/CommunicationHandler.h"
#include "network/MessageId.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IPerformanceHinweise.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace FacadeTest;
using Orvo::Fluvio::Simulation::ErrorLevel;
using Orvo::Fluvio::Simulation::MessageId;

TEST(ErrorReporting, BeforeAnyMessageTheLastErrorIsLevelFourNumberZeroAndEmpty) {
    ProbedSimulation sim;
    const auto error = sim.Error();
    EXPECT_EQ(error->Level(), FluvioInterface::ErrorLevel::Keiner);
    EXPECT_EQ(error->Number(), 0);
    EXPECT_EQ(error->Message(), L"");
}

TEST(ErrorReporting, EachErrorEventHandlerReadsItsOwnMessageAndErrorKeepsOnlyTheLast) {
    ProbedSimulation sim;
    std::vector<std::wstring> seen;
    // Reads Error() from inside the event, which works because the message is stored before the
    // handlers are called.
    sim.ErrorEvent() += [&](FluvioInterface::ITimeStepEventArgs&) { seen.push_back(sim.Error()->Message()); };
    sim.Engine().RaiseError(ErrorLevel::Fatal, MessageId::UpperNodeNotFound, L"R1", L"S9");
    sim.Engine().RaiseError(ErrorLevel::Fehler, MessageId::NodeMultipleOutlets, L"S3");

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], L"Rohr R1: Schachtname oben (S9) nicht gefunden.");
    EXPECT_EQ(seen[1], L"Knoten S3 mit mehr als einem Ausgang.");
    const auto last = sim.Error();
    EXPECT_EQ(last->Level(), FluvioInterface::ErrorLevel::Fehler);
    // NodeMultipleOutlets is number 115; the first message, 101, can no longer be read from the
    // facade.
    EXPECT_EQ(last->Number(), 115);
    EXPECT_EQ(last->Message(), seen[1]);
}

TEST(ErrorReporting, AnErrorRecordIsASnapshotThatLaterMessagesDoNotChange) {
    ProbedSimulation sim;
    sim.Engine().RaiseError(ErrorLevel::Fatal, MessageId::ZeroLength);
    // Unlike the balance record, which follows the engine live, this one keeps the values of the
    // moment it was fetched: 106 stays even after 108 has been raised.
    const auto before = sim.Error();
    sim.Engine().RaiseError(ErrorLevel::Fatal, MessageId::BarrelsNotPositive);
    EXPECT_EQ(before->Number(), 106);
    EXPECT_EQ(before->Message(), L"Es gibt Rohre mit der L\u00e4nge 0.");
    EXPECT_EQ(sim.Error()->Number(), 108);
}

TEST(ErrorReporting, AMessageBeforeInitArrivesWithStepZeroAndStartTimeZero) {
    ProbedSimulation sim;
    EventLog log(sim);
    sim.Engine().RaiseError(ErrorLevel::Fehler, MessageId::NoOutfall);
    ASSERT_EQ(log.errors.size(), 1u);
    // An error event has no type of its own; it carries Finish although nothing has run, so a
    // handler cannot tell errors by the type.
    EXPECT_EQ(log.errors[0].type, ETimeStep::Finish);
    EXPECT_EQ(log.errors[0].step, 0);
    // Day count 0 is 1899-12-30 00:00.
    using namespace std::chrono;
    const CalendarTime dayZero{sys_days{year{1899} / December / 30}};
    // The log counts seconds from the start of the period, far after day zero, so its value is
    // negative. Adding the distance between the two dates must cancel it to exactly 0.
    EXPECT_EQ(SecondsBetween(StartOfPeriod(), dayZero) + log.errors[0].secondsFromStart, 0.0);
}

TEST(ErrorReporting, AStopAnswerToAnErrorEventChangesNothing) {
    ProbedSimulation sim;
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(20.0, 5.0), &fluvio);
    // This handler stays subscribed during Start, but its answer belongs to the error event alone.
    sim.ErrorEvent() += [](FluvioInterface::ITimeStepEventArgs& e) { e.Stop(true); };
    sim.Engine().RaiseError(ErrorLevel::Fehler, MessageId::NoOutfall);
    // Attached after the message was raised, so the log holds only what happens during the run.
    EventLog log(sim);
    sim.Start();
    // A period of 20 with steps of 5 has 20 / 5 = 4 intervals and gives five events, one more than
    // the intervals. A run that obeyed the Stop would show fewer.
    EXPECT_EQ(log.Of(ETimeStep::TimeStep).size(), 5u);
}

} // namespace

namespace {

struct NameCase {
    const char* name;
    // Switches TesteEindeutigkeit on or off for the case.
    bool unique;
    bool secondIsManhole; // else a pipe with the manhole's name
    bool refused;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class DuplicateNames : public testing::TestWithParam<NameCase> {};

TEST_P(DuplicateNames, AreRefusedWithinAFamilyWhileTheTestIsOn) {
    const auto c = GetParam();
    ProbedSimulation sim;
    FluvioInterface::PerformanceHinweise hints;
    hints.TesteEindeutigkeit = c.unique;
    // Set before the network is added, so the setting already applies to its first object.
    sim.PerformanceHinweise(FluvioInterface::PerformanceHinweiseRecord(hints));
    AddSmallNetwork(sim);
    // Adds a second manhole S1 beside the one from the network. It is kept as a function so that
    // the pipe variant can replace it and both go through the same checks.
    std::function<void()> addSecond = [&] {
        FluvioInterface::Schacht s;
        s.Name = L"S1";
        s.Sohlhoehe = 90.0;
        s.Deckelhoehe = 92.0;
        (void)sim.Add(FluvioInterface::SchachtRecord(s));
    };
    if (!c.secondIsManhole)
        addSecond = [&] {
            // Pipes and manholes are separate families, so a pipe may be called S1 even while it
            // starts at manhole S1.
            FluvioInterface::Rohr r;
            r.Name = L"S1";
            r.SchachtOben = L"S1";
            r.SchachtUnten = L"A1";
            r.Geometrie1 = 0.3;
            r.Laenge = 10.0;
            r.Rauigkeitsbeiwert = 0.013;
            (void)sim.Add(FluvioInterface::RohrRecord(r));
        };
    if (!c.refused) {
        EXPECT_NO_THROW(addSecond());
        // The checks further down describe the state after a refusal and do not apply here.
        return;
    }
    try {
        addSecond();
        // FAIL records the failure and returns without throwing, so it cannot end up in the catch
        // below. An exception of another type is not caught and fails the test too.
        FAIL() << "the duplicate was accepted";
    } catch (const FluvioInterface::FluvioSimulationException& e) {
        EXPECT_EQ(e.Message(), L"Das Objekt ist bereits in den Netzdaten vorhanden: S1");
    }
    // The refused manhole stays registered without a name and is not found by it.
    EXPECT_EQ(sim.Engine().junctions.size(), 2u);
    // The first S1 must still be found by its name; the refusal may not remove or replace its
    // entry.
    EXPECT_EQ(sim.Engine().nameIndex.count(L"S1"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DuplicateNames,
                         testing::Values(NameCase{"TwoManholes", true, true, true},
                                         NameCase{"TwoManholesWithoutTest", false, true, false},
                                         NameCase{"ManholeAndPipe", true, false, false}),
                         [](const testing::TestParamInfo<NameCase>& paramInfo) {
                             // Used as part of the test name, so each case name must be unique and
                             // consist of letters and digits only.
                             return paramInfo.param.name;
                         });

} // namespace
