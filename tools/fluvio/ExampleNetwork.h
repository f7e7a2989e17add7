#pragma once
// The built-in example: a small urban sewer catchment under a design storm.

#include <nlohmann/json.hpp>

namespace Orvo::Fluvio::Host {

/// Builds the example network file: 30 manholes on a trunk sewer with two branches, pipes of circular, egg,
/// mouth and rectangular profile, one outfall, dry-weather inflow at every manhole and the surface runoff of
/// a one-hour block design storm (Euler type II) from each manhole's paved area.
class ExampleNetwork {
public:
    /// The network file as JSON, readable by NetworkFileReader.
    static nlohmann::ordered_json Build();
};

} // namespace Orvo::Fluvio::Host
