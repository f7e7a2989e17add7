/*
 * Ties the rule language to the concrete element classes and moves action values in and out of
 * them. TargetOf derives a SettingTarget from the link's class, and CurrentSetting and Apply rely
 * on it for unchecked casts, so a target may only be used with a link of the kind it was derived
 * from. Setpoints are held in engine units and stated in host units: CurrentSetting converts
 * outward, Apply inward, while gate and pump settings pass unchanged.
 */
#include "control/RuleElements.h"

#include "network/HRegler.h"
#include "network/Link.h"
#include "network/NetObject.h"
#include "network/Node.h"
#include "network/Orifice.h"
#include "network/Outlet.h"
#include "network/Pump.h"
#include "network/QRegler.h"
#include "network/Slide.h"
#include "network/UnitConverter.h"
#include "network/Weir.h"

namespace Orvo::Fluvio::Simulation {

NetObject* RuleElements::Find(const NetObject& finder, RuleObject object, const std::wstring& name) {
    switch (object) {
    case RuleObject::Node:
        return finder.GetByName<Node>(name);
    case RuleObject::Link:
        return finder.GetByName<Link>(name);
    case RuleObject::QControl:
        return finder.GetByName<QRegler>(name);
    case RuleObject::HControl:
        return finder.GetByName<HRegler>(name);
    case RuleObject::Pump:
        return finder.GetByName<Pump>(name);
    case RuleObject::Orifice:
        return finder.GetByName<Orifice>(name);
    case RuleObject::Outlet:
        return finder.GetByName<Outlet>(name);
    case RuleObject::Slide:
        return finder.GetByName<Slide>(name);
    case RuleObject::Weir:
        return finder.GetByName<Weir>(name);
    case RuleObject::Simulation:
    case RuleObject::Unknown:
        break;
    }
    return nullptr;
}

bool RuleElements::IsPump(const Link* link) {
    return link != nullptr && link->isPump;
}

// A null link yields false, because dynamic_cast of a null pointer gives null.
bool RuleElements::HasGateSetting(const Link* link) {
    return dynamic_cast<const Orifice*>(link) != nullptr || dynamic_cast<const Slide*>(link) != nullptr ||
           dynamic_cast<const Weir*>(link) != nullptr;
}

SettingTarget RuleElements::TargetOf(const Link& link) {
    if (link.isPump)
        return SettingTarget::PumpSetting;
    if (dynamic_cast<const QRegler*>(&link) != nullptr)
        return SettingTarget::FlowSetpoint;
    if (dynamic_cast<const HRegler*>(&link) != nullptr)
        return SettingTarget::LevelSetpoint;
    return SettingTarget::Setting;
}

double RuleElements::CurrentSetting(SettingTarget target, const Link& link, const UnitConverter& out) {
    switch (target) {
    case SettingTarget::FlowSetpoint: {
        const double q = static_cast<const QRegler&>(link).flowSetpoint;
        // An unset setpoint counts as 0, so a PID increment is added to 0 and not to the NOT_SET
        // marker.
        return q == QRegler::NOT_SET ? 0.0 : out.Flow(q);
    }
    case SettingTarget::LevelSetpoint: {
        const double y = static_cast<const HRegler&>(link).levelSetpoint;
        return y == HRegler::NOT_SET ? 0.0 : out.Length(y);
    }
    case SettingTarget::Setting:
    case SettingTarget::PumpSetting:
        break;
    }
    // This is the target an action last wrote, whereas conditions read link.setting.
    return link.targetSetting;
}

bool RuleElements::Apply(SettingTarget target, Link& link, double value, const UnitConverter& in) {
    double* slot = &link.targetSetting;
    double internal = value;
    if (target == SettingTarget::FlowSetpoint) {
        slot = &static_cast<QRegler&>(link).flowSetpoint;
        internal = in.Flow(value);
    } else if (target == SettingTarget::LevelSetpoint) {
        slot = &static_cast<HRegler&>(link).levelSetpoint;
        internal = in.Length(value);
    }
    // The comparison is exact and made after conversion, in the unit the field is stored in, so
    // repeating an action with the same value reports no change.
    if (*slot == internal)
        return false;
    *slot = internal;
    return true;
}

} // namespace Orvo::Fluvio::Simulation
