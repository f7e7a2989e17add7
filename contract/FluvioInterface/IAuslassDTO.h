#pragma once
// Live result record of an outfall.

#include <FluvioInterface/INodeDTO.h>

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of an outfall, in the host's unit system. Two node getters mean something else here:
/// UeberstauVolumen is the volume that left the network through the outfall [m³ or ft³], and
/// MaximalerDurchfluss the largest outfall inflow of at least 0.001 [m³/s or ft³/s].
class IAuslassDTO : public virtual INodeDTO {
public:
    /// Largest load of a pollutant leaving through the outfall (unconverted).
    virtual double FrachtMaxGet(int32_t pollutant) const = 0;
    /// Load sum of a pollutant leaving through the outfall, times 0.001.
    virtual double FrachtSummeGet(int32_t pollutant) const = 0;
    /// Calendar time of MaximalerDurchfluss; the start of the run while nothing has left.
    virtual CalendarTime ZeitpunktMaximalerDurchfluss() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
