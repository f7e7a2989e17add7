#pragma once
// The value of a number written beyond the range of a double.

#include <string>

namespace Orvo::Fluvio::Simulation {

/// Value of a well-formed number without its sign (decimal point '.', exponent 'e') that lies outside the
/// range of a double: as large or as small as the doubles go, infinite above their range and 0 below it.
double OutOfRangeNumber(const std::string& digits);

} // namespace Orvo::Fluvio::Simulation
