#include "host/SchieberDTO.h"

namespace Orvo::Fluvio::Simulation {

// Defined here, so that the record's type information is emitted once, with the engine.
SchieberDTO::~SchieberDTO() = default;

} // namespace Orvo::Fluvio::Simulation
