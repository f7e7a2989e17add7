/*
 * Drives whole runs through the facade and checks which events come, in what order and with which
 * step numbers and times. A test builds the simulation, calls Init, attaches an EventLog or its
 * own handlers and then calls Start; the handlers must be in place by then, because the checks
 * rest on what they collected during the run. Other tests cover stopping from a handler, messages
 * that refuse a run, the dry-weather pre-run, the hand-over of inflows and the balance left
 * behind. Most expected numbers follow from the period, the step and one extra step at the end.
 */
#include "FacadeTestSupport.h"

#include "host/CommunicationHandler.h"
#include "network/MessageId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>

namespace {

using namespace FacadeTest;
using Orvo::Fluvio::Simulation::ErrorLevel;

constexpr double Tolerance = 1e-3; // seconds; Zeit has microsecond resolution

TEST(FacadeLifecycle, EventsComeInStepOrderWithStepAndEndTimeOfTheStep) {
    ProbedSimulation sim;
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(20.0, 5.0), &fluvio);
    // The log's handlers hold its address, so the log has to exist for as long as sim may raise
    // events. Declared after sim, it is destroyed first, when the run is already over.
    EventLog log(sim);
    sim.Start();

    // 20 s in steps of 5 s: the bound of the period plus 1 ms admits a fifth step ending at 25 s.
    ASSERT_EQ(log.events.size(), 11u);
    // Each step raises GetInflow and then TimeStep, so step k sits at indices 2(k-1) and 2(k-1)+1.
    // Step 1 is at 0 and 1, step 5 at 8 and 9, and the finish event at 10 makes eleven.
    for (int64_t k = 1; k <= 5; ++k) {
        const auto& inflow = log.events[static_cast<std::size_t>(2 * (k - 1))];
        const auto& step = log.events[static_cast<std::size_t>(2 * (k - 1) + 1)];
        EXPECT_EQ(inflow.type, ETimeStep::GetInflow);
        EXPECT_EQ(step.type, ETimeStep::TimeStep);
        EXPECT_EQ(inflow.step, k);
        EXPECT_EQ(step.step, k);
        // Both events of a step carry its end time, not its start: step 1 is reported at 5 s and
        // step 5 at 25 s.
        EXPECT_NEAR(inflow.secondsFromStart, 5.0 * static_cast<double>(k), Tolerance);
        EXPECT_NEAR(step.secondsFromStart, 5.0 * static_cast<double>(k), Tolerance);
        EXPECT_FALSE(inflow.dryWeather);
        EXPECT_FALSE(step.dryWeather);
    }
    const auto& finish = log.events.back();
    EXPECT_EQ(finish.type, ETimeStep::Finish);
    // The finish event repeats the number and the time of the last step instead of counting on.
    EXPECT_EQ(finish.step, 5);
    EXPECT_NEAR(finish.secondsFromStart, 25.0, Tolerance);
    EXPECT_TRUE(log.errors.empty());
}

TEST(FacadeLifecycle, AnHourInStepsOfFiveSecondsRuns721Steps) {
    ProbedSimulation sim;
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(3600.0, 5.0), &fluvio);
    EventLog log(sim);
    sim.Start();

    const auto steps = log.Of(ETimeStep::TimeStep);
    // 3600 s / 5 s = 720 steps, plus the one admitted at the bound, which ends at 721 * 5 s = 3605
    // s.
    ASSERT_EQ(steps.size(), 721u);
    EXPECT_NEAR(steps.back().secondsFromStart, 3605.0, Tolerance);
    // The balance reports one step less than the number of TimeStep events, here 720 for 721.
    EXPECT_EQ(sim.Bilanz()->AnzahlZeitschritte(), 720);
}

class StopAtStep : public testing::TestWithParam<int64_t> {};

// A stop asked for in the event of step k lets that step count and prevents the next one. The
// finish event still comes, with k as its step.
TEST_P(StopAtStep, RunsExactlyThatManyStepsAndStillFinishes) {
    const int64_t k = GetParam();
    ProbedSimulation sim;
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(3600.0, 5.0), &fluvio);
    EventLog log(sim);
    sim.TimeStepEvent() += [k](FluvioInterface::ITimeStepEventArgs& e) {
        if (e.Step() == k)
            e.Stop(true);
    };
    sim.Start();

    EXPECT_EQ(log.Of(ETimeStep::TimeStep).size(), static_cast<std::size_t>(k));
    // An equal count of inflow events shows that step k+1 was not even begun.
    EXPECT_EQ(log.Of(ETimeStep::GetInflow).size(), static_cast<std::size_t>(k));
    const auto finish = log.Of(ETimeStep::Finish);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].step, k);
    EXPECT_EQ(sim.Engine().stepCount, k);
}

