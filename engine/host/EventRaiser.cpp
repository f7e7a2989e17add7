/*
 * Wraps an engine event in one argument object, passes it to the subscribers of the matching list
 * and returns their answer to the engine. The Fire methods differ only in the list, the event type
 * and the two flags they give Raise. Since the handlers share the object, the answer is its state
 * after the last one.
 */
#include "host/EventRaiser.h"

#include "host/TimeStepEventArg.h"
#include "network/DateTime.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

namespace Orvo::Fluvio::Simulation {

using FluvioInterface::ETimeStep;

bool Simulation::EventRaiser::FireTimeStepEvent(int64_t step, double dayCount) {
    return Raise(timeStep, ETimeStep::TimeStep, step, dayCount, true, false);
}

bool Simulation::EventRaiser::FireGetInflowEvent(int64_t step, double dayCount) {
    // The one event whose return value tells whether data was set; the others return the Stop
    // answer.
    return Raise(getInflow, ETimeStep::GetInflow, step, dayCount, true, true);
}

bool Simulation::EventRaiser::FireHotStartEvent(int64_t step, double dayCount) {
    return Raise(hotStart, ETimeStep::HotStart, step, dayCount, false, false);
}

bool Simulation::EventRaiser::FireFinishDryWeatherEvent(int64_t step, double dayCount) {
    return Raise(finishDryWeather, ETimeStep::FinishDryWeather, step, dayCount, false, false);
}

bool Simulation::EventRaiser::FireFinishEvent(int64_t step, double dayCount) {
    return Raise(finish, ETimeStep::Finish, step, dayCount, false, false);
}

bool Simulation::EventRaiser::FireErrorEvent(int64_t step, double dayCount) {
    return Raise(error, ETimeStep::Finish, step, dayCount, false, false);
}

bool Simulation::EventRaiser::Raise(EventHandlerList& handlers, ETimeStep eventType, int64_t step,
                                    double dayCount, bool marksDryWeather, bool answerIsDatenGesetzt) {
    TimeStepEventArg args(eventType, step, DateTime(dayCount).ToCalendarTime());
    const FluvioSimulationImpl* engine = m_Facade.m_Impl.get();
    // The dry-weather mark needs an engine with a routing object; if either is absent, the event
    // is raised unmarked.
    if (marksDryWeather && engine != nullptr && engine->routing && engine->routing->isDryWeatherRun)
        args.Trockenwetterinitialisierung(true);
    handlers.Raise(args);
    return answerIsDatenGesetzt ? args.DatenGesetzt() : args.Stop();
}

} // namespace Orvo::Fluvio::Simulation
