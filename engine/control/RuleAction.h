#pragma once
// One action of a rule: the setting it gives its link, as a number, from a curve of the quantity the rule
// compared last, from a time series or from a PID controller.

#include "control/RuleClause.h"
#include "control/RuleElements.h"

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

class Table;
class TimeseriesTable;

class RuleAction : public RuleClause {
public:
    explicit RuleAction(Rule& owner) : RuleClause(owner) {}

    /// Computes the action's value for the step.
    /// @param elapsed time since the start of the run [days], the time axis of a time series
    /// @param dt routing step [days]
    void UpdateValue(double elapsed, double dt);
    /// The PID controller's new setting: the link's current one moved by the increment of the error between
    /// the value compared last and its limit.
    /// @param dt routing step [days]
    double GetPIDSetting(double dt);

    double kp = 0.0;
    double ki = 0.0; ///< integral time [min]; 0 or infinite: no integral part
    double kd = 0.0; ///< derivative time [min]
    double e1 = 0.0; ///< relative error of the last evaluation
    double e2 = 0.0; ///< relative error of the evaluation before
    Table* curve = nullptr;
    TimeseriesTable* tseries = nullptr;
    bool pid = false; ///< written as SETTING = PID
    SettingTarget target = SettingTarget::Setting;
    int32_t slot = -1; ///< index of the action's element among the elements the rules act on

private:
    /// A setting within what the element takes: none below 0, and a gate's none above 1.
    double Bounded(double setting) const;
};

} // namespace Orvo::Fluvio::Simulation
