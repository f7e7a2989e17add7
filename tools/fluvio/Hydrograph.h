#pragma once
// An inflow over time: a constant or a series of (time, value) rows with linear interpolation.

#include <cstddef>
#include <utility>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Inflow of one kind at one node. Times are seconds from the start of the simulation; before the first
/// row the first value holds, after the last row the last value. Two rows at the same time make a jump.
class Hydrograph {
public:
    /// One row: time [s] and value [m³/s or ft³/s].
    using Row = std::pair<double, double>;

    /// A constant inflow.
    static Hydrograph Constant(double value);
    /// A series of rows with non-decreasing times (at least one row), each value multiplied by factor.
    static Hydrograph Series(std::vector<Row> rows, double factor);

    /// The value at time t [s]. Moves a cursor forward, so a run that advances t costs constant time.
    double At(double t) const;
    /// The rows, factor applied.
    const std::vector<Row>& Rows() const { return rows_; }

private:
    std::vector<Row> rows_;
    mutable std::size_t cursor_ = 0;
};

} // namespace Orvo::Fluvio::Host
