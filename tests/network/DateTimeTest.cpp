/*
 * Pins down the arithmetic of DateTime, a double whose whole part counts days from 30 December
 * 1899 and whose fraction is the time of day. Dates and times are encoded separately, joined by
 * addition, and then decoded, shifted, compared or converted to a chrono time point. Bad input is
 * answered with special values: impossible dates give a count outside the calendar, negative time
 * fields give 0.0. Counts before the origin are negative, yet their time of day still runs forward
 * from midnight, which several tests check.
 */
#include "network/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {

using Orvo::Fluvio::Simulation::DateTime;
using Formats = DateTime::DateFormats;

// One day before 1 January of year 1, whose count is -693593, so it cannot be confused with the
// count of a valid date.
constexpr double InvalidDate = -693594.0;
constexpr double SecondsPerDay = 86400.0;

struct CalendarCase {
    int32_t year, month, day;
    double count;
};

// gtest finds this through the argument's namespace, so it has to stay in the same namespace as
// CalendarCase.
void PrintTo(const CalendarCase& c, std::ostream* os) {
    *os << c.year << "-" << c.month << "-" << c.day;
}

class DateTimeCalendar : public testing::TestWithParam<CalendarCase> {};

TEST_P(DateTimeCalendar, EncodesAndDecodes) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(DateTime::EncodeDate(c.year, c.month, c.day).value, c.count);
    int32_t y = 0, m = 0, d = 0;
    // The added 0.75 must not change the date. For negative counts this needs rounding down:
    // -693593 + 0.75 = -693592.25 belongs to day -693593, while cutting off the fraction would
    // give the following day.
    DateTime(c.count + 0.75).DecodeDate(y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
}

// The rows for 1900 fix that year as a common one: 1 January is 2, and 31 + 28 days later 1 March
// is 61. The first and last days of the accepted year range are included too.
INSTANTIATE_TEST_SUITE_P(KnownDays, DateTimeCalendar,
                         testing::Values(CalendarCase{1899, 12, 30, 0.0}, CalendarCase{1900, 1, 1, 2.0},
                                         CalendarCase{1900, 3, 1, 61.0}, CalendarCase{2000, 1, 1, 36526.0},
                                         CalendarCase{2000, 2, 29, 36585.0},
                                         CalendarCase{2000, 12, 31, 36891.0},
                                         CalendarCase{2024, 2, 29, 45351.0}, CalendarCase{1, 1, 1, -693593.0},
                                         CalendarCase{9999, 12, 31, 2958465.0}));

// Walks the calendar day by day beside a plain counter, so a gap, a repeated day or a wrong month
// length shows up at once. The range contains the common century years 1800, 1900, 2100, 2200 and
// 2300 as well as the leap years 2000 and 2400.
TEST(DateTime, EveryDayRoundTripsThroughFourCenturies) {
    double expected = DateTime::EncodeDate(1796, 1, 1).value;
    for (int32_t year = 1796; year <= 2404; ++year) {
        for (int32_t month = 1; month <= 12; ++month) {
            for (int32_t day = 1; day <= DateTime::DaysPerMonth(year, month); ++day) {
                ASSERT_DOUBLE_EQ(DateTime::EncodeDate(year, month, day).value, expected)
                    << year << "-" << month << "-" << day;
                int32_t y = 0, m = 0, d = 0;
                DateTime(expected).DecodeDate(y, m, d);
                // Packs the three fields into one number, such as 17960101, so that one comparison
                // covers the whole date.
                ASSERT_EQ(y * 10000 + m * 100 + d, year * 10000 + month * 100 + day);
                expected += 1.0;
            }
        }
    }
}

TEST(DateTime, InvalidDatesGiveTheInvalidCount) {
    EXPECT_EQ(DateTime::EncodeDate(2000, 2, 30).value, InvalidDate);
    EXPECT_EQ(DateTime::EncodeDate(1900, 2, 29).value, InvalidDate);
    EXPECT_EQ(DateTime::EncodeDate(2100, 2, 29).value, InvalidDate);
    EXPECT_EQ(DateTime::EncodeDate(2000, 13, 1).value, InvalidDate);
    EXPECT_EQ(DateTime::EncodeDate(0, 1, 1).value, InvalidDate);
    EXPECT_EQ(DateTime::EncodeDate(10000, 1, 1).value, InvalidDate);
    EXPECT_EQ(DateTime::EncodeDate(2000, 1, 0).value, InvalidDate);
    // Starting at -1 shows that DecodeDate writes all three results even for the invalid count.
    int32_t y = -1, m = -1, d = -1;
    DateTime(InvalidDate).DecodeDate(y, m, d);
    // Year 0 is itself refused by EncodeDate, so this result stands apart from real dates.
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysPerMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysPerMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysPerMonth(2001, 4), 30);
    // A month outside 1 to 12 has length 0, so a loop over its days does not run.
    EXPECT_EQ(DateTime::DaysPerMonth(2001, 0), 0);
    EXPECT_EQ(DateTime::DaysPerMonth(2001, 13), 0);
}

