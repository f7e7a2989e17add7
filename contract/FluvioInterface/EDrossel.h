#pragma once
// Flow law of a throttle.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// How a throttle's flow depends on the head.
enum class EDrossel : int32_t {
    Funktional = 0,   ///< power law q = C·head^Exponent
    Tabellarisch = 1, ///< table of (head, flow)
};

} // namespace FluvioInterface

#pragma GCC visibility pop
