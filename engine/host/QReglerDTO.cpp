/*
 * Exposes a flow regulator's setpoint as its Status, converted to the host's flow unit on reading
 * and back on writing.
 */
#include "host/QReglerDTO.h"

#include "network/QRegler.h"
#include "network/UnitConverter.h"

namespace Orvo::Fluvio::Simulation {

QRegler& QReglerDTO::Regler() const {
    return static_cast<QRegler&>(Object());
}

double QReglerDTO::Status() const {
    return Out().Flow(Regler().flowSetpoint);
}

void QReglerDTO::Status(double value) {
    static_cast<QRegler&>(WrittenObject()).flowSetpoint = In().Flow(value);
}

} // namespace Orvo::Fluvio::Simulation
