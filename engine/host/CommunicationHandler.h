#pragma once
// The error and event channel of the engine core: last message, per-level counters, and the start
// time and step counter that every host event carries.

#include "network/DateTime.h"
#include "network/ErrorLevel.h"
#include "network/MessageId.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvo::Fluvio::Simulation {

class HostEvents;

class CommunicationHandler {
public:
    static constexpr std::size_t LevelTotal = 5;

    CommunicationHandler() = default;
    CommunicationHandler(const CommunicationHandler&) = delete;
    CommunicationHandler& operator=(const CommunicationHandler&) = delete;
    virtual ~CommunicationHandler() = default;

    /// Fills message id with a1 for %1 and a2 for %2, stores it as the last error, counts it under its
    /// level and raises ErrorEvent; returns the host's Stop answer.
    bool RaiseError(ErrorLevel level, MessageId id, std::wstring_view a1 = {}, std::wstring_view a2 = {});

    /// Raises ErrorEvent with stepCount and startTime; returns Stop (false without a host).
    bool DoRaiseError();

    /// Number of messages raised at this level since construction.
    int32_t LevelCount(ErrorLevel level) const;

    HostEvents* host = nullptr; ///< receives every event; the facade, or none
    ErrorLevel lastLevel = ErrorLevel::Keiner;
    int32_t lastNumber = 0;
    std::wstring lastMessage;
    std::array<int32_t, LevelTotal> levelCounts{};
    DateTime startTime;    ///< start of the current run phase
    int32_t stepCount = 0; ///< routing step counter
};

} // namespace Orvo::Fluvio::Simulation
