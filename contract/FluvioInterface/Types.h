#pragma once
// Value kinds that cross the host data contract.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Calendar date-time of the contract (UTC, microsecond resolution).
using CalendarTime = std::chrono::sys_time<std::chrono::microseconds>;

/// Duration of the contract, in seconds.
using Duration = std::chrono::duration<double>;

/// One row of a table: a key and its value.
template <class K, class V> struct OrvoKeyValuePair {
    K Key{};
    V Value{};
};

/// Table of (double key, double value) rows.
using Table = std::vector<OrvoKeyValuePair<double, double>>;

/// Time series: (duration key, double value) rows.
using TimeSeries = std::vector<OrvoKeyValuePair<Duration, double>>;

} // namespace FluvioInterface

#pragma GCC visibility pop
