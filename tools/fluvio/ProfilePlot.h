#pragma once
// SVG longitudinal profile along a chain of pipes.

#include "NetworkFile.h"
#include "RunResult.h"

#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Draws inverts, crowns, manholes, ground level and the largest water level of a run along a path.
class ProfilePlot {
public:
    /// The SVG document for the path (indices into file.Rohre); result gives the water levels and the
    /// full heights of the pipes and may be a run without element summaries.
    static std::string Render(const NetworkFile& file, const std::vector<std::size_t>& path,
                              const RunResult& result);
};

} // namespace Orvo::Fluvio::Host