// 721 is the last step of the full hour, so a stop there falls together with the regular end and
// must not lose or double the finish event.
INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, StopAtStep, testing::Values(1, 360, 721));

TEST(FacadeLifecycle, StartWithoutRoutingModelRaises114Then122AndRunsNothing) {
    ProbedSimulation sim;
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = static_cast<FluvioInterface::ERoutingModell>(7); // no model of this number
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(options);
    sim.Init(Period(60.0, 5.0), &fluvio);
    EventLog log(sim);
    std::vector<int64_t> numbers;
    // The number is read inside the handler because sim.Error() gives the latest message; after
    // the run only 122 could still be read.
    sim.ErrorEvent() +=
        [&](FluvioInterface::ITimeStepEventArgs&) { numbers.push_back(sim.Error()->Number()); };
    sim.Start();

    EXPECT_EQ(numbers, (std::vector<int64_t>{114, 122}));
    // EventLog keeps error raisings in a separate list, so the two messages do not disturb this
    // check.
    EXPECT_TRUE(log.events.empty()); // no step, no FinishEvent
    EXPECT_EQ(sim.Error()->Level(), FluvioInterface::ErrorLevel::Fatal);
}

// One message level and whether a run started after it is expected to go ahead.
struct EarlierMessage {
    ErrorLevel level;
    bool runs;
};

class MessageBeforeStart : public testing::TestWithParam<EarlierMessage> {};

TEST_P(MessageBeforeStart, OnlyAFatalMessageRefusesTheRun) {
    const auto c = GetParam();
    ProbedSimulation sim;
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(20.0, 5.0), &fluvio);
    // Any message raised before the run counts, whoever raised it.
    sim.Engine().RaiseError(c.level, Orvo::Fluvio::Simulation::MessageId::UpperNodeNotFound, L"R1", L"S0");
    // The log is attached after the message was raised, so it sees only what Start brings about.
    EventLog log(sim);
    sim.Start();

    // 20 s in steps of 5 s give five steps, including the extra one at the bound.
    EXPECT_EQ(log.Of(ETimeStep::TimeStep).size(), c.runs ? 5u : 0u);
    EXPECT_EQ(log.Of(ETimeStep::Finish).size(), c.runs ? 1u : 0u);
    // If the run goes ahead, the earlier 101 is still the latest message; if it is refused, the
    // refusal 122 has taken its place.
    EXPECT_EQ(sim.Error()->Number(), c.runs ? 101 : 122);
}

INSTANTIATE_TEST_SUITE_P(Levels, MessageBeforeStart,
                         testing::Values(EarlierMessage{ErrorLevel::Fatal, false},
                                         EarlierMessage{ErrorLevel::Fehler, true}));

TEST(FacadeLifecycle, HotStartEventComesOnceBeforeTheFirstStepAtTheStart) {
    ProbedSimulation sim;
    auto options = SteadyOptions();
    options.HotStart = true;
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(options);
    sim.Init(Period(10.0, 5.0), &fluvio);
    EventLog log(sim);
    sim.Start();

    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front().type, ETimeStep::HotStart);
    // Step 0 and the start time mark the hot start as lying before step 1, whose own events carry
    // its end at 5 s.
    EXPECT_EQ(log.events.front().step, 0);
    EXPECT_NEAR(log.events.front().secondsFromStart, 0.0, Tolerance);
    EXPECT_EQ(log.Of(ETimeStep::HotStart).size(), 1u);
}

