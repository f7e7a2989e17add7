// Report rows at fixed times from routing steps of any length.

#include "ReportSampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvo::Fluvio::Host::ReportSampler;

TEST(ReportSampler, InterpolatesBetweenStepsAndEndsAtThePeriod) {
    // Period 250 s at 100 s: rows at 0, 100, 200 and the end, 250.
    ReportSampler sampler(250.0, 100.0, 2);
    sampler.Start(std::vector<double>{1.0, 10.0});
    // Steps of varying length: 70 s, 60 s (crosses 100), 130 s (crosses 200 and 250).
    sampler.Step(70.0, std::vector<double>{2.0, 10.0});
    sampler.Step(130.0, std::vector<double>{8.0, 20.0});
    sampler.Step(260.0, std::vector<double>{8.0, 33.0});
    const auto times = sampler.Times();
    ASSERT_EQ(times.size(), 4u);
    EXPECT_DOUBLE_EQ(times[3], 250.0);
    EXPECT_DOUBLE_EQ(sampler.Value(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(sampler.Value(1, 0), 2.0 + 6.0 * 30.0 / 60.0);
    EXPECT_DOUBLE_EQ(sampler.Value(2, 1), 20.0 + 13.0 * 70.0 / 130.0);
    EXPECT_DOUBLE_EQ(sampler.Value(3, 1), 20.0 + 13.0 * 120.0 / 130.0);
}

TEST(ReportSampler, StepEndingOnAReportTimeGivesItsStateExactly) {
    ReportSampler sampler(10.0, 5.0, 1);
    sampler.Start(std::vector<double>{0.1});
    sampler.Step(5.0, std::vector<double>{0.30000000000000004});
    sampler.Step(10.0, std::vector<double>{0.7});
    EXPECT_EQ(sampler.Value(1, 0), 0.30000000000000004);
    EXPECT_EQ(sampler.Value(2, 0), 0.7);
}

TEST(ReportSampler, CountsTheValuesBeforeAnyMemoryIsTaken) {
    EXPECT_EQ(ReportSampler::ValueCount(3600.0, 60.0, 10), 620u);
    EXPECT_GT(ReportSampler::ValueCount(1e9, 0.01, 100000), ReportSampler::MaxValues);
}

} // namespace
