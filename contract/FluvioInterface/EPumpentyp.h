#pragma once
// How a pump's curve is read.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// What a pump's flow depends on.
enum class EPumpentyp : int32_t {
    VolumenStufen = 1,              ///< steps by the stored volume of the upstream node
    WasserstandStufen = 2,          ///< steps by the level at the control node
    WasserstandKontinuierlich = 3,  ///< interpolated by the level at the control node
    FoerderhoeheKontinuierlich = 4, ///< interpolated by the head: downstream level − control node level
    Ideal = 5,                      ///< passes its upstream node's inflow; needs no curve
    Stellwert = 6,                  ///< the flow equals the control setting
};

} // namespace FluvioInterface

#pragma GCC visibility pop
