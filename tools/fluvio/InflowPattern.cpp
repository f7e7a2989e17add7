/*
 * Sorts factor lists into four optional slots by type and multiplies those that apply to a
 * calendar time. Add stores a list only when its length matches FactorCount, which is what lets At
 * index the lists with the fields of a Calendar unchecked.
 */
#include "InflowPattern.h"

#include <chrono>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;

constexpr std::size_t kMonths = 12;
constexpr std::size_t kWeekdays = 7;
constexpr std::size_t kHours = 24;

} // namespace

std::optional<std::size_t> InflowPattern::FactorCount(FI::EZeitmuster type) {
    switch (type) {
    case FI::EZeitmuster::Monatlich:
        return kMonths;
    case FI::EZeitmuster::Taeglich:
        return kWeekdays;
    case FI::EZeitmuster::Stuendlich:
    case FI::EZeitmuster::WochenendeStuendlich:
        return kHours;
    }
    return std::nullopt;
}

bool InflowPattern::Add(const FI::Zeitmuster& pattern) {
    std::optional<std::vector<double>>* slot = nullptr;
    switch (pattern.Typ) {
    case FI::EZeitmuster::Monatlich:
        slot = &monthly_;
        break;
    case FI::EZeitmuster::Taeglich:
        slot = &daily_;
        break;
    case FI::EZeitmuster::Stuendlich:
        slot = &hourly_;
        break;
    case FI::EZeitmuster::WochenendeStuendlich:
        slot = &weekendHourly_;
        break;
    }
    // A type outside the switch leaves slot null, so that test must come before *slot is read. The
    // first pattern of a type stays; a later one is refused.
    if (!slot || *slot || pattern.Faktor.size() != FactorCount(pattern.Typ))
        return false;
    *slot = pattern.Faktor;
    return true;
}

InflowPattern::Calendar InflowPattern::CalendarOf(FI::CalendarTime t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const weekday dayOfWeek{day};
    // Months count from 1 and ISO weekdays from Monday = 1, so both drop by one: a Sunday in March
    // at 13:30 gives month 2, weekday 6 and hour 13.
    return {static_cast<unsigned>(date.month()) - 1, dayOfWeek.iso_encoding() - 1,
            static_cast<std::size_t>(floor<hours>(t - day).count()),
            dayOfWeek == Saturday || dayOfWeek == Sunday};
}

double InflowPattern::At(const Calendar& c) const {
    double factor = 1.0;
    if (monthly_)
        factor *= (*monthly_)[c.month];
    if (daily_)
        factor *= (*daily_)[c.weekday];
    // A weekend pattern alone leaves working days without an hourly factor.
    const auto& hourly = c.weekend && weekendHourly_ ? weekendHourly_ : hourly_;
    if (hourly)
        factor *= (*hourly)[c.hour];
    return factor;
}

bool InflowPattern::Empty() const {
    return !monthly_ && !daily_ && !hourly_ && !weekendHourly_;
}

} // namespace Orvo::Fluvio::Host
