/*
 * Reports a junction's highest overflow rate and its flooded volume from the node statistics, in
 * the host's units.
 */
#include "host/SchachtDTO.h"

#include "network/Node.h"
#include "network/UnitConverter.h"

namespace Orvo::Fluvio::Simulation {

double SchachtDTO::MaxOverflowRate() const {
    return Out().Flow(Object().stats.maxOverflow);
}

double SchachtDTO::TotalFloodVolume() const {
    return Out().Volume(Object().stats.floodVolume);
}

} // namespace Orvo::Fluvio::Simulation
