#pragma once
// Live result record of a flow divider.

#include "host/NodeDTO.h"

#include <FluvioInterface/IAbzweigDTO.h>

namespace Orvo::Fluvio::Simulation {

/// The node record of a divider; it reports what every node reports.
class AbzweigDTO final : public NodeDTO, public FluvioInterface::IAbzweigDTO {};

} // namespace Orvo::Fluvio::Simulation
