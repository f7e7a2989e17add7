#pragma once
// Kind of an engine event.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Which event an event argument belongs to.
enum class ETimeStep : int32_t {
    HotStart = 0,         ///< the host may write the initial state
    GetInflow = 1,        ///< the host may write the node inflows of the step being computed
    TimeStep = 2,         ///< a routing step has been computed
    FinishDryWeather = 4, ///< the dry-weather pre-run has ended
    Finish = 5,           ///< the run has ended; also carried by the error event
};

} // namespace FluvioInterface

#pragma GCC visibility pop
