#pragma once
// An inflow over time: a constant or a series of (time, value) rows with linear interpolation.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Inflow of one kind at one node. Times are seconds from the start of the simulation; before the first
/// row the first value holds, after the last row the last value. Two rows at the same time make a jump.
/// Hydrographs made from the same named series share its rows and differ only in their factor, so that a
/// run can find the position of a time in the rows once for all of them.
class Hydrograph {
public:
    /// One row: time [s] and value [m³/s or ft³/s].
    using Row = std::pair<double, double>;
    using Rows = std::vector<Row>;

    /// Where a time lies in the rows: on row `segment` alone, or between it and the next with the weight
    /// of the next.
    struct Position {
        std::size_t segment = 0;
        double weight = 0.0;
        bool between = false;
    };

    /// A constant inflow.
    static Hydrograph Constant(double value);
    /// A series of rows with non-decreasing times (at least one row), each value multiplied by factor.
    static Hydrograph Series(Rows rows, double factor);
    /// The same, sharing the rows with every other hydrograph made from them.
    static Hydrograph Series(std::shared_ptr<const Rows> rows, double factor);

    /// The value at time t [s]. Moves a cursor forward, so a run that advances t costs constant time.
    double At(double t) const { return ValueAt(Locate(t)); }
    /// Where t [s] lies in the rows; moves the cursor like At.
    Position Locate(double t) const;
    /// The value at a position found by Locate on these rows (or on rows shared with them).
    double ValueAt(const Position& p) const {
        const Rows& rows = *rows_;
        if (!p.between)
            return rows[p.segment].second * factor_;
        // The rows are scaled before they are interpolated, so the values do not depend on sharing.
        return (1.0 - p.weight) * (rows[p.segment].second * factor_) +
               p.weight * (rows[p.segment + 1].second * factor_);
    }
    /// The rows without the factor; hydrographs of one named series return the same object.
    const Rows& SharedRows() const { return *rows_; }
    double Factor() const { return factor_; }

private:
    std::shared_ptr<const Rows> rows_;
    double factor_ = 1.0;
    mutable std::size_t cursor_ = 0;
};

} // namespace Orvo::Fluvio::Host
