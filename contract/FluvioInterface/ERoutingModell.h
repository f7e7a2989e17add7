#pragma once
// Routing model of a run or of the dry-weather pre-run.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Flow routing model chosen by the host.
enum class ERoutingModell : int32_t {
    Stationaer = 0,        ///< steady flow: inflows are translated through the network unattenuated
    KinematischeWelle = 1, ///< kinematic wave
    DynamischeWelle = 2,   ///< dynamic wave: full unsteady flow equations with surcharge and ponding
};

} // namespace FluvioInterface

#pragma GCC visibility pop
