/*
 * Interpolates simulation states onto a fixed list of report times. The constructor computes the
 * times; then the host calls Step or Skip for each routing step in rising time, with Needs telling
 * it which states to fetch. rows_ is both the number of rows made and the index of the next report
 * time, so rows come out once and in order.
 */
#include "ReportSampler.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Host {

namespace {

// A report time this close to the end of the period is the end itself [s].
constexpr double kEndTolerance = 1e-6;

} // namespace

std::vector<double> ReportSampler::ReportTimes(double period, double interval) {
    std::vector<double> times;
    // The tolerance rescues quotients just below a whole number: 0.3 / 0.1 gives 2.999... and must
    // count as 3. Period 100 with interval 30 gives 0, 30, 60, 90 and then the end, 100. The
    // interval must be greater than zero.
    const auto count = static_cast<std::size_t>(std::floor(period / interval + kEndTolerance));
    times.reserve(count + 2);
    for (std::size_t k = 0; k <= count; ++k)
        times.push_back(static_cast<double>(k) * interval);
    if (period - times.back() > kEndTolerance)
        times.push_back(period);
    return times;
}

std::size_t ReportSampler::ValueCount(double period, double interval, std::size_t channels) {
    const double rows = std::floor(period / interval) + 2.0;
    // Computed as double and capped before the cast, so a huge request yields MaxValues + 1
    // instead of overflowing.
    const double values = rows * static_cast<double>(std::max<std::size_t>(channels, 1));
    return values > static_cast<double>(MaxValues) ? MaxValues + 1 : static_cast<std::size_t>(values);
}

ReportSampler::ReportSampler(double period, double interval, std::size_t channels)
    : times_(ReportTimes(period, interval)), channels_(channels) {
    values_.resize(times_.size() * channels_);
    previous_.resize(channels_);
}

ReportSampler::ReportSampler(double period, double interval, std::size_t channels, RowSink sink)
    : times_(ReportTimes(period, interval)), sink_(std::move(sink)), channels_(channels) {
    values_.resize(channels_);
    previous_.resize(channels_);
}

void ReportSampler::Start(std::span<const double> state) {
    std::copy(state.begin(), state.end(), previous_.begin());
    previousTime_ = 0.0;
    started_ = true;
    previousKnown_ = true;
    if (rows_ == 0 && !times_.empty() && times_.front() <= 0.0)
        AddRow(state, state, 1.0);
}

bool ReportSampler::Needs(double t, double lookahead) const {
    return !started_ || (rows_ < times_.size() && times_[rows_] <= t + lookahead + kEndTolerance);
}

void ReportSampler::Step(double t, std::span<const double> state) {
    if (!started_)
        Start(state);
    while (rows_ < times_.size() && times_[rows_] <= t + kEndTolerance) {
        const double span = t - previousTime_;
        // With states at 50 s and 70 s, a row at 60 s gets w = 0.5. The clamp holds a row just
        // past t, admitted by the tolerance, at the newer state.
        const double w = span > 0.0 ? std::clamp((times_[rows_] - previousTime_) / span, 0.0, 1.0) : 1.0;
        if (previousKnown_)
            AddRow(previous_, state, w);
        else
            AddRow(state, state, 1.0);
    }
    std::copy(state.begin(), state.end(), previous_.begin());
    previousTime_ = t;
    previousKnown_ = true;
}

void ReportSampler::Skip(double t) {
    previousTime_ = t;
    previousKnown_ = false;
}

void ReportSampler::AddRow(std::span<const double> a, std::span<const double> b, double w) {
    double* row = values_.data() + (sink_ ? 0 : rows_ * channels_);
    for (std::size_t c = 0; c < channels_; ++c)
        row[c] = (1.0 - w) * a[c] + w * b[c];
    if (sink_)
        sink_(times_[rows_], {row, channels_});
    ++rows_;
}

} // namespace Orvo::Fluvio::Host
