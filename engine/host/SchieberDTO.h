#pragma once
// Live result record of a slide gate.

#include "host/LinkDTO.h"

#include <FluvioInterface/ISchieberDTO.h>

namespace Orvo::Fluvio::Simulation {

/// The link record of a slide gate (`Slide`); Status is its setting.
class SchieberDTO final : public LinkDTO, public FluvioInterface::ISchieberDTO {
public:
    ~SchieberDTO() override;
};

} // namespace Orvo::Fluvio::Simulation
