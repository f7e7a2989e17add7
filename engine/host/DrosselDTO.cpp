#include "host/DrosselDTO.h"

namespace Orvo::Fluvio::Simulation {

// Defined here, so that the record's type information is emitted once, with the engine.
DrosselDTO::~DrosselDTO() = default;

} // namespace Orvo::Fluvio::Simulation
