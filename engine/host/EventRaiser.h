#pragma once
// The facade's side of the engine's events: the six subscriber lists and their raising.

#include "host/EventHandlerList.h"
#include "host/HostEvents.h"

#include <Fluvio/Simulation.h>
#include <FluvioInterface/ETimeStep.h>

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// Keeps the subscribers of one facade and raises the engine's events to them; the engine core reaches
/// it only as HostEvents.
class Simulation::EventRaiser final : public HostEvents {
public:
    explicit EventRaiser(const Simulation& facade) : m_Facade(facade) {}
    EventRaiser(const EventRaiser&) = delete;
    EventRaiser& operator=(const EventRaiser&) = delete;
    ~EventRaiser() = default;

    bool FireTimeStepEvent(int64_t step, double dayCount) override;
    bool FireGetInflowEvent(int64_t step, double dayCount) override;
    bool FireHotStartEvent(int64_t step, double dayCount) override;
    bool FireFinishDryWeatherEvent(int64_t step, double dayCount) override;
    bool FireFinishEvent(int64_t step, double dayCount) override;
    bool FireErrorEvent(int64_t step, double dayCount) override;

    EventHandlerList timeStep;
    EventHandlerList finishDryWeather;
    EventHandlerList finish;
    EventHandlerList getInflow;
    EventHandlerList hotStart;
    EventHandlerList error;

private:
    bool Raise(EventHandlerList& handlers, FluvioInterface::ETimeStep eventType, int64_t step,
               double dayCount, bool marksDryWeather, bool answerIsDatenGesetzt);

    const Simulation& m_Facade;
};

} // namespace Orvo::Fluvio::Simulation
