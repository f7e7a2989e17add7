#pragma once
// Source of the manhole ponding areas.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Where a manhole's ponded area comes from; Keine switches ponding off.
enum class ESchachtueberstauflaeche : int32_t {
    Global = 0,      ///< the global ponded area of the parameter set
    Individuell = 1, ///< the manhole's own ponded area
    Keine = 2,       ///< no ponding: water above the lid leaves the network
};

} // namespace FluvioInterface

#pragma GCC visibility pop
