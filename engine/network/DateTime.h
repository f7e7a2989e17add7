#pragma once
// A point in time as a count of days since 1899-12-30 00:00; the fraction is the time of day.

#include <FluvioInterface/Types.h>

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Simulation {

class DateTime {
public:
    /// Field order of a date text.
    enum class DateFormats : int32_t { YearMonthDay = 0, DayMonthYear = 1, MonthDayYear = 2 };

    /// Days from 0001-01-01 (day 1) to 1899-12-30.
    static constexpr int32_t DateDelta = 693594;

    /// 1899-12-30 00:00.
    constexpr DateTime() = default;
    /// @param dayCount days since 1899-12-30 00:00
    constexpr explicit DateTime(double dayCount) : value(dayCount) {}
    /// The host's calendar value (UTC, microseconds) as a day count.
    DateTime(FluvioInterface::CalendarTime time);

    /// The same instant as the host's calendar value (rounded to the microsecond).
    FluvioInterface::CalendarTime ToCalendarTime() const;
    operator FluvioInterface::CalendarTime() const { return ToCalendarTime(); }

    /// The date of a calendar day; the invalid date gives the day count -693594.
    static DateTime EncodeDate(int32_t year, int32_t month, int32_t day);
    /// A time of day as a day fraction; negative fields give 0.
    static DateTime EncodeTime(int32_t hour, int32_t minute, int32_t second);
    /// Year, month and day of the date part.
    void DecodeDate(int32_t& year, int32_t& month, int32_t& day) const;
    /// Hour, minute and second of the time part, rounded to the nearest second (may give 24:00:00).
    void DecodeTime(int32_t& hour, int32_t& minute, int32_t& second) const;

    /// Month of the date, 1 to 12.
    int32_t MonthOfYear() const;
    /// Day of the year, 1 to 366.
    int32_t DayOfYear() const;
    /// Day of the week, 1 (Sunday) to 7 (Saturday).
    int32_t DayOfWeek() const;
    /// Hour of the rounded time of day, 0 to 24.
    int32_t HourOfDay() const;

    /// Days of the month in the year; 0 for a month outside 1 to 12.
    static int32_t DaysPerMonth(int32_t year, int32_t month);
    /// Gregorian leap-year test.
    static bool IsLeapYear(int32_t year);

    /// This time plus seconds; the time of day is first rounded to whole seconds.
    DateTime AddSeconds(double seconds) const;
    /// This time plus the days and the whole-second time of day of the offset.
    DateTime AddDays(DateTime offset) const;
    /// a - b in whole seconds.
    static int32_t TimeDiff(DateTime a, DateTime b);

    /// A text "h:m:s" (fields not given are 0) as a day fraction.
    static DateTime StrToTime(const std::wstring& text);
    /// A date text of three integers separated by single characters, in the given field order; 0 if
    /// the text contains none of "-/.".
    static DateTime StrToDate(const std::wstring& text, DateFormats format);

    bool operator<(DateTime other) const { return value < other.value; }
    bool operator==(DateTime other) const { return value == other.value; }
    DateTime operator+(DateTime other) const { return DateTime(value + other.value); }
    DateTime operator-(DateTime other) const { return DateTime(value - other.value); }
    /// @param days day count to add
    DateTime operator+(double days) const { return DateTime(value + days); }

    double value = 0.0; ///< days since 1899-12-30 00:00
};

} // namespace Orvo::Fluvio::Simulation
