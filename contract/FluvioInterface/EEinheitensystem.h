#pragma once
// Unit system of the host's values.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Units in which the host's lengths, areas, volumes and flows are given and read back.
enum class EEinheitensystem : int32_t {
    US = 0, ///< US customary: ft, ft², ft³, ft³/s
    SI = 1, ///< metric: m, m², m³, m³/s (every value other than US selects SI)
};

} // namespace FluvioInterface

#pragma GCC visibility pop
