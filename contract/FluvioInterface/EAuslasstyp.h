#pragma once
// Boundary condition of an outfall.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Water level at an outfall, the downstream boundary of the routing.
enum class EAuslasstyp : int32_t {
    Frei = 0,      ///< free outfall: critical or normal depth of the last link, whichever is smaller
    Normal = 1,    ///< normal depth of the last link
    Fest = 2,      ///< a fixed water level
    Tagesgang = 3, ///< a level that follows a daily cycle table (hour, level)
    Zeitreihe = 4, ///< a level time series (offset from the start, level)
};

} // namespace FluvioInterface

#pragma GCC visibility pop
