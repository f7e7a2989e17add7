#pragma once
// Severity of the messages the engine reports.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Severity of an engine message; a lower number is more severe.
enum class ErrorLevel : int32_t {
    Fatal = 0,       ///< the data cannot be simulated; the next run is refused
    Fehler = 1,      ///< a problem of the network or of a step; the run goes on
    Warnung = 2,     ///< reserved for the host's own warnings
    Information = 3, ///< reserved for the host's own notes
    Keiner = 4,      ///< no message has been raised yet
};

} // namespace FluvioInterface

#pragma GCC visibility pop
