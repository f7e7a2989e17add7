#pragma once
// Area law of a storage manhole.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// How a storage manhole's surface area depends on its depth.
enum class ESpeicherschacht : int32_t {
    Funktional = 0,   ///< power law A(d) = a·d^b + c
    Tabellarisch = 1, ///< table of (depth, area); every value other than Funktional is tabular
};

} // namespace FluvioInterface

#pragma GCC visibility pop
