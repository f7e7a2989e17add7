#pragma once
// Level of an engine message.

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// The host contract's ErrorLevel uses the same numbers; a fatal message refuses the next run.
enum class ErrorLevel : int32_t { Fatal = 0, Error = 1, Warning = 2, Information = 3, None = 4 };

} // namespace Orvo::Fluvio::Simulation