TEST(DateTime, CalendarFieldsOfADay) {
    EXPECT_EQ(DateTime(0.0).DayOfWeek(), 7);                            // Saturday
    EXPECT_EQ(DateTime::EncodeDate(2024, 1, 7).DayOfWeek(), 1);         // Sunday
    EXPECT_EQ((DateTime::EncodeDate(2024, 1, 8) + 0.9).DayOfWeek(), 2); // Monday evening
    EXPECT_EQ(DateTime::EncodeDate(2000, 12, 31).DayOfYear(), 366);
    // 31 + 28 + 1 = 60; the half day added must not push the result to 61.
    EXPECT_EQ((DateTime::EncodeDate(2001, 3, 1) + 0.5).DayOfYear(), 60);
    EXPECT_EQ(DateTime::EncodeDate(2001, 3, 1).MonthOfYear(), 3);
    // One second before 18:00, so an hour that was rounded instead of cut off would come out as
    // 18.
    EXPECT_EQ((DateTime::EncodeDate(2001, 3, 1) + DateTime::EncodeTime(17, 59, 59)).HourOfDay(), 17);
}

TEST(DateTime, TimeOfDayEncodesAndRoundsToSeconds) {
    EXPECT_DOUBLE_EQ(DateTime::EncodeTime(12, 0, 0).value, 0.5);
    EXPECT_NEAR(DateTime::EncodeTime(25, 0, 0).value, 1.0416667, 1e-7); // no upper bound
    EXPECT_EQ(DateTime::EncodeTime(-1, 0, 0).value, 0.0);
    // One negative field voids the whole time; the valid hour is not kept.
    EXPECT_EQ(DateTime::EncodeTime(1, 0, -5).value, 0.0);

    struct Case {
        double count;
        int32_t h, m, s;
    };
    // Seconds are rounded first and split afterwards. 0.99999 days are 86399.1 s and stay at
    // 23:59:59, while 0.999999 days are 86399.9 s and become 24:00:00 without a carry into the
    // date. The count -0.25 lies in the day before the origin, at 0.75 of that day, hence 18:00.
    for (const auto& c : {Case{0.99999, 23, 59, 59}, Case{0.999999, 24, 0, 0}, Case{36526.25, 6, 0, 0},
                          Case{-0.25, 18, 0, 0}, Case{10.0 + 3661.4 / SecondsPerDay, 1, 1, 1}}) {
        int32_t h = -1, m = -1, s = -1;
        DateTime(c.count).DecodeTime(h, m, s);
        EXPECT_EQ(h * 10000 + m * 100 + s, c.h * 10000 + c.m * 100 + c.s) << c.count;
    }
}

TEST(DateTime, AddSecondsDropsTheFractionOfTheTimeOfDayOnly) {
    const DateTime day = DateTime::EncodeDate(2000, 1, 1);
    const DateTime t = day + (36000.4 / SecondsPerDay); // 10:00:00.4
    // The 0.4 s of the start time is dropped before adding: 10:00:00 + 90 s = 10:01:30.
    EXPECT_DOUBLE_EQ(t.AddSeconds(90).value, (day + DateTime::EncodeTime(10, 1, 30)).value);
    // The fraction of the added seconds is kept: 36000 + 0.25, not 36000.4 + 0.25.
    EXPECT_DOUBLE_EQ(t.AddSeconds(0.25).value, day.value + 36000.25 / SecondsPerDay);
    // A negative step crosses midnight backwards: two hours before 1 January is 22:00 on 31
    // December.
    EXPECT_DOUBLE_EQ(day.AddSeconds(-7200).value, (DateTime::EncodeDate(1999, 12, 31) + 22.0 / 24.0).value);
    EXPECT_DOUBLE_EQ(day.AddSeconds(3600.0).value, day.value + 1.0 / 24.0);
}

// The times of day add up to 25:30, so the sum has to carry into the next day and, here, past the
// end of January.
TEST(DateTime, AddDaysAddsDaysAndTimeOfDay) {
    const DateTime t = DateTime::EncodeDate(2000, 1, 31) + DateTime::EncodeTime(23, 0, 0);
    const DateTime offset = DateTime(1.0) + DateTime::EncodeTime(2, 30, 0);
    const DateTime expected = DateTime::EncodeDate(2000, 2, 2) + DateTime::EncodeTime(1, 30, 0);
    EXPECT_NEAR(t.AddDays(offset).value, expected.value, 1e-9);
}

