// Report rows at fixed times from routing steps of any length.

#include "ReportSampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace {

using Orvo::Fluvio::Host::ReportSampler;

// Feeds a sampler with states at uneven step times and checks the rows it gives at fixed report
// times. Start supplies the state at time 0, and Step then moves forward in time, interpolating
// linearly for the report times it passes. Rows are either kept and read through Times and Value,
// or handed to a callback as they arise. Needs and Skip let a caller avoid reading the state for
// steps that touch no report time.
TEST(ReportSampler, InterpolatesBetweenStepsAndEndsAtThePeriod) {
    // Period 250 s at 100 s: rows at 0, 100, 200 and the end, 250.
    ReportSampler sampler(250.0, 100.0, 2);
    sampler.Start(std::vector<double>{1.0, 10.0});
    // Steps of varying length: 70 s, 60 s (crosses 100), 130 s (crosses 200 and 250).
    sampler.Step(70.0, std::vector<double>{2.0, 10.0});
    sampler.Step(130.0, std::vector<double>{8.0, 20.0});
    // One step can yield several rows, and it may run past the end: 200 and 250 both come from the
    // step from 130 to 260.
    sampler.Step(260.0, std::vector<double>{8.0, 33.0});
    const auto times = sampler.Times();
    ASSERT_EQ(times.size(), 4u);
    EXPECT_DOUBLE_EQ(times[3], 250.0);
    EXPECT_DOUBLE_EQ(sampler.Value(0, 0), 1.0);
    // 100 lies 30 s into the step from 70 to 130, so the value is 2 + 6 * 0.5 = 5.
    EXPECT_DOUBLE_EQ(sampler.Value(1, 0), 2.0 + 6.0 * 30.0 / 60.0);
    EXPECT_DOUBLE_EQ(sampler.Value(2, 1), 20.0 + 13.0 * 70.0 / 130.0);
    EXPECT_DOUBLE_EQ(sampler.Value(3, 1), 20.0 + 13.0 * 120.0 / 130.0);
}

TEST(ReportSampler, StepEndingOnAReportTimeGivesItsStateExactly) {
    ReportSampler sampler(10.0, 5.0, 1);
    sampler.Start(std::vector<double>{0.1});
    sampler.Step(5.0, std::vector<double>{0.30000000000000004});
    sampler.Step(10.0, std::vector<double>{0.7});
    // Compared bit for bit: interpolation arithmetic that rounds in the last digit would fail
    // here.
    EXPECT_EQ(sampler.Value(1, 0), 0.30000000000000004);
    EXPECT_EQ(sampler.Value(2, 0), 0.7);
}

TEST(ReportSampler, CountsTheValuesBeforeAnyMemoryIsTaken) {
    EXPECT_EQ(ReportSampler::ValueCount(3600.0, 60.0, 10), 620u);
    EXPECT_GT(ReportSampler::ValueCount(1e9, 0.01, 100000), ReportSampler::MaxValues);
}

TEST(ReportSampler, RowsAreTheSameWhetherEveryStepIsSeenOrOnlyThoseBeforeAReportTime) {
    // Steps of 0.7 to 9.9 s (at most 10 s) over 1000 s, report rows every 60 s and at the end.
    constexpr double period = 1000.0, interval = 60.0, longestStep = 10.0;
    // The first channel is curved on purpose. With a straight line, interpolating from steps too
    // far apart would still give the right values.
    const auto state = [](double t) { return std::vector<double>{0.01 * t * t, 3.0 - t}; };
    std::vector<std::pair<double, std::vector<double>>> streamed;
    ReportSampler every(period, interval, 2);
    ReportSampler needed(period, interval, 2, [&](double time, std::span<const double> row) {
        // The span does not own its values, so the row is copied for the comparison after the run.
        streamed.emplace_back(time, std::vector<double>(row.begin(), row.end()));
    });
    every.Start(state(0.0));
    needed.Start(state(0.0));
    std::size_t read = 0, steps = 0;
    for (double t = 0.0, k = 0.0; t < period; k += 1.0, ++steps) {
        // The remainder stays below 9.2, so a step stays below 9.9 and keeps the bound longestStep
        // promised to Needs.
        t += 0.7 + std::fmod(k * 3.7, 9.2);
        every.Step(t, state(t));
        // Needs must also pick the last step before a report time, since interpolation uses the
        // states on both sides of it.
        if (needed.Needs(t, longestStep)) {
            needed.Step(t, state(t));
            ++read;
        } else {
            needed.Skip(t);
        }
    }
    ASSERT_EQ(streamed.size(), every.Times().size());
    EXPECT_LT(read, steps / 2) << "the state is read only around report times";
    EXPECT_FALSE(needed.Keeps());
    for (std::size_t r = 0; r < streamed.size(); ++r) {
        // Exact equality is intended: both samplers must interpolate from the same pair of steps.
        EXPECT_EQ(streamed[r].first, every.Times()[r]);
        for (std::size_t c = 0; c < 2; ++c)
            EXPECT_EQ(streamed[r].second[c], every.Value(r, c)) << "row " << r << " channel " << c;
    }
}

} // namespace
