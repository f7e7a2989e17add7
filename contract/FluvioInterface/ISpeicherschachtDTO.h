#pragma once
// Live result record of a storage manhole.

#include <FluvioInterface/INodeDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a storage manhole, in the host's unit system.
class ISpeicherschachtDTO : public virtual INodeDTO {
public:
    /// Stored volume at the given depth [m or ft], from the storage's area law [m³ or ft³].
    virtual double GetVolume(double depth) const = 0;
    /// Largest stored volume so far [m³ or ft³].
    virtual double MaximalesVolumen() const = 0;
    /// Time of the largest stored volume.
    virtual CalendarTime ZeitpunktMaximalesVolumen() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
