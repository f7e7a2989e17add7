#pragma once
// Level of an engine message: the host contract's level, so that the number the host reads is the one
// raised.

#include <FluvioInterface/ErrorLevel.h>

namespace Orvo::Fluvio::Simulation {

using ErrorLevel = FluvioInterface::ErrorLevel;

} // namespace Orvo::Fluvio::Simulation
