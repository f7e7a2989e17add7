#include "network/HRegler.h"

#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/IHRegler.h>

#include <algorithm>
#include <string>

namespace Orvo::Fluvio::Simulation {

HRegler::HRegler(ElementContext& net) : Conduit(net) {}

void HRegler::Init(const FluvioInterface::IHRegler& record) {
    Conduit::Init(record);
    const UnitConverter& in = *Context().inputUnits;
    ValueCheck check(Context(), L"Rohr " + std::wstring(name));
    const std::optional<double> setpoint = record.Sollwert();
    if (setpoint && check.Finite(L"Sollwert", *setpoint))
        levelSetpoint = in.Length(*setpoint);
    const double rate = record.Aenderungsmass();
    if (check.Finite(L"Aenderungsmass", rate))
        changeRate = in.Length(rate);
    if (node2 != nullptr)
        node2->levelRegulator = this;
}

double HRegler::AdjustLevel(double dt, double depth2, double area2, double flow) {
    if (levelSetpoint == NOT_SET || depth2 <= levelSetpoint)
        return 0.0;
    const double r = changeRate;
    double level = levelSetpoint;
    if (activeLevel != NOT_SET && r > 0.0) {
        if (activeLevel > levelSetpoint) {
            const double lowered = activeLevel - r * dt;
            level = lowered > levelSetpoint ? lowered : levelSetpoint;
        } else {
            const double raised = activeLevel + r * dt;
            level = raised < levelSetpoint ? raised : levelSetpoint;
        }
    }
    activeLevel = level;
    // a conduit that carries nothing into the node has nothing to hold back
    if (depth2 <= level || flow <= 0.0)
        return 0.0;
    // The node equations take the mean of a step's old and new flows, so the flow falls by twice the excess
    // volume per step to keep that volume out; a conduit carrying less than that holds back all it carries.
    const double excess = (depth2 - level) * area2;
    return std::min(2.0 * excess / dt, flow);
}

} // namespace Orvo::Fluvio::Simulation
