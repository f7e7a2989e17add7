#pragma once
// The operations of the lane type for a single double, with bool as its mask, so that a law written for a
// number type reads the same for a double and for four lanes.

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation::LinkFlow {

inline double Select(bool mask, double yes, double no) {
    return mask ? yes : no;
}
inline double Masked(bool mask, double x) {
    return mask ? x : 0.0;
}
inline double Min(double a, double b) {
    return std::min(a, b);
}
inline double Max(double a, double b) {
    return std::max(a, b);
}
inline double Abs(double x) {
    return std::fabs(x);
}
inline double Sqrt(double x) {
    return std::sqrt(x);
}

} // namespace Orvo::Fluvio::Simulation::LinkFlow
