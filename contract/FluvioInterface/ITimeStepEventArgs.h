#pragma once
// Argument of every engine event.

#include <FluvioInterface/ETimeStep.h>
#include <FluvioInterface/Types.h>

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// One raising of an event: what happened, when, and the host's answer.
class ITimeStepEventArgs {
public:
    virtual ~ITimeStepEventArgs() = default;
    /// Kind of the event.
    virtual ETimeStep EventType() const = 0;
    /// The engine's routing step counter at the time of the event.
    virtual int64_t Step() const = 0;
    /// Simulation time the event refers to.
    virtual CalendarTime Zeit() const = 0;
    /// Whether a handler asked the engine to stop.
    virtual bool Stop() const = 0;
    /// Asks the engine to stop (true) after the event.
    virtual void Stop(bool value) = 0;
    /// Whether a handler has written the node inflows of this step.
    virtual bool DatenGesetzt() const = 0;
    /// Tells the engine that the node inflows of this step were written (inflow event only).
    virtual void DatenGesetzt(bool value) = 0;
    /// Whether the event belongs to the dry-weather pre-run.
    virtual bool Trockenwetterinitialisierung() const = 0;
    /// Marks the event as belonging to the dry-weather pre-run (set by the engine).
    virtual void Trockenwetterinitialisierung(bool value) = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
