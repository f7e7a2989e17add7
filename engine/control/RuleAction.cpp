#include "control/RuleAction.h"

#include "control/Rule.h"
#include "network/Const.h"
#include "network/Link.h"
#include "network/Table.h"
#include "network/TimeseriesTable.h"
#include "network/UnitConverter.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double MinutesPerDay = 1440.0;
// Errors and increments below this are noise of the controlled variable.
constexpr double PidTolerance = 0.0001;
} // namespace

namespace {
// The curves are written in the host's units, so the observed value is looked up in them.
double InHostUnits(const Rule& rule) {
    const UnitConverter& out = *rule.owner->outputUnits;
    const RuleAttrib attrib = rule.lastPremise != nullptr ? rule.lastPremise->attrib : RuleAttrib::Unknown;
    switch (attrib) {
    case RuleAttrib::Depth:
    case RuleAttrib::Head:
        return out.Length(rule.lastValue);
    case RuleAttrib::Inflow:
    case RuleAttrib::Flow:
        return out.Flow(rule.lastValue);
    default:
        return rule.lastValue;
    }
}
} // namespace

void RuleAction::UpdateValue(double elapsed, double dt) {
    if (curve != nullptr)
        value = curve->Lookup(InHostUnits(*rule));
    else if (tseries != nullptr)
        value = tseries->TseriesLookup(elapsed, true);
    else if (pid)
        value = GetPIDSetting(dt);
}

double RuleAction::GetPIDSetting(double dt) {
    const double t = dt * MinutesPerDay;
    double e = rule->lastLimit - rule->lastValue;
    if (std::fabs(e) > Const::TINY)
        e = rule->lastLimit != 0.0 ? e / rule->lastLimit : e / rule->lastValue;
    const double current =
        link != nullptr ? RuleElements::CurrentSetting(target, *link, *rule->owner->outputUnits) : 0.0;
    // a set point beyond every value (a condition written as 1e400) leaves no error to act on: the setting
    // stays, and so do the errors of the last evaluations
    if (!std::isfinite(e))
        return Bounded(current);
    if (std::fabs(e - e1) < PidTolerance) {
        e1 = 0.0;
        e2 = 0.0;
    }
    const double p = e - e1;
    const double i = ki == 0.0 ? 0.0 : e * t / ki;
    const double d = kd * (e - 2.0 * e1 + e2) / t;
    double u = kp * (p + i + d);
    if (std::fabs(u) < PidTolerance)
        u = 0.0;
    e2 = e1;
    e1 = e;
    return Bounded(current + u);
}

double RuleAction::Bounded(double setting) const {
    if (setting < 0.0)
        return 0.0;
    if (target == SettingTarget::Setting && setting > 1.0)
        return 1.0;
    return setting;
}

} // namespace Orvo::Fluvio::Simulation
