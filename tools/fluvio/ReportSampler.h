#pragma once
// Turns the states of routing steps into rows at fixed report times.

#include <cstddef>
#include <span>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Rows of `channels` values at the report times 0, Δ, 2Δ, … and the end of the period; a row between two
/// routing steps is interpolated linearly between the states at their ends. Memory is reserved up front.
class ReportSampler {
public:
    /// Most values (rows × channels) one run may keep.
    static constexpr std::size_t MaxValues = 25u * 1000u * 1000u;

    /// Report times for a period [s] at interval [s].
    static std::vector<double> ReportTimes(double period, double interval);
    /// Number of values a run of this period, interval and channel count keeps.
    static std::size_t ValueCount(double period, double interval, std::size_t channels);

    ReportSampler(double period, double interval, std::size_t channels);

    /// The state at time 0: the first row.
    void Start(std::span<const double> state);
    /// The state at the end of a routing step at time t [s]; adds every report row up to t.
    void Step(double t, std::span<const double> state);

    std::size_t Channels() const { return channels_; }
    /// Times of the rows written so far [s].
    std::span<const double> Times() const { return {times_.data(), rows_}; }
    /// Value of channel c in row r.
    double Value(std::size_t r, std::size_t c) const { return values_[r * channels_ + c]; }

private:
    void AddRow(std::span<const double> a, std::span<const double> b, double w);

    std::vector<double> times_;
    std::vector<double> values_;
    std::vector<double> previous_;
    std::size_t channels_;
    std::size_t rows_ = 0;
    double previousTime_ = 0.0;
    bool started_ = false;
};

} // namespace Orvo::Fluvio::Host
