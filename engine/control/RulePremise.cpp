/*
 * Decides whether one condition holds in the current step. Evaluate sends element quantities
 * through ElementValue to CheckValue, calendar values straight to CheckValue, and TIME and
 * CLOCKTIME to CheckTimeValue as a span of length dt. Although these methods are const, the
 * comparisons write lastLimit, lastValue and lastPremise into the owning rule, where RuleAction
 * reads them for curves and PID control. The order in which conditions are evaluated therefore
 * decides what the actions see.
 */
#include "control/RulePremise.h"

#include "control/Rule.h"
#include "control/RuleElements.h"
#include "network/Const.h"
#include "network/DateTime.h"
#include "network/Link.h"
#include "network/Node.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

bool RulePremise::Evaluate(double date, double clock, double elapsed, double dt) const {
    switch (attrib) {
    case RuleAttrib::Depth:
    case RuleAttrib::Head:
    case RuleAttrib::Inflow:
    case RuleAttrib::Flow:
    case RuleAttrib::Status:
    case RuleAttrib::Setting: {
        double x = 0.0;
        // When the element lacks the quantity, the condition is false for every operator, <>
        // included, and CheckValue is skipped, so the rule keeps its earlier remembered
        // comparison.
        return ElementValue(x) && CheckValue(x);
    }
    case RuleAttrib::Time:
        return CheckTimeValue(elapsed, elapsed + dt);
    case RuleAttrib::ClockTime:
        return CheckTimeValue(clock, clock + dt);
    case RuleAttrib::Date:
        return CheckValue(date);
    case RuleAttrib::Day:
        return CheckValue(DateTime(date).DayOfWeek());
    case RuleAttrib::Month:
        return CheckValue(DateTime(date).MonthOfYear());
    case RuleAttrib::Unknown:
        break;
    }
    return false;
}

bool RulePremise::ElementValue(double& x) const {
    switch (attrib) {
    case RuleAttrib::Depth:
        if (node != nullptr)
            x = node->newDepth;
        else if (link != nullptr)
            x = link->newDepth;
        else
            return false;
        return true;
    case RuleAttrib::Head:
        if (node == nullptr)
            return false;
        x = node->newDepth + node->invertElev;
        return true;
    case RuleAttrib::Inflow:
        if (node == nullptr)
            return false;
        x = node->newLatFlow;
        return true;
    case RuleAttrib::Flow:
        if (link == nullptr)
            return false;
        // The flow is compared with its sign: a direction of -1 and a newFlow of 2 give -2.
        x = link->direction * link->newFlow;
        return true;
    case RuleAttrib::Status:
        if (!RuleElements::IsPump(link))
            return false;
        x = link->setting;
        return true;
    case RuleAttrib::Setting:
        if (!RuleElements::HasGateSetting(link))
            return false;
        x = link->setting;
        return true;
    default:
        return false;
    }
}

bool RulePremise::CheckValue(double x) const {
    // Remembered before the comparison, so a condition that turns out false also supplies the
    // actions with its values.
    rule->lastLimit = value;
    rule->lastValue = x;
    rule->lastPremise = this;
    switch (operand) {
    case RuleOperand::Equal:
        return x == value;
    case RuleOperand::NotEqual:
        return x != value;
    case RuleOperand::Less:
        return x < value;
    case RuleOperand::LessEqual:
        return x <= value;
    case RuleOperand::Greater:
        return x > value;
    case RuleOperand::GreaterEqual:
        return x >= value;
    case RuleOperand::Unknown:
        break;
    }
    return false;
}

bool RulePremise::CheckTimeValue(double t1, double t2) const {
    // Times are compared in whole milliseconds, the resolution of the routing clock: a time of day taken
    // from a date carries rounding of a few microseconds, which must not move a time given to the second
    // into the neighbouring step.
    const auto snap = [](double days) { return std::round(days * Const::MSECperDAY); };
    const double v = snap(value);
    switch (operand) {
    case RuleOperand::Equal:
        // The span is half-open so that consecutive steps do not both match: with a step from 3600
        // s to 3660 s, a value of 3600 s matches here and 3660 s only in the next step.
        return snap(t1) <= v && v < snap(t2);
    case RuleOperand::NotEqual:
        return v < snap(t1) || v >= snap(t2);
    default:
        break;
    }
    // The = and <> operators have already returned and leave the remembered comparison untouched.
    // The start time is stored unrounded, in days.
    rule->lastLimit = value;
    rule->lastValue = t1;
    rule->lastPremise = this;
    const double t = snap(t1);
    switch (operand) {
    case RuleOperand::Less:
        return t < v;
    case RuleOperand::LessEqual:
        return t <= v;
    case RuleOperand::Greater:
        return t > v;
    case RuleOperand::GreaterEqual:
        return t >= v;
    default:
        return false;
    }
}

} // namespace Orvo::Fluvio::Simulation
