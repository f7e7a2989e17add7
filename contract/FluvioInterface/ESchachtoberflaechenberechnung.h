#pragma once
// Source of the manhole surface areas.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Where a manhole's surface area comes from.
enum class ESchachtoberflaechenberechnung : int32_t {
    Automatisch = 0, ///< derived from the attached conduits (with the Preissmann slot), else none
    Global = 1,      ///< the global manhole surface area of the parameter set
    Individuell = 2, ///< the manhole's own surface area
};

} // namespace FluvioInterface

#pragma GCC visibility pop