TEST(FacadeLifecycle, DryWeatherPreRunStepsAreFlaggedAndPrecedeTheMainRun) {
    ProbedSimulation sim;
    auto options = SteadyOptions();
    options.TWRoutingModell = FluvioInterface::ERoutingModell::Stationaer;
    // The pre-run may cover 3600 s in steps of 60 s and lies before the start of the period, which
    // is why its times come out negative.
    options.TWVorlauf = FluvioInterface::Duration(3600.0);
    options.TWZeitschritt = FluvioInterface::Duration(60.0);
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(options);
    sim.Init(Period(20.0, 5.0), &fluvio);
    EventLog log(sim);
    sim.Start();

    std::size_t i = 0;
    // An empty network is steady from the first step: the pre-run ends at the 52nd steady step.
    for (; i < log.events.size() && log.events[i].type != ETimeStep::FinishDryWeather; ++i) {
        EXPECT_TRUE(log.events[i].dryWeather);
        EXPECT_LT(log.events[i].secondsFromStart, 0.0);
    }
    // Guards the index: without a FinishDryWeather event the loop would have run to the end of the
    // list.
    ASSERT_LT(i, log.events.size());
    EXPECT_EQ(log.events[i].step, 52);
    // Two events for each of the 52 steps put FinishDryWeather at index 104.
    EXPECT_EQ(i, 2u * 52u);
    // -3600 s + 52 * 60 s = -480 s, so the pre-run ends well before the start of the period is
    // reached.
    EXPECT_NEAR(log.events[i].secondsFromStart, -3600.0 + 52 * 60.0, Tolerance);
    // The closing event is not flagged itself, although it reports the last pre-run step.
    EXPECT_FALSE(log.events[i].dryWeather);

    // Index i+1 holds the GetInflow event of the first main step and i+2 its TimeStep event. Step
    // numbers begin again at 1 and times count from the start of the period.
    const auto& firstMain = log.events[i + 2];
    EXPECT_EQ(firstMain.type, ETimeStep::TimeStep);
    EXPECT_EQ(firstMain.step, 1);
    EXPECT_FALSE(firstMain.dryWeather);
    EXPECT_NEAR(firstMain.secondsFromStart, 5.0, Tolerance);
    // Here the count equals the steps run, unlike AnzahlZeitschritte, which is one lower for the
    // main run.
    EXPECT_EQ(sim.Bilanz()->AnzahlTrockenwetterZeitschritte(), 52);
    EXPECT_EQ(log.Of(ETimeStep::Finish).size(), 1u);
}

TEST(FacadeLifecycle, StopAtTheEndOfThePreRunSkipsTheMainRun) {
    ProbedSimulation sim;
    auto options = SteadyOptions();
    options.TWRoutingModell = FluvioInterface::ERoutingModell::Stationaer;
    // 600 s at 60 s a step is about ten steps, far fewer than the 52 after which steadiness would
    // end the pre-run.
    options.TWVorlauf = FluvioInterface::Duration(600.0);
    options.TWZeitschritt = FluvioInterface::Duration(60.0);
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(options);
    sim.Init(Period(20.0, 5.0), &fluvio);
    EventLog log(sim);
    sim.FinishDryWeatherEvent() += [](FluvioInterface::ITimeStepEventArgs& e) { e.Stop(true); };
    sim.Start();

    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back().type, ETimeStep::FinishDryWeather);
    // A stop at this point leaves out the finish event too, whereas a stop within the main run
    // still raises it.
    EXPECT_TRUE(log.Of(ETimeStep::Finish).empty());
}

} // namespace

namespace {

// One way for the host to answer the inflow event, and whether the inflows are then expected in
// the network. Without a subscriber, datenGesetzt has no effect.
struct InflowAnswer {
    const char* name;
    bool subscribed;
    bool datenGesetzt;
    bool inflowArrives;
};

void PrintTo(const InflowAnswer& c, std::ostream* os) {
    *os << c.name;
}

class InflowExchange : public testing::TestWithParam<InflowAnswer> {};

TEST_P(InflowExchange, WrittenInflowsReachTheNetworkOnlyWhenTheHostSaysSo) {
    const auto c = GetParam();
    ProbedSimulation sim;
    const auto net = AddSmallNetwork(sim);
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(60.0, 10.0), &fluvio);
    // The values stay on the node until the host writes them again.
    net.manhole->ExternerZufluss(0.01);
    net.manhole->TrockenwetterZufluss(0.002);
    net.manhole->Oberflaechenzufluss(0.003);
    // The handler writes no values itself; it only says whether those already on the node are to
    // be used.
    if (c.subscribed)
        sim.GetInflowEvent() +=
            [&](FluvioInterface::ITimeStepEventArgs& e) { e.DatenGesetzt(c.datenGesetzt); };
    sim.Start();

