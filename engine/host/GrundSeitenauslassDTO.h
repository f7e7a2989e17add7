#pragma once
// Live result record of a bottom or side outlet.

#include "host/LinkDTO.h"

#include <FluvioInterface/IGrundSeitenauslassDTO.h>

namespace Orvo::Fluvio::Simulation {

/// The link record of a bottom or side outlet (`Orifice`); Status is its setting.
class GrundSeitenauslassDTO final : public LinkDTO, public FluvioInterface::IGrundSeitenauslassDTO {
public:
    ~GrundSeitenauslassDTO() override;
};

} // namespace Orvo::Fluvio::Simulation
