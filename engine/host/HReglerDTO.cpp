/*
 * Serves the level setpoint of the bound regulator as the record's Status, converted on each
 * access through the inherited link access and converters.
 */
#include "host/HReglerDTO.h"

#include "network/HRegler.h"
#include "network/UnitConverter.h"

namespace Orvo::Fluvio::Simulation {

HRegler& HReglerDTO::Regler() const {
    return static_cast<HRegler&>(Object());
}

double HReglerDTO::Status() const {
    return Out().Length(Regler().levelSetpoint);
}

void HReglerDTO::Status(double value) {
    static_cast<HRegler&>(WrittenObject()).levelSetpoint = In().Length(value);
}

} // namespace Orvo::Fluvio::Simulation
