#pragma once
// Calendar date-times of the contract written and read as ISO 8601 text (UTC).

#include <FluvioInterface/Types.h>

#include <optional>
#include <string>

namespace Orvo::Fluvio::Host {

/// ISO 8601 text of the contract's calendar date-times: "2024-06-01T12:30:00" (seconds, a fraction of
/// them and a trailing "Z" are optional; no other zone).
class CalendarText {
public:
    /// The time given by the text, or nothing when it is not such a date-time of the years 1900 to 9999.
    static std::optional<FluvioInterface::CalendarTime> Parse(const std::string& text);
    /// The time as "YYYY-MM-DDTHH:MM:SS", with a fraction of seconds only when there is one.
    static std::string Format(FluvioInterface::CalendarTime time);
    /// Seconds from origin to time.
    static double SecondsBetween(FluvioInterface::CalendarTime origin, FluvioInterface::CalendarTime time);
};

} // namespace Orvo::Fluvio::Host
