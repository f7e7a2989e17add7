#pragma once
// Turns the states of routing steps into rows at fixed report times.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Rows of `channels` values at the report times 0, Δ, 2Δ, … and the end of the period; a row between two
/// routing steps is interpolated linearly between the states at their ends. The rows are either kept (memory
/// reserved up front) or handed to a sink as they are made. Only the steps around a report time need their
/// state: the others are skipped, and the host need not read the network's state after them.
class ReportSampler {
public:
    /// Takes each row as it is made: its time [s] and its values.
    using RowSink = std::function<void(double time, std::span<const double> row)>;

    /// Most values (rows × channels) one run may keep in memory.
    static constexpr std::size_t MaxValues = 25u * 1000u * 1000u;

    /// Report times for a period [s] at interval [s].
    static std::vector<double> ReportTimes(double period, double interval);
    /// Number of values a run of this period, interval and channel count keeps.
    static std::size_t ValueCount(double period, double interval, std::size_t channels);

    /// Keeps every row.
    ReportSampler(double period, double interval, std::size_t channels);
    /// Hands every row to sink and keeps none.
    ReportSampler(double period, double interval, std::size_t channels, RowSink sink);

    /// The state at time 0: the first row.
    void Start(std::span<const double> state);
    /// Whether the state at the end of a step ending at t [s] is needed: a report row lies at or before t,
    /// or within `lookahead` seconds after it, so the state is the start of the step that reaches the row.
    bool Needs(double t, double lookahead) const;
    /// The state at the end of a routing step at time t [s]; adds every report row up to t. A row whose
    /// earlier step was skipped is interpolated from this state alone.
    void Step(double t, std::span<const double> state);
    /// A routing step ended at t [s] and no row needs its state.
    void Skip(double t);

    std::size_t Channels() const { return channels_; }
    /// Whether the rows are kept (and Value may be asked).
    bool Keeps() const { return !sink_; }
    /// Times of the rows made so far [s].
    std::span<const double> Times() const { return {times_.data(), rows_}; }
    /// Value of channel c in row r of kept rows.
    double Value(std::size_t r, std::size_t c) const { return values_[r * channels_ + c]; }

private:
    void AddRow(std::span<const double> a, std::span<const double> b, double w);

    std::vector<double> times_;
    std::vector<double> values_; ///< every row when kept, else the row being made
    std::vector<double> previous_;
    RowSink sink_;
    std::size_t channels_;
    std::size_t rows_ = 0;
    double previousTime_ = 0.0;
    bool started_ = false;
    bool previousKnown_ = false;
};

} // namespace Orvo::Fluvio::Host
