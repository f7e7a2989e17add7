#pragma once
// Paths of pipes through the network of a file, for longitudinal profiles.

#include "NetworkFile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// A chain of pipes (indices into NetworkFile::Rohre) in which each pipe starts where the previous ends.
class NetworkPath {
public:
    /// The named pipes in the given order; throws NetworkFileError when one is unknown or the chain breaks.
    static std::vector<std::size_t> FromNames(const NetworkFile& file,
                                              const std::vector<std::wstring>& pipes);
    /// Downstream from a node along the first pipe that leaves each node, until a node without one.
    static std::vector<std::size_t> Downstream(const NetworkFile& file, const std::wstring& startNode);
    /// The longest chain by length, preferring chains that end at an outfall; pipes in loops are left out.
    static std::vector<std::size_t> Longest(const NetworkFile& file);
};

} // namespace Orvo::Fluvio::Host
