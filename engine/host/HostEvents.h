#pragma once
// The events the engine core raises to its host, as the core sees them.

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// Receiver of the engine's events. Each call takes the step counter and the time as a day count since
/// 1899-12-30 00:00 and returns the host's answer. The facade implements it privately, so the installed
/// headers show only the subscriptions a host uses.
class HostEvents {
public:
    /// Raises TimeStepEvent; returns Stop.
    virtual bool FireTimeStepEvent(int64_t step, double dayCount) = 0;
    /// Raises GetInflowEvent; returns DatenGesetzt.
    virtual bool FireGetInflowEvent(int64_t step, double dayCount) = 0;
    /// Raises HotStartEvent; returns Stop.
    virtual bool FireHotStartEvent(int64_t step, double dayCount) = 0;
    /// Raises FinishDryWeatherEvent; returns Stop.
    virtual bool FireFinishDryWeatherEvent(int64_t step, double dayCount) = 0;
    /// Raises FinishEvent; returns Stop.
    virtual bool FireFinishEvent(int64_t step, double dayCount) = 0;
    /// Raises ErrorEvent; returns Stop.
    virtual bool FireErrorEvent(int64_t step, double dayCount) = 0;

protected:
    HostEvents() = default;
    HostEvents(const HostEvents&) = default;
    HostEvents& operator=(const HostEvents&) = default;
    // The core never owns its host, so it never destroys one through this interface.
    ~HostEvents() = default;
};

} // namespace Orvo::Fluvio::Simulation
