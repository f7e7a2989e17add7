#pragma once
// The interpolation of the constant section tables at a relative argument, written once for a double and for
// four lanes: linear between the entries at the ends of the interval, with a curvature correction through the
// next entry in the first intervals, where the tables curve most.

#include "routing/ScalarLaneOps.h"

namespace Orvo::Fluvio::Simulation::LinkFlow {

/// The table's argument: a relative depth below 0 (or NaN) reads the first entry.
template <class T> T TableArgument(T arg) {
    const T zero(0.0);
    return Select(arg > zero, arg, zero);
}

/// The linear value at distance dx from the entry t0 of an interval of width delta that ends at t1.
template <class T> T LinearValue(T t0, T t1, T dx, T delta) {
    return t0 + dx * (t1 - t0) / delta;
}

/// Weight of the curvature at argument x, dx beyond the interval's start and before its end x1.
template <class T> T CurvatureWeight(T dx, T x, T x1, T delta) {
    return dx * (x - x1) / (delta * delta);
}

/// The linear value v corrected by the curvature through the interval's entries t0, t1 and the next one t2.
template <class T> T CurvedValue(T v, T weight, T t0, T t1, T t2) {
    return v + weight * (t0 / T(2.0) - t1 + t2 / T(2.0));
}

/// A table value is never negative.
template <class T> T NonNegativeValue(T v) {
    const T zero(0.0);
    return Select(v < zero, zero, v);
}

} // namespace Orvo::Fluvio::Simulation::LinkFlow
