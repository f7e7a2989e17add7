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
    if (!slot || *slot || pattern.Faktor.size() != FactorCount(pattern.Typ))
        return false;
    *slot = pattern.Faktor;
    return true;
}

double InflowPattern::At(FI::CalendarTime t) const {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const weekday dayOfWeek{day};
    const auto hour = static_cast<std::size_t>(floor<hours>(t - day).count());
    double factor = 1.0;
    if (monthly_)
        factor *= (*monthly_)[static_cast<unsigned>(date.month()) - 1];
    if (daily_)
        factor *= (*daily_)[dayOfWeek.iso_encoding() - 1];
    const bool weekend = dayOfWeek == Saturday || dayOfWeek == Sunday;
    const auto& hourly = weekend && weekendHourly_ ? weekendHourly_ : hourly_;
    if (hourly)
        factor *= (*hourly)[hour];
    return factor;
}

bool InflowPattern::Empty() const {
    return !monthly_ && !daily_ && !hourly_ && !weekendHourly_;
}

} // namespace Orvo::Fluvio::Host
