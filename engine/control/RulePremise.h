#pragma once
// One condition of a rule: compares a quantity of an element or of the clock with a value.

#include "control/RuleClause.h"

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// How a condition joins the result of the conditions before it.
enum class RuleTypePremise : int32_t { And = 0, Or = 1 };

class RulePremise : public RuleClause {
public:
    RulePremise(Rule& owner, RuleTypePremise premiseType) : RuleClause(owner), type(premiseType) {}

    /// Whether the condition holds in the step that starts at clock on date.
    /// @param date whole days of the step start [day count]
    /// @param clock time of day of the step start [days]
    /// @param elapsed time since the start of the run [days]
    /// @param dt routing step [days]
    bool Evaluate(double date, double clock, double elapsed, double dt) const;
    /// Compares x with the value and lets the rule remember both.
    bool CheckValue(double x) const;
    /// Compares a time span [t1, t2) of the step with the value: equality means the value lies in the span.
    bool CheckTimeValue(double t1, double t2) const;

    RuleTypePremise type;

private:
    // The quantity of the element the condition reads; false when the element lacks it.
    bool ElementValue(double& x) const;
};

} // namespace Orvo::Fluvio::Simulation
