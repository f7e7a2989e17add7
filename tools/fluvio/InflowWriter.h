#pragma once
// Writes the inflows of a network file on the nodes of its engine in every routing step.

#include "LoadedNetwork.h"

#include <FluvioInterface/INodeDTO.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Evaluates each hydrograph once per step, however many nodes share its rows, works out the calendar of
/// the time patterns once per step, and writes a node's inflow only when it differs from what the node
/// holds already (the engine keeps a written inflow until it is written again).
class InflowWriter {
public:
    /// Finds the node of every inflow entry by name; entries for nodes the network lacks are left out.
    explicit InflowWriter(const LoadedNetwork& network);

    /// Writes the inflows at t [s] after the start (calendar time when). During the dry-weather pre-run only
    /// the dry-weather inflow flows, at its value for the start of the period. Returns whether the network
    /// has inflows at all.
    bool Write(bool preRun, double t, FluvioInterface::CalendarTime when);

private:
    static constexpr std::size_t kKinds = 3; // external, dry-weather, surface
    static constexpr int32_t kNone = -1;

    struct Target {
        FluvioInterface::INodeDTO* node;
        const NodeInflow* inflow;
        std::array<int32_t, kKinds> series; ///< index into series_ per kind, kNone when absent
        std::array<double, kKinds> written; ///< the values last written
    };
    struct Series {
        const Hydrograph* hydrograph; ///< the first hydrograph on these rows; its cursor serves all
        Hydrograph::Position position;
        bool moved;    ///< whether the position differs from the step before
        bool constant; ///< a single row
    };

    /// One inflow concentration of one pollutant at one node.
    struct Concentration {
        FluvioInterface::INodeDTO* node;
        const Hydrograph* hydrograph; ///< its own, whose factor may differ from others on the same rows
        int32_t pollutant;
        std::size_t kind;
        int32_t series;
        double written;
    };

    void Put(Target& target, std::size_t kind, double value);
    void WriteConcentrations();

    std::vector<Target> targets_;
    std::vector<Concentration> concentrations_;
    std::vector<Series> series_;
    InflowPattern::Calendar calendar_;
    bool anyWritten_ = false;
    bool lastPreRun_ = false;
};

} // namespace Orvo::Fluvio::Host
