#pragma once
// What a longitudinal profile draws of a pipe's cross section: its height, whether it is closed at the top,
// and for a channel on a surveyed transect the height of the banks of its main channel.

#include "NetworkFile.h"

#include <optional>

namespace Orvo::Fluvio::Host {

/// Heights above the pipe invert, in the file's units.
class SectionOutline {
public:
    /// The outline of a pipe of the file; a special profile is looked up by name among the file's profiles.
    static SectionOutline Of(const NetworkFile& file, const FluvioInterface::Rohr& pipe);

    double height = 0.0;        ///< crown of a closed section, top of an open one
    bool open = false;          ///< open at the top: a channel
    std::optional<double> bank; ///< lower bank of a transect's main channel, when below its top
};

} // namespace Orvo::Fluvio::Host
