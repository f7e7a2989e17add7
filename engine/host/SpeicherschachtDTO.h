#pragma once
// Live result record of a storage manhole.

#include "host/NodeDTO.h"

#include <FluvioInterface/ISpeicherschachtDTO.h>

namespace Orvo::Fluvio::Simulation {

class Storage;

/// The node record of a storage with its area law's volume and its largest stored volume.
class SpeicherschachtDTO final : public NodeDTO, public FluvioInterface::ISpeicherschachtDTO {
public:
    /// Volume the storage holds at a depth, from its area law.
    double GetVolume(double depth) const override;
    /// Largest stored volume so far.
    double MaximalesVolumen() const override;
    FluvioInterface::CalendarTime ZeitpunktMaximalesVolumen() const override;

private:
    Storage& Speicher() const;
};

} // namespace Orvo::Fluvio::Simulation
