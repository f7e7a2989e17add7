/*
 * Runs the same five tests over each of six host events, so that one table row describes what an
 * event must do. A row pairs the facade member that hands out the subscription with the HostEvents
 * member that raises the event. Handlers are attached through the facade and the event is raised
 * straight at the engine's host pointer, so no run is started. What comes back from the raising is
 * then compared with the row.
 */
#include "FacadeTestSupport.h"

#include "host/HostEvents.h"
#include "network/DateTime.h"
#include "routing/Routing.h"

#include <FluvioInterface/Exceptions.h>

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using namespace FacadeTest;
using Orvo::Fluvio::Simulation::DateTime;
using Orvo::Fluvio::Simulation::HostEvents;

using Subscription = FluvioInterface::EventSubscription& (ProbedSimulation::*)();
using Fire = bool (HostEvents::*)(int64_t, double);

struct EventCase {
    const char* name;
    Subscription subscribe;
    Fire fire;
    // The Error row expects ETimeStep::Finish, so the type alone does not tell an error event from
    // a finish event.
    ETimeStep type;
    // True for GetInflow alone; the other five rows read back Stop.
    bool answerIsDatenGesetzt; // else Stop
    bool flaggedInDryWeather;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

// The six events: the value each one carries, the answer the engine reads back and whether it is
// marked as part of the dry-weather pre-run.
const EventCase kEvents[] = {
    {"TimeStep", &ProbedSimulation::TimeStepEvent, &HostEvents::FireTimeStepEvent, ETimeStep::TimeStep, false,
     true},
    {"GetInflow", &ProbedSimulation::GetInflowEvent, &HostEvents::FireGetInflowEvent, ETimeStep::GetInflow,
     true, true},
    {"HotStart", &ProbedSimulation::HotStartEvent, &HostEvents::FireHotStartEvent, ETimeStep::HotStart, false,
     false},
    {"FinishDryWeather", &ProbedSimulation::FinishDryWeatherEvent, &HostEvents::FireFinishDryWeatherEvent,
     ETimeStep::FinishDryWeather, false, false},
    {"Finish", &ProbedSimulation::FinishEvent, &HostEvents::FireFinishEvent, ETimeStep::Finish, false, false},
    {"Error", &ProbedSimulation::ErrorEvent, &HostEvents::FireErrorEvent, ETimeStep::Finish, false, false},
};

class Events : public testing::TestWithParam<EventCase> {
protected:
    void SetUp() override {
        // SetUp runs anew for each test, so handlers and flags from one test do not reach the
        // next.
        fluvio = FluvioInterface::ParametersatzFluvioRecord(SteadyOptions());
        sim.Init(Period(60.0, 5.0), &fluvio);
    }
    FluvioInterface::EventSubscription& Subscribe() { return (sim.*GetParam().subscribe)(); }
    // Raises as the engine core does: through the host it was linked to.
    bool Raise(int64_t step, double dayCount) {
        // The member pointer from the row is applied to the host object, and its bool result is
        // the answer read back.
        return (sim.Engine().host->*GetParam().fire)(step, dayCount);
    }

    // Declared before sim, so it is destroyed after it; Init receives its address.
    FluvioInterface::ParametersatzFluvioRecord fluvio;
    ProbedSimulation sim;
};

TEST_P(Events, CarryTypeStepAndTimeToEverySubscriberInOrder) {
    // The time is a day count, so a quarter of a day is 0.25 * 24 h = 6 h, or 21600 s after the
    // start.
    const double dayCount = DateTime(StartOfPeriod()).value + 0.25; // 06:00
    std::vector<int> order;
    const FluvioInterface::ITimeStepEventArgs* first = nullptr;
    Subscribe() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        order.push_back(1);
        first = &e;
        EXPECT_EQ(e.EventType(), GetParam().type);
        EXPECT_EQ(e.Step(), 17);
        EXPECT_NEAR(SecondsBetween(e.Zeit(), StartOfPeriod()), 6 * 3600.0, 1e-3);
        EXPECT_FALSE(e.Stop());
        EXPECT_FALSE(e.DatenGesetzt());
        EXPECT_FALSE(e.Trockenwetterinitialisierung());
    };
    Subscribe() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        order.push_back(2);
        // The pointer is only compared while the same raising is still in progress.
        EXPECT_EQ(&e, first); // one argument object per raising
    };
    Raise(17, dayCount);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_P(Events, ReturnOnlyTheAnswerThatBelongsToTheEvent) {
    EXPECT_FALSE(Raise(1, 0.0)); // no subscriber: the initial answers
    bool setStop = true;
    Subscribe() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        // Each raising sets just one of the two answers, so a mix-up between them shows in the
        // result.
        if (setStop)
            e.Stop(true);
        else
            e.DatenGesetzt(true);
    };
    EXPECT_EQ(Raise(1, 0.0), !GetParam().answerIsDatenGesetzt);
    setStop = false;
    // For TimeStep the first raising gives true and this one false, which also shows that the
    // earlier Stop is not carried over.
    EXPECT_EQ(Raise(1, 0.0), GetParam().answerIsDatenGesetzt);
}

TEST_P(Events, MarkTheStepEventsOfTheDryWeatherPreRun) {
    bool flagged = false;
    Subscribe() +=
        [&](FluvioInterface::ITimeStepEventArgs& e) { flagged = e.Trockenwetterinitialisierung(); };
    // The flag is set by hand, which stands in for a pre-run without computing one.
    sim.Engine().routing->isDryWeatherRun = true;
    Raise(1, 0.0);
    EXPECT_EQ(flagged, GetParam().flaggedInDryWeather);
}

TEST_P(Events, ASubscriberAddedWhileRaisingIsCalledFromTheNextRaisingOn) {
    int lateCalls = 0;
    bool added = false;
    Subscribe() += [&](FluvioInterface::ITimeStepEventArgs&) {
        if (!added) {
            added = true;
            // The inner handler outlives this call but counts into a local of the test, which
            // lives until both raisings are done.
            Subscribe() += [&](FluvioInterface::ITimeStepEventArgs&) { ++lateCalls; };
        }
    };
    Raise(1, 0.0);
    EXPECT_EQ(lateCalls, 0);
    Raise(2, 0.0);
    EXPECT_EQ(lateCalls, 1);
}

TEST_P(Events, AnEmptyHandlerIsRefused) {
    // The refusal is expected at subscription, before anything is raised.
    EXPECT_THROW(Subscribe() += FluvioInterface::TimeStepEventHandler{},
                 FluvioInterface::FluvioInvalidOperationException);
}

// Five tests times six rows give 30 tests, each ending in the event's name.
INSTANTIATE_TEST_SUITE_P(AllSix, Events, testing::ValuesIn(kEvents),
                         [](const testing::TestParamInfo<EventCase>& paramInfo) {
                             return paramInfo.param.name;
                         });

} // namespace
