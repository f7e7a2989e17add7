/*
 * Reads evenly spaced tables over the relative range 0 to 1, forwards, backwards and as a slope.
 * Spacing follows from the entry count alone, so tables of different length work alike.
 */
#include "xsect/XsectLookupBase.h"

namespace Orvo::Fluvio::Simulation {

double XsectLookupBase::GetdSdA(double a, std::span<const double> table) const {
    const int n = static_cast<int>(table.size());
    if (n < 2)
        return 0.0; // a table of one entry has no slope
    const double alpha = a / aFull;
    const double delta = 1.0 / (n - 1);
    double position = alpha / delta;
    if (!(position > 0.0))
        position = 0.0;
    // Capped at n - 2 so that table[i + 1] exists at or above the full area. With 51 entries,
    // alpha 0.33 gives position 16.5 and interval 16.
    const int i = position >= n - 2 ? n - 2 : static_cast<int>(position);
    return (table[i + 1] - table[i]) / delta * sFull / aFull;
}

double XsectLookupBase::Lookup(double x, std::span<const double> table) {
    const std::size_t n = table.size();
    if (n == 0)
        return 0.0; // an unusable special profile has no tables
    const double delta = 1.0 / static_cast<double>(n - 1);
    if (!(x > 0.0))
        x = 0.0; // a negative argument reads the first entry
    const double position = x / delta;
    // Also catches a table of one entry, where delta is infinite and position 0.
    if (position >= static_cast<double>(n - 1))
        return table[n - 1];
    return Interpolate(x, static_cast<std::size_t>(position), delta, table);
}

double XsectLookupBase::InvLookup(double v, std::span<const double> table) {
    const std::size_t n = table.size();
    if (n == 0)
        return 0.0;
    std::size_t lo = 0;
    std::size_t hi = n;
    // Bisection keeps every entry tested at lo below v and at hi not below it, which requires a
    // rising table.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (table[mid] < v)
            lo = mid;
        else
            hi = mid;
    }
    const std::size_t i = lo;
    if (i >= n - 1)
        return 1.0;
    const double delta = 1.0 / static_cast<double>(n - 1);
    const double x1 = static_cast<double>(i) * delta;
    const double rise = table[i + 1] - table[i];
    if (rise == 0.0)
        return x1; // a flat step of the table: its lower end
    const double x = x1 + (v - table[i]) * delta / rise;
    return x < 0.0 ? 0.0 : x;
}

} // namespace Orvo::Fluvio::Simulation
