#pragma once
// Kind of weir.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Kind of weir and the shape of its opening.
enum class EWehr : int32_t {
    Querwehr = 0,    ///< transverse weir, rectangular opening
    Streichwehr = 1, ///< side-flow weir, rectangular opening
    Dreieckwehr = 2, ///< V-notch weir
    Trapezwehr = 3,  ///< trapezoidal weir
};

} // namespace FluvioInterface

#pragma GCC visibility pop
