// Time patterns on the dry-weather inflow: which factor applies at which calendar time.

#include "InflowPattern.h"
#include "CalendarText.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using Orvo::Fluvio::Host::CalendarText;
using Orvo::Fluvio::Host::InflowPattern;
namespace FI = FluvioInterface;

// Factors 1, 2, 3, ...: the factor of a time tells which entry was taken.
FI::Zeitmuster Counting(FI::EZeitmuster type, std::size_t count) {
    FI::Zeitmuster pattern;
    pattern.Name = L"P";
    pattern.Typ = type;
    pattern.Faktor.resize(count);
    std::iota(pattern.Faktor.begin(), pattern.Faktor.end(), 1.0);
    return pattern;
}

struct PatternCase {
    FI::EZeitmuster type;
    const char* time;
    double factor; ///< entry number + 1
};

class InflowPatternAt : public testing::TestWithParam<PatternCase> {};

TEST_P(InflowPatternAt, TakesTheEntryOfMonthWeekdayOrHour) {
    const auto& c = GetParam();
    InflowPattern pattern;
    ASSERT_TRUE(pattern.Add(Counting(c.type, *InflowPattern::FactorCount(c.type))));
    EXPECT_DOUBLE_EQ(pattern.At(*CalendarText::Parse(c.time)), c.factor) << c.time;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InflowPatternAt,
    testing::Values(PatternCase{FI::EZeitmuster::Monatlich, "2024-01-01T00:00:00", 1.0},
                    PatternCase{FI::EZeitmuster::Monatlich, "2024-12-31T23:59:59", 12.0},
                    PatternCase{FI::EZeitmuster::Monatlich, "1969-12-31T12:00:00", 12.0},
                    // 3 June 2024 is a Monday, the first day of the daily pattern.
                    PatternCase{FI::EZeitmuster::Taeglich, "2024-06-03T08:00:00", 1.0},
                    PatternCase{FI::EZeitmuster::Taeglich, "2024-06-09T23:00:00", 7.0},
                    PatternCase{FI::EZeitmuster::Taeglich, "1969-12-31T12:00:00", 3.0},
                    PatternCase{FI::EZeitmuster::Stuendlich, "2024-06-03T00:59:59", 1.0},
                    PatternCase{FI::EZeitmuster::Stuendlich, "2024-06-03T07:30:00", 8.0},
                    PatternCase{FI::EZeitmuster::Stuendlich, "2024-06-01T23:00:00", 24.0},
                    PatternCase{FI::EZeitmuster::WochenendeStuendlich, "2024-06-01T07:30:00", 8.0},
                    // Only the weekend hourly pattern on a weekday: no factor.
                    PatternCase{FI::EZeitmuster::WochenendeStuendlich, "2024-06-03T07:30:00", 1.0}));

TEST(InflowPattern, MultipliesThePatternsAndUsesTheWeekendHoursOnWeekends) {
    InflowPattern pattern;
    EXPECT_TRUE(pattern.Empty());
    EXPECT_DOUBLE_EQ(pattern.At(*CalendarText::Parse("2024-06-01T07:30:00")), 1.0);
    auto monthly = Counting(FI::EZeitmuster::Monatlich, 12);
    auto hourly = Counting(FI::EZeitmuster::Stuendlich, 24);
    auto weekend = Counting(FI::EZeitmuster::WochenendeStuendlich, 24);
    for (auto& f : weekend.Faktor)
        f *= 100.0;
    ASSERT_TRUE(pattern.Add(monthly));
    ASSERT_TRUE(pattern.Add(hourly));
    ASSERT_TRUE(pattern.Add(weekend));
    EXPECT_DOUBLE_EQ(pattern.At(*CalendarText::Parse("2024-06-03T07:30:00")), 6.0 * 8.0);   // Monday
    EXPECT_DOUBLE_EQ(pattern.At(*CalendarText::Parse("2024-06-02T07:30:00")), 6.0 * 800.0); // Sunday
    // A second pattern of a type, a count that does not fit the type and a type without a count are refused.
    EXPECT_FALSE(pattern.Add(hourly));
    EXPECT_FALSE(InflowPattern().Add(Counting(FI::EZeitmuster::Taeglich, 24)));
    EXPECT_FALSE(InflowPattern().Add(Counting(static_cast<FI::EZeitmuster>(7), 24)));
}

} // namespace