TEST(DateTime, TimeDiffInWholeSeconds) {
    const DateTime b = DateTime::EncodeDate(2010, 6, 1) + DateTime::EncodeTime(9, 59, 0);
    EXPECT_EQ(DateTime::TimeDiff(b + 1.0, b), 86400);
    EXPECT_EQ(DateTime::TimeDiff(b, b + 1.0), -86400);
    const DateTime a = DateTime::EncodeDate(2010, 6, 1) + DateTime::EncodeTime(10, 0, 30);
    EXPECT_EQ(DateTime::TimeDiff(a, b), 90);
    const DateTime nextMorning = DateTime::EncodeDate(2010, 6, 2) + DateTime::EncodeTime(0, 0, 10);
    // The later moment has the smaller time of day, so the day difference must make up for it: 14
    // h to 23:59:00, 60 s to midnight and 10 s after it.
    EXPECT_EQ(DateTime::TimeDiff(nextMorning, b), 14 * 3600 + 60 + 10);
}

TEST(DateTime, StrToTimeReadsColonSeparatedFields) {
    EXPECT_DOUBLE_EQ(DateTime::StrToTime(L"06:30:15").value, DateTime::EncodeTime(6, 30, 15).value);
    EXPECT_DOUBLE_EQ(DateTime::StrToTime(L"6:30").value, DateTime::EncodeTime(6, 30, 0).value);
    EXPECT_DOUBLE_EQ(DateTime::StrToTime(L"7").value, DateTime::EncodeTime(7, 0, 0).value);
    EXPECT_DOUBLE_EQ(DateTime::StrToTime(L" 12:00:00").value, 0.5);
    EXPECT_EQ(DateTime::StrToTime(L"abc").value, 0.0);
    // Reading stops at a character that is no colon, and the hour read so far counts.
    EXPECT_DOUBLE_EQ(DateTime::StrToTime(L"8-30").value, DateTime::EncodeTime(8, 0, 0).value);
}

TEST(DateTime, StrToDateReadsThreeFieldsInTheGivenOrder) {
    const double christmas = DateTime::EncodeDate(2010, 12, 24).value;
    EXPECT_EQ(DateTime::StrToDate(L"24.12.2010", Formats::DayMonthYear).value, christmas);
    EXPECT_EQ(DateTime::StrToDate(L"2010-12-24", Formats::YearMonthDay).value, christmas);
    EXPECT_EQ(DateTime::StrToDate(L"12/24/2010", Formats::MonthDayYear).value, christmas);
    // Text without separators gives 0.0, whereas separated text that forms no valid date gives the
    // invalid count. A caller has to tell the two results apart.
    EXPECT_EQ(DateTime::StrToDate(L"20101224", Formats::DayMonthYear).value, 0.0);
    EXPECT_EQ(DateTime::StrToDate(L"31.02.2010", Formats::DayMonthYear).value, InvalidDate);
    EXPECT_EQ(DateTime::StrToDate(L"24.12", Formats::DayMonthYear).value, InvalidDate);
    EXPECT_EQ(DateTime::StrToDate(L"24.12.2010", static_cast<Formats>(3)).value, InvalidDate);
}

TEST(DateTime, ConvertsToAndFromTheHostCalendar) {
    using namespace std::chrono;
    const auto origin = sys_days{year{1899} / December / 30};
    EXPECT_EQ(DateTime(0.0).ToCalendarTime(), origin);
    EXPECT_EQ(DateTime(36526.5).ToCalendarTime(), sys_days{year{2000} / January / 1} + hours{12});
    // -1.25 days are 30 hours before the origin, which is 18:00 on 28 December, not on 29
    // December.
    EXPECT_EQ(DateTime(-1.25).ToCalendarTime(), sys_days{year{1899} / December / 28} + hours{18});

    const FluvioInterface::CalendarTime t =
        sys_days{year{2023} / March / 5} + hours{7} + minutes{13} + seconds{21} + microseconds{250};
    const DateTime d(t);
    EXPECT_NEAR(d.value,
                DateTime::EncodeDate(2023, 3, 5).value + (7 * 3600 + 13 * 60 + 21.00025) / SecondsPerDay,
                1e-10);
    // A double near 45000 days moves in steps of about 0.6 microseconds, so exact equality is a
    // strict check of how the conversion rounds.
    EXPECT_EQ(d.ToCalendarTime(), t);
    const FluvioInterface::CalendarTime early = origin - hours{30};
    EXPECT_DOUBLE_EQ(DateTime(early).value, -1.25);
}

} // namespace
