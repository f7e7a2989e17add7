#pragma once
// Live result record of a throttle.

#include "host/LinkDTO.h"

#include <FluvioInterface/IDrosselDTO.h>

namespace Orvo::Fluvio::Simulation {

/// The link record of a throttle (`Outlet`); Status is its setting.
class DrosselDTO final : public LinkDTO, public FluvioInterface::IDrosselDTO {
public:
    ~DrosselDTO() override;
};

} // namespace Orvo::Fluvio::Simulation
