#pragma once
// Diversion rule of a flow divider.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// How a divider splits its inflow between the diverted link and the other outlet.
enum class EAbzweig : int32_t {
    Ueberlauf = 0,    ///< overflow: the other outlet takes what it can, the diverted link the rest
    Grenzwert = 1,    ///< cutoff: inflow above the start flow is diverted
    Tabellarisch = 2, ///< diverted flow from a table of the inflow
    Wehr = 3,         ///< weir law between the start flow and the flow at the full weir height
};

} // namespace FluvioInterface

#pragma GCC visibility pop