    // Seven steps of 10 s: each rate is booked over 70 s.
    const auto balance = sim.Bilanz();
    // 60 s / 10 s = 6 steps plus the one at the bound make 70 s, so the external inflow comes to
    // 0.01 * 70 = 0.7 and the other two to 0.14 and 0.21.
    const double seconds = c.inflowArrives ? 70.0 : 0.0;
    EXPECT_NEAR(balance->ExternerZufluss(), 0.01 * seconds, 1e-12);
    EXPECT_NEAR(balance->Trockenwetterzuflussvolumen(), 0.002 * seconds, 1e-12);
    EXPECT_NEAR(balance->Oberflaechenzuflussvolumen(), 0.003 * seconds, 1e-12);
    // The pipe carries the sum of the three rates, 0.01 + 0.002 + 0.003 = 0.015.
    EXPECT_NEAR(net.pipe->Durchfluss(), c.inflowArrives ? 0.015 : 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Answers, InflowExchange,
                         testing::Values(InflowAnswer{"NoSubscriber", false, false, false},
                                         InflowAnswer{"AnsweredNo", true, false, false},
                                         InflowAnswer{"AnsweredYes", true, true, true}),
                         [](const testing::TestParamInfo<InflowAnswer>& paramInfo) {
                             return paramInfo.param.name;
                         });

TEST(FacadeLifecycle, AStopStillClosesTheBalanceOfTheStepsRun) {
    ProbedSimulation sim;
    const auto net = AddSmallNetwork(sim);
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(3600.0, 10.0), &fluvio);
    sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        net.manhole->ExternerZufluss(0.02);
        e.DatenGesetzt(true);
    };
    // The comparison is passed directly, so steps 1 and 2 explicitly answer false and step 3
    // answers true.
    sim.TimeStepEvent() += [](FluvioInterface::ITimeStepEventArgs& e) { e.Stop(e.Step() == 3); };
    sim.Start();

    const auto balance = sim.Bilanz();
    // Three steps were run and the count is again one lower.
    EXPECT_EQ(balance->AnzahlZeitschritte(), 2);
    // Three steps of 10 s: the closing half step completes the booking of the last one.
    EXPECT_NEAR(balance->ExternerZufluss(), 0.02 * 30.0, 1e-12);
    // The report ran: a closed budget carries an error figure, never the untouched 0 of a new engine.
    EXPECT_NE(balance->Volumenfehler(), 0.0);
    // The figure must be there and yet be small, which bounds the budget from both sides.
    EXPECT_LT(std::abs(balance->Volumenfehler()), 0.01);
}

TEST(FacadeLifecycle, AFatalDataFaultRefusesTheRunAndAReportedProblemDoesNot) {
    {
        ProbedSimulation sim;
        // The empty initial level is passed only to reach the third parameter.
        AddSmallNetwork(sim, std::nullopt, L"S9"); // the pipe names a manhole that does not exist
        // The missing manhole is reported while the network is being added, before Init and Start.
        EXPECT_EQ(sim.Error()->Number(), 101);
        auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
        sim.Init(Period(60.0, 10.0), &fluvio);
        EventLog log(sim);
        sim.Start();
        EXPECT_TRUE(log.events.empty());
        // Start adds its refusal on top of the earlier fault, so 122 is now the latest message.
        EXPECT_EQ(sim.Error()->Number(), 122);
    }
    {
        ProbedSimulation sim;
        AddSmallNetwork(sim, 103.0); // starts 1 m above the ground
        auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
        sim.Init(Period(60.0, 10.0), &fluvio);
        // Validate reports the level of 103 m against the ground at 102 m with level Fehler, which
        // does not block the run that follows.
        sim.Validate();
        EXPECT_EQ(sim.Error()->Number(), 126);
        EXPECT_EQ(sim.Error()->Level(), FluvioInterface::ErrorLevel::Fehler);
        EventLog log(sim);
        sim.Start();
        // 60 s / 10 s = 6 steps and the one at the bound: the run is complete in spite of the
        // message.
        EXPECT_EQ(log.Of(ETimeStep::TimeStep).size(), 7u);
        EXPECT_EQ(log.Of(ETimeStep::Finish).size(), 1u);
    }
}

TEST(FacadeLifecycle, TheCourantTimeIsZeroUntilTheTopologyCheckComputesIt) {
    ProbedSimulation sim;
    AddSmallNetwork(sim);
    auto fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
    sim.Init(Period(60.0, 10.0), &fluvio);
    // Init alone does not compute the value; PruefeNetztopologie has to be called first.
    EXPECT_EQ(sim.GetCourantTime(), 0.0);
    EXPECT_TRUE(sim.PruefeNetztopologie());
    EXPECT_GT(sim.GetCourantTime(), 0.0);
    // An exact comparison works here because the facade is expected to pass on the engine's own
    // value without recomputing it.
    EXPECT_EQ(sim.GetCourantTime(), sim.Engine().minCourantTime);
}

} // namespace
