#pragma once
// SVG hydrographs of chosen elements: water levels of nodes and flows of links over time.

#include "NetworkFile.h"
#include "RunResult.h"

#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Draws the report rows of a run: one panel with the water levels of the chosen nodes, one with the flows
/// of the chosen links (a panel without elements is left out).
class HydrographPlot {
public:
    /// nodes and links are indices into result.Nodes and result.Links.
    static std::string Render(const NetworkFile& file, const RunResult& result,
                              const std::vector<std::size_t>& nodes, const std::vector<std::size_t>& links);
};

} // namespace Orvo::Fluvio::Host
