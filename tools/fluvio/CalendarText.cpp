/*
 * Converts calendar times to and from ISO 8601 text and measures the seconds between two of them.
 * Parse moves one position through the text from left to right. Two small helpers advance it, and
 * any part that does not fit ends the parse with an empty result. Ranges are checked after the
 * whole text has been consumed. Format writes text that Parse can read back for years within the
 * accepted range.
 */
#include "CalendarText.h"

#include <chrono>
#include <cstdio>

namespace Orvo::Fluvio::Host {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;
constexpr int kMicrosecondDigits = 6;

// Reads exactly `digits` decimal digits at pos; advances pos.
std::optional<int> Digits(const std::string& text, std::size_t& pos, int digits) {
    // On failure pos may already have moved past some digits, so a caller must give up and not try
    // another reading from there.
    int value = 0;
    for (int k = 0; k < digits; ++k, ++pos) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            return std::nullopt;
        value = value * 10 + (text[pos] - '0');
    }
    return value;
}

// Moves pos only on a match, which lets Parse try one separator after another at the same place.
bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

std::optional<FluvioInterface::CalendarTime> CalendarText::Parse(const std::string& text) {
    std::size_t pos = 0;
    const auto year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-'))
        return std::nullopt;
    const auto month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-'))
        return std::nullopt;
    const auto day = Digits(text, pos, 2);
    if (!day)
        return std::nullopt;
    // A date without a time of day means midnight.
    int hour = 0, minute = 0, second = 0;
    long micro = 0;
    if (Expect(text, pos, 'T') || Expect(text, pos, ' ')) {
        const auto h = Digits(text, pos, 2);
        if (!h || !Expect(text, pos, ':'))
            return std::nullopt;
        const auto m = Digits(text, pos, 2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        // Seconds may be missing, as in "12:30", but a fraction is accepted only after seconds.
        if (Expect(text, pos, ':')) {
            const auto s = Digits(text, pos, 2);
            if (!s)
                return std::nullopt;
            second = *s;
            if (Expect(text, pos, '.')) {
                int count = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Digits after the sixth are consumed but dropped, so the fraction is cut off
                    // and not rounded.
                    if (count < kMicrosecondDigits) {
                        micro = micro * 10 + (text[pos] - '0');
                        ++count;
                    }
                    ++pos;
                }
                if (count == 0)
                    return std::nullopt;
                // Pads a short fraction to microseconds: ".5" gives 5 and five more steps make it
                // 500000.
                for (; count < kMicrosecondDigits; ++count)
                    micro *= 10;
            }
        }
        // The result is ignored because the "Z" is optional.
        Expect(text, pos, 'Z');
    }
    // Whatever is left over makes the text invalid, for example an offset such as "+02:00".
    if (pos != text.size())
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // date.ok() checks the day against the month and leap years, so 2023-02-29 is refused. A
    // second of 60 is refused too.
    if (*year < kFirstYear || *year > kLastYear || !date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second} + std::chrono::microseconds{micro};
}

std::string CalendarText::Format(FluvioInterface::CalendarTime time) {
    // Rounding down, not towards zero, keeps the time of day non-negative for times before 1970.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    std::string out = buffer;
    const auto micro = clock.subseconds().count();
    if (micro != 0) {
        std::snprintf(buffer, sizeof buffer, ".%06lld", static_cast<long long>(micro));
        out += buffer;
        // Strips trailing zeros, ".250000" becoming ".25". The fraction is not zero here, so the
        // loop stops at a digit.
        while (out.back() == '0')
            out.pop_back();
    }
    return out;
}

double CalendarText::SecondsBetween(FluvioInterface::CalendarTime origin,
                                    FluvioInterface::CalendarTime time) {
    return std::chrono::duration<double>(time - origin).count();
}

} // namespace Orvo::Fluvio::Host
