#pragma once
// Ordered (x, y) rows with a traversal cursor and the lookups of tabulated relations.

#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

/// One row of a table.
struct TableEntry {
    double x = 0.0;
    double y = 0.0;
};

/// Rows are used in the order added and never sorted; every lookup walks them from the first row with the
/// shared cursor, so lookups on one table must not overlap.
class Table {
public:
    Table() = default;
    virtual ~Table() = default;

    /// Appends a row.
    void AddEntry(double x, double y);
    /// Number of rows.
    int32_t Size() const;
    /// The i-th row (0-based).
    const TableEntry& operator[](int32_t i) const;

    /// Moves the cursor to the first row and returns it; false (with x = y = 0) for an empty table.
    bool GetFirstEntry(double& x, double& y);
    /// Moves the cursor to the next row and returns it; false, with x and y unchanged, past the last row.
    bool GetNextEntry(double& x, double& y);
    /// Index of the row the last lookup ended on, -1 before the first one.
    int32_t CursorIndex() const { return cursorIndex; }

    /// Linear interpolation, clamped to the end values outside the rows; 0 for an empty table.
    double Lookup(double x);
    /// Linear interpolation, from the origin below the first row and with the last (non-negative) slope
    /// beyond the last row.
    double LookupEx(double x);
    /// Step lookup: the y of the first row whose x exceeds the argument, else the last y; 0 when empty.
    double IntervalLookup(double x);
    /// Integral of y over [0, x] of the piecewise linear relation (a volume for a depth-area table).
    double GetArea(double x);
    /// The x at which the integral from 0 reaches a (a depth for a volume of a depth-area table).
    double GetInverseArea(double a);

protected:
    /// Straight-line interpolation between two rows; the mean of both y values when their x coincide.
    static double Interpolate(double x, double x1, double y1, double x2, double y2);

private:
    // Index of the current row, -1 before the first GetFirstEntry.
    int32_t cursorIndex = -1;
    std::vector<TableEntry> rows;
};

} // namespace Orvo::Fluvio::Simulation
