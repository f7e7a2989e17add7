#pragma once
// Live result record of a manhole.

#include <FluvioInterface/INodeDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a manhole, in the host's unit system.
class ISchachtDTO : public virtual INodeDTO {
public:
    /// Largest overflow rate so far [m³/s or ft³/s].
    virtual double MaxOverflowRate() const = 0;
    /// Volume flooded so far [m³ or ft³].
    virtual double TotalFloodVolume() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
