#pragma once
// What the rules need to know about the element kinds: which class an object keyword names, which links
// have a pump status or a gate setting, and how an action's value becomes a link's setting. Every
// kind-specific decision of the rules is made here, so that a new link kind is one more case.

#include "control/RuleKeywords.h"

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Simulation {

class Link;
class NetObject;
class UnitConverter;

/// How an action's value acts on its link.
enum class SettingTarget : int32_t {
    Setting = 0,       ///< the link's target setting, 0 to 1
    PumpSetting = 1,   ///< a pump's target setting, not limited to 1
    FlowSetpoint = 2,  ///< a flow regulator's setpoint, in the host's flow unit
    LevelSetpoint = 3, ///< a level regulator's setpoint, in the host's length unit
};

class RuleElements {
public:
    /// The first element registered under name of the class the object keyword names; null when there is
    /// none, for SIMULATION and for a keyword the parser did not recognise.
    static NetObject* Find(const NetObject& finder, RuleObject object, const std::wstring& name);
    /// Whether the link is a pump, whose status a condition may read.
    static bool IsPump(const Link* link);
    /// Whether the link is an orifice, a weir or a slide gate, whose setting a condition may read.
    static bool HasGateSetting(const Link* link);
    /// How an action on the link sets it.
    static SettingTarget TargetOf(const Link& link);
    /// The link's setting as an action's value states it (the current target or setpoint).
    static double CurrentSetting(SettingTarget target, const Link& link, const UnitConverter& out);
    /// Writes an action's value as the link's target; false when the link already had it.
    static bool Apply(SettingTarget target, Link& link, double value, const UnitConverter& in);
};

} // namespace Orvo::Fluvio::Simulation
