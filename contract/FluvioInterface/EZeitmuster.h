#pragma once
// Kind of a time pattern.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// What the multipliers of a time pattern are indexed by.
enum class EZeitmuster : int32_t {
    Monatlich = 0,            ///< by month
    Taeglich = 1,             ///< by day of the week
    Stuendlich = 2,           ///< by hour of the day
    WochenendeStuendlich = 3, ///< by hour of the day on weekend days
};

} // namespace FluvioInterface

#pragma GCC visibility pop
