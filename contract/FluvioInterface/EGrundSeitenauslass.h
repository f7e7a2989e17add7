#pragma once
// Kind of an orifice.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Position of an orifice: in the floor or in a wall.
enum class EGrundSeitenauslass : int32_t {
    Seitenauslass = 1, ///< side outlet in a wall (every value other than Grundauslass)
    Grundauslass = 2,  ///< bottom outlet in the floor
};

} // namespace FluvioInterface

#pragma GCC visibility pop
