#pragma once
// Meaning of a treatment expression.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// What the expression of a treatment gives.
enum class EAbwasserbehandlung : int32_t {
    Konzentration = 0, ///< the concentration leaving the treatment (every value other than Entfernung)
    Entfernung = 1,    ///< the fraction of the pollutant that is removed
};

} // namespace FluvioInterface

#pragma GCC visibility pop
