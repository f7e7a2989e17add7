#pragma once
// Live result record of a manhole.

#include "host/NodeDTO.h"

#include <FluvioInterface/ISchachtDTO.h>

namespace Orvo::Fluvio::Simulation {

/// The node record of a junction with its flooding totals.
class SchachtDTO final : public NodeDTO, public FluvioInterface::ISchachtDTO {
public:
    double MaxOverflowRate() const override;
    double TotalFloodVolume() const override;
};

} // namespace Orvo::Fluvio::Simulation
