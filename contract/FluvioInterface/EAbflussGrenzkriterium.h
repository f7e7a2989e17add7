#pragma once
// Criterion that limits a conduit's flow to normal flow.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// When the dynamic wave limits a conduit's flow to the normal flow of its upstream end.
enum class EAbflussGrenzkriterium : int32_t {
    Gefaelle = 0,          ///< when the water surface falls less steeply than the conduit
    Froude = 1,            ///< when the upstream Froude number is at least 1
    GefaelleUndFroude = 2, ///< when either criterion holds
};

} // namespace FluvioInterface

#pragma GCC visibility pop
