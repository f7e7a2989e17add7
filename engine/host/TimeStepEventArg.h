#pragma once
// Argument object of one raising of an engine event.

#include <FluvioInterface/ITimeStepEventArgs.h>

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// Created once per raising of an event and handed to every subscriber in turn; the engine reads the
/// host's answers (Stop, DatenGesetzt) back after the last subscriber returned.
class TimeStepEventArg final : public FluvioInterface::ITimeStepEventArgs {
public:
    /// @param eventType kind of the event
    /// @param step the engine's routing step counter
    /// @param zeit simulation time of the event
    TimeStepEventArg(FluvioInterface::ETimeStep eventType, int64_t step, FluvioInterface::CalendarTime zeit);

    FluvioInterface::ETimeStep EventType() const override;
    int64_t Step() const override;
    FluvioInterface::CalendarTime Zeit() const override;
    bool Stop() const override;
    void Stop(bool value) override;
    bool DatenGesetzt() const override;
    void DatenGesetzt(bool value) override;
    bool Trockenwetterinitialisierung() const override;
    void Trockenwetterinitialisierung(bool value) override;

private:
    FluvioInterface::ETimeStep m_EventType;
    int64_t m_Step;
    FluvioInterface::CalendarTime m_Zeit;
    bool m_Stop = false;
    bool m_DatenGesetzt = false;
    bool m_Trockenwetterinitialisierung = false;
};

} // namespace Orvo::Fluvio::Simulation
