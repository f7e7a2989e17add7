/*
 * Converts a fractional day count to and from Gregorian dates, clock times, host calendar values
 * and text, and does arithmetic in whole seconds on it. The whole part is always taken by
 * flooring, so the fraction is a time of day from 0 up to 1 even before 1899-12-30. Text passes
 * through the scanner into integer fields and then through the encoders, which decide what is
 * valid. The arithmetic splits a value into its floored day and its rounded seconds and puts them
 * together again, so clock fields may exceed their usual range on the way.
 */
#include "network/DateTime.h"

#include "network/Const.h"

#include <array>
#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation {

namespace {

constexpr int32_t SecondsPerHour = 3600;
constexpr int32_t SecondsPerMinute = 60;
constexpr int32_t MonthsPerYear = 12;
// Leap days are included: 400 * 365 + 97, then 100 * 365 + 24 and 4 * 365 + 1.
constexpr int32_t DaysPer400Years = 146097;
constexpr int32_t DaysPer100Years = 36524;
constexpr int32_t DaysPer4Years = 1461;
constexpr int32_t DaysPerYear = 365;
constexpr int32_t MaxYear = 9999;
// Days from 1899-12-30 to the Unix epoch 1970-01-01.
constexpr int64_t UnixEpochDayCount = 25569;
constexpr int64_t MicrosecondsPerDay = 86400LL * 1000000LL;
// Day counts beyond this are clamped before integer conversion (far outside every calendar use).
constexpr double DayCountLimit = 1.0e9;

// Row 0 is a common year, row 1 a leap year; the columns count months from 0.
constexpr std::array<std::array<int32_t, MonthsPerYear>, 2> MonthDays{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// Whole days of a day count as an integer; non-finite counts count as day 0, huge ones are clamped.
int64_t FloorDays(double count) {
    if (!std::isfinite(count))
        return 0;
    // A plain cast would cut towards zero: -0.25 is 18:00 on day -1, not a time on day 0.
    double f = std::floor(count);
    if (f > DayCountLimit)
        f = DayCountLimit;
    if (f < -DayCountLimit)
        f = -DayCountLimit;
    return static_cast<int64_t>(f);
}

// Converting a double outside the int32 range is undefined in C++, so NaN becomes 0 and larger
// magnitudes stop at the limits.
int32_t SaturateInt32(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

// Can reach 86400 when the time rounds up to midnight; callers add it to the floored day, which
// carries it over.
int32_t SecondsOfDay(DateTime t) {
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
    t.DecodeTime(h, m, s);
    return SecondsPerHour * h + SecondsPerMinute * m + s;
}

// Reads text in the manner of the C scanf family: %d, %c and literal characters.
class Scanner {
public:
    // Keeps only a reference, so the text must outlive the scanner.
    explicit Scanner(const std::wstring& text) : text_(text) {}

    // On failure out keeps its value and a sign without digits is not consumed; only leading white
    // space is skipped.
    bool ReadInt(int32_t& out) {
        while (pos_ < text_.size() && IsSpace(text_[pos_]))
            ++pos_;
        std::size_t p = pos_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == L'+' || text_[p] == L'-')) {
            negative = text_[p] == L'-';
            ++p;
        }
        if (p >= text_.size() || !IsDigit(text_[p]))
            return false;
        // Summed as a double so that a long run of digits saturates instead of overflowing an
        // integer.
        double v = 0.0;
        while (p < text_.size() && IsDigit(text_[p])) {
            v = v * 10.0 + static_cast<double>(text_[p] - L'0');
            ++p;
        }
        pos_ = p;
        out = SaturateInt32(negative ? -v : v);
        return true;
    }

    bool ReadChar() {
        if (pos_ >= text_.size())
            return false;
        ++pos_;
        return true;
    }

    bool Match(wchar_t c) {
        if (pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

private:
    static bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }
    static bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

    const std::wstring& text_;
    std::size_t pos_ = 0;
};

} // namespace

DateTime::DateTime(FluvioInterface::CalendarTime time) {
    const int64_t us = time.time_since_epoch().count();
    int64_t days = us / MicrosecondsPerDay;
    int64_t rest = us % MicrosecondsPerDay;
    // Division truncates towards zero, so an instant before 1970 leaves a negative rest: -1 us
    // becomes day -1 with 86399999999 us.
    if (rest < 0) {
        rest += MicrosecondsPerDay;
        --days;
    }
    value = static_cast<double>(days + UnixEpochDayCount) +
            static_cast<double>(rest) / static_cast<double>(MicrosecondsPerDay);
}

FluvioInterface::CalendarTime DateTime::ToCalendarTime() const {
    const int64_t days = FloorDays(value);
    const double fraction = std::isfinite(value) ? value - std::floor(value) : 0.0;
    const auto us = (days - UnixEpochDayCount) * MicrosecondsPerDay +
                    std::llround(fraction * static_cast<double>(MicrosecondsPerDay));
    return FluvioInterface::CalendarTime(std::chrono::microseconds(us));
}

DateTime DateTime::EncodeDate(int32_t year, int32_t month, int32_t day) {
    if (year < 1 || year > MaxYear || month < 1 || month > MonthsPerYear)
        return DateTime(-static_cast<double>(DateDelta));
    const auto& table = MonthDays[IsLeapYear(year) ? 1 : 0];
    if (day < 1 || day > table[month - 1])
        return DateTime(-static_cast<double>(DateDelta));
    for (int32_t i = 0; i < month - 1; ++i)
        day += table[i];
    // Counts the leap days of the completed years only. For 1970-01-01, i is 1969: 718685 + 492 -
    // 19 + 4 + 1 - 693594 = 25569.
    const int32_t i = year - 1;
    const int32_t count = i * 365 + i / 4 - i / 100 + i / 400 + day - DateDelta;
    return DateTime(static_cast<double>(count));
}

// Fields have no upper limit, which AddDays relies on: 30 hours give 1.25 days.
DateTime DateTime::EncodeTime(int32_t hour, int32_t minute, int32_t second) {
    if (hour < 0 || minute < 0 || second < 0)
        return DateTime(0.0);
    const double seconds = static_cast<double>(SecondsPerHour) * hour +
                           static_cast<double>(SecondsPerMinute) * minute + static_cast<double>(second);
    return DateTime(seconds / Const::SECperDAY);
}

void DateTime::DecodeDate(int32_t& year, int32_t& month, int32_t& day) const {
    int64_t t = FloorDays(value) + DateDelta;
    // The invalid date of EncodeDate lands here, as its day count plus DateDelta is 0.
    if (t <= 0) {
        year = 0;
        month = 1;
        day = 1;
        return;
    }
    // From here t counts from 0 at 0001-01-01, as the divisions need.
    --t;
    int64_t y = 1;
    y += 400 * (t / DaysPer400Years);
    t %= DaysPer400Years;
    int64_t i = t / DaysPer100Years;
    t %= DaysPer100Years;
    // The last day of a 400-year cycle would open a fifth century. For 2000-12-31, t is 146096, so
    // i is 4 with rest 0 and is set back to 3 with rest 36524.
    if (i == 4) {
        i = 3;
        t += DaysPer100Years;
    }
    y += 100 * i;
    i = t / DaysPer4Years;
    t %= DaysPer4Years;
    y += 4 * i;
    i = t / DaysPerYear;
    t %= DaysPerYear;
    // Likewise for the last day of a leap year, day 1460 of its four years, which belongs to the
    // fourth year.
    if (i == 4) {
        i = 3;
        t += DaysPerYear;
    }
    y += i;
    year = static_cast<int32_t>(y);
    const auto& table = MonthDays[IsLeapYear(year) ? 1 : 0];
    month = 1;
    while (month < MonthsPerYear && t >= table[month - 1]) {
        t -= table[month - 1];
        ++month;
    }
    day = static_cast<int32_t>(t) + 1;
}

void DateTime::DecodeTime(int32_t& hour, int32_t& minute, int32_t& second) const {
    const double fraction = std::isfinite(value) ? value - std::floor(value) : 0.0;
    // Rounding keeps a fraction stored slightly too low from losing a second. A result of 24:00:00
    // does not advance the date that DecodeDate gives for the same value.
    const auto s = static_cast<int32_t>(std::floor(fraction * Const::SECperDAY + 0.5));
    second = s % SecondsPerMinute;
    minute = (s / SecondsPerMinute) % SecondsPerMinute;
    hour = s / SecondsPerHour;
}

int32_t DateTime::MonthOfYear() const {
    int32_t y = 0;
    int32_t m = 0;
    int32_t d = 0;
    DecodeDate(y, m, d);
    return m;
}

int32_t DateTime::DayOfYear() const {
    int32_t y = 0;
    int32_t m = 0;
    int32_t d = 0;
    DecodeDate(y, m, d);
    // The floor drops the time of day left in the difference.
    return static_cast<int32_t>(FloorDays(value - EncodeDate(y, 1, 1).value)) + 1;
}

int32_t DateTime::DayOfWeek() const {
    const int64_t t = FloorDays(value) + DateDelta;
    // The second modulo keeps days before 0001-01-01 in range. Day count 0 gives 693594 % 7 = 6,
    // hence 7, a Saturday.
    return static_cast<int32_t>(((t % 7) + 7) % 7) + 1;
}

int32_t DateTime::HourOfDay() const {
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
    DecodeTime(h, m, s);
    return h;
}

int32_t DateTime::DaysPerMonth(int32_t year, int32_t month) {
    if (month < 1 || month > MonthsPerYear)
        return 0;
    return MonthDays[IsLeapYear(year) ? 1 : 0][month - 1];
}

bool DateTime::IsLeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double days = static_cast<double>(FloorDays(value));
    return DateTime(days + (SecondsOfDay(*this) + seconds) / Const::SECperDAY);
}

