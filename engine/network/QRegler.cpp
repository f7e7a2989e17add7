/*
 * Reads a regulated conduit's bounds and rate of change, and confines a trial flow to them. Init
 * converts the values to engine units, and ModifyFlow applies the lower bound first and the
 * setpoint second, leaving out a bound that still holds NOT_SET.
 */
#include "network/QRegler.h"

#include "network/ElementContext.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/IQRegler.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvo::Fluvio::Simulation {

QRegler::QRegler(ElementContext& net) : Conduit(net) {}

void QRegler::Init(const FluvioInterface::IQRegler& record) {
    Conduit::Init(record);
    const UnitConverter& in = *Context().inputUnits;
    ValueCheck check(Context(), L"Rohr " + std::wstring(name));
    const std::optional<double> reverse = record.MaxRueckfluss();
    // The sign of the host's value does not matter: 3 and -3 both give a lower bound of -3 in the
    // host's unit.
    if (reverse && check.Finite(L"MaxRueckfluss", *reverse))
        minFlow = -std::fabs(in.Flow(*reverse));
    const std::optional<double> setpoint = record.Sollwert();
    if (setpoint && check.Finite(L"Sollwert", *setpoint))
        flowSetpoint = in.Flow(*setpoint);
    const double rate = record.Aenderungsmass();
    if (check.Finite(L"Aenderungsmass", rate))
        changeRate = in.Flow(rate);
}

double QRegler::ModifyFlow(double q, double dt) const {
    const double r = changeRate;
    // with a positive rate the flow starts from the last step's flow and moves towards the bound it crosses
    if (minFlow != NOT_SET) {
        if (q < minFlow && r > 0.0) {
            const double ramped = q1Old + r * dt;
            q = ramped < minFlow ? ramped : minFlow;
        } else {
            q = std::max(q, minFlow);
        }
    }
    if (flowSetpoint != NOT_SET) {
        if (q > flowSetpoint && r > 0.0) {
            // With q 10, setpoint 5, last flow 8, rate 0.1 and dt 10, the flow becomes 7 and nears
            // 5 over later steps. Without a positive rate it drops to 5 at once.
            const double ramped = q1Old - r * dt;
            q = ramped > flowSetpoint ? ramped : flowSetpoint;
        } else {
            q = std::min(q, flowSetpoint);
        }
    }
    return q;
}

} // namespace Orvo::Fluvio::Simulation
