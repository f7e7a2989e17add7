#pragma once
// Planning status of a manhole.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Planning status of a manhole; the engine distinguishes only the status that seals the lid.
enum class EPlanungsstatus : int32_t {
    Normal = 0,     ///< an ordinary lid (every value other than Druckdicht behaves so)
    Druckdicht = 3, ///< the manhole is treated like one with a pressure-tight lid
};

} // namespace FluvioInterface

#pragma GCC visibility pop