DateTime DateTime::AddDays(DateTime offset) const {
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
    int32_t oh = 0;
    int32_t om = 0;
    int32_t os = 0;
    DecodeTime(h, m, s);
    offset.DecodeTime(oh, om, os);
    // A negative offset works too: -0.25 splits into day -1 and 18:00.
    const double days = static_cast<double>(FloorDays(value)) + static_cast<double>(FloorDays(offset.value));
    return DateTime(days + EncodeTime(h + oh, m + om, s + os).value);
}

int32_t DateTime::TimeDiff(DateTime a, DateTime b) {
    const double days = static_cast<double>(FloorDays(a.value)) - static_cast<double>(FloorDays(b.value));
    const double whole = std::floor(days * Const::SECperDAY + 0.5);
    // The seconds may differ against the days: from 23:59:50 to 00:00:10 of the next day is 86400
    // + (10 - 86390) = 20. Spans beyond about 24855 days saturate.
    return SaturateInt32(whole + static_cast<double>(SecondsOfDay(a) - SecondsOfDay(b)));
}

DateTime DateTime::StrToTime(const std::wstring& text) {
    int32_t fields[3] = {0, 0, 0};
    Scanner in(text);
    // Reading stops at the first mismatch and leaves the remaining fields 0, so "7:30" gives
    // 0.3125.
    if (in.ReadInt(fields[0]) && in.Match(L':') && in.ReadInt(fields[1]) && in.Match(L':'))
        in.ReadInt(fields[2]);
    return EncodeTime(fields[0], fields[1], fields[2]);
}

DateTime DateTime::StrToDate(const std::wstring& text, DateFormats format) {
    if (text.find_first_of(L"-/.") == std::wstring::npos)
        return DateTime(0.0);
    int32_t fields[3] = {0, 0, 0};
    const auto f = static_cast<int32_t>(format);
    if (f < 0 || f > 2)
        return EncodeDate(0, 0, 0);
    Scanner in(text);
    // ReadChar takes the separator first, so the "-" in "2024-01-02" is not read as a sign. A
    // field left at 0 makes EncodeDate return the invalid date.
    if (in.ReadInt(fields[0]) && in.ReadChar() && in.ReadInt(fields[1]) && in.ReadChar())
        in.ReadInt(fields[2]);
    switch (format) {
    case DateFormats::YearMonthDay:
        return EncodeDate(fields[0], fields[1], fields[2]);
    case DateFormats::DayMonthYear:
        return EncodeDate(fields[2], fields[1], fields[0]);
    case DateFormats::MonthDayYear:
        return EncodeDate(fields[2], fields[0], fields[1]);
    }
    return EncodeDate(0, 0, 0);
}

} // namespace Orvo::Fluvio::Simulation
