#include "host/GrundSeitenauslassDTO.h"

namespace Orvo::Fluvio::Simulation {

// Defined here, so that the record's type information is emitted once, with the engine.
GrundSeitenauslassDTO::~GrundSeitenauslassDTO() = default;

} // namespace Orvo::Fluvio::Simulation
