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
/// holds already (the engine keeps a written inflow until it is written again). A step walks one packed
/// array per inflow kind in the order of the inflow entries, so it touches nothing of the network file.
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

    /// One inflow kind of one node that has a hydrograph.
    struct Slot {
        FluvioInterface::INodeDTO* node;
        int32_t series;               ///< index into series_
        double factor;                ///< the hydrograph's own factor on the shared rows
        const InflowPattern* pattern; ///< the time patterns of a dry-weather inflow; null without any
        double written;               ///< the value last written
    };
    /// An inflow kind of a node without a hydrograph: written as 0 once per phase.
    struct Absent {
        FluvioInterface::INodeDTO* node;
        std::size_t kind;
    };
    struct Series {
        const Hydrograph* hydrograph; ///< the first hydrograph on these rows; its cursor serves all
        Hydrograph::Position position;
        double first;  ///< the unscaled value of the row at the position
        double second; ///< the unscaled value of the next row, when the position lies between two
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

    void LocateSeries(double at);
    static void Locate(Series& s, double at);
    /// The value of a slot at the positions of this step: the rows are scaled before they are interpolated,
    /// as every hydrograph on them does. During the pre-run only the dry-weather inflow flows.
    double ValueOf(const Slot& slot, bool dryWeather, bool preRun) const {
        if (preRun && !dryWeather)
            return 0.0;
        const Series& s = series_[static_cast<std::size_t>(slot.series)];
        const double f = slot.factor;
        const double value = s.position.between ? (1.0 - s.position.weight) * (s.first * f) +
                                                      s.position.weight * (s.second * f)
                                                : s.first * f;
        return slot.pattern ? value * slot.pattern->At(calendar_) : value;
    }
    void WriteAll(bool preRun);
    void WriteChanged(bool preRun, bool newHour);
    bool KindMoved(std::size_t kind, bool newHour) const;
    void WriteConcentrations();

    std::array<std::vector<Slot>, kKinds> slots_;
    std::vector<int32_t> moving_;                         ///< the series of more than one row
    std::array<std::vector<int32_t>, kKinds> kindSeries_; ///< the moving series the slots of each kind use
    std::array<bool, kKinds> kindPatterns_{};             ///< whether a slot of the kind has patterns
    std::vector<Absent> absent_;
    std::vector<Concentration> concentrations_;
    std::vector<Series> series_;
    InflowPattern::Calendar calendar_;
    bool hasEntries_ = false;
    bool anyWritten_ = false;
    bool lastPreRun_ = false;
};

} // namespace Orvo::Fluvio::Host
