#pragma once
// The time patterns that scale the dry-weather inflow of one node: by month, by day of the week and by hour
// of the day, with a separate hourly pattern for weekends.

#include <FluvioInterface/IZeitmuster.h>
#include <FluvioInterface/Types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// At most one pattern of each type; the factor of a time is the product of the patterns that apply.
class InflowPattern {
public:
    /// Factors a pattern of this type needs (12 months, 7 days from Monday, 24 hours); none for other types.
    static std::optional<std::size_t> FactorCount(FluvioInterface::EZeitmuster type);

    /// Adds a pattern; returns false, adding nothing, when its type has no fixed factor count, its count does
    /// not fit the type, or a pattern of that type is already there.
    bool Add(const FluvioInterface::Zeitmuster& pattern);

    /// The parts of a calendar time that the patterns look at, worked out once for all patterns of a step.
    struct Calendar {
        std::size_t month = 0;   ///< 0 for January
        std::size_t weekday = 0; ///< 0 for Monday
        std::size_t hour = 0;
        bool weekend = false;
    };
    static Calendar CalendarOf(FluvioInterface::CalendarTime t);

    /// Product of the factors at calendar time t (UTC): the month's, the weekday's and the hour's; on
    /// Saturdays and Sundays the weekend hourly pattern replaces the hourly one when there is one. 1 without
    /// patterns.
    double At(FluvioInterface::CalendarTime t) const { return At(CalendarOf(t)); }
    double At(const Calendar& c) const;

    bool Empty() const;

private:
    std::optional<std::vector<double>> monthly_;
    std::optional<std::vector<double>> daily_;
    std::optional<std::vector<double>> hourly_;
    std::optional<std::vector<double>> weekendHourly_;
};

} // namespace Orvo::Fluvio::Host
