/*
 * Holds rows of a piecewise linear relation and interpolates, integrates and inverts it. Each
 * lookup starts with GetFirstEntry, steps through GetNextEntry and stops at the segment containing
 * the argument, so the rows must be added with rising x. GetArea and GetInverseArea use the same
 * triangle below the first row and the same trapezoids between rows, which lets Storage convert
 * depth to volume and back.
 */
#include "network/Table.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// Rows closer than this in x count as one x.
constexpr double SAME_X = 1e-20;
} // namespace

void Table::AddEntry(double x, double y) {
    rows.push_back({x, y});
}

int32_t Table::Size() const {
    return static_cast<int32_t>(rows.size());
}

const TableEntry& Table::operator[](int32_t i) const {
    return rows.at(static_cast<std::size_t>(i));
}

bool Table::GetFirstEntry(double& x, double& y) {
    x = 0.0;
    y = 0.0;
    cursorIndex = -1;
    if (rows.empty())
        return false;
    cursorIndex = 0;
    x = rows.front().x;
    y = rows.front().y;
    return true;
}

bool Table::GetNextEntry(double& x, double& y) {
    const auto next = static_cast<std::size_t>(cursorIndex + 1);
    // Without a preceding GetFirstEntry the cursor is -1 and no row is returned. At the end the
    // cursor stays on the last row.
    if (cursorIndex < 0 || next >= rows.size())
        return false;
    ++cursorIndex;
    x = rows[next].x;
    y = rows[next].y;
    return true;
}

double Table::Interpolate(double x, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    if (std::fabs(dx) < SAME_X)
        return (y1 + y2) / 2.0;
    return y1 + (x - x1) * (y2 - y1) / dx;
}

double Table::Lookup(double x) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!GetFirstEntry(x1, y1) || x <= x1)
        return y1;
    while (GetNextEntry(x2, y2)) {
        if (x <= x2)
            return Interpolate(x, x1, y1, x2, y2);
        x1 = x2;
        y1 = y2;
    }
    return y1;
}

double Table::LookupEx(double x) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!GetFirstEntry(x1, y1))
        return 0.0;
    if (x <= x1)
        return x1 > 0.0 ? x / x1 * y1 : y1;
    double s = 0.0;
    while (GetNextEntry(x2, y2)) {
        // Two rows with equal x form a step and have no slope, so the slope of the segment before
        // is kept.
        if (x1 != x2)
            s = (y2 - y1) / (x2 - x1);
        if (x <= x2)
            return Interpolate(x, x1, y1, x2, y2);
        x1 = x2;
        y1 = y2;
    }
    // A falling relation is not extended downwards beyond its last row.
    s = std::max(s, 0.0);
    return y1 + s * (x - x1);
}

double Table::IntervalLookup(double x) {
    double x1 = 0.0;
    double y1 = 0.0;
    if (!GetFirstEntry(x1, y1))
        return 0.0;
    // The comparison is strict, so an argument equal to a row's x already takes the next row's y.
    do {
        if (x1 > x)
            return y1;
    } while (GetNextEntry(x1, y1));
    return y1;
}

double Table::GetArea(double x) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!GetFirstEntry(x1, y1))
        return 0.0;
    // Below the first row y rises linearly from the origin: a first row (2, 10) gives s = 5 and an
    // integral of 2.5 at x = 1.
    double s = x1 > 0.0 ? y1 / x1 : 0.0;
    if (x <= x1)
        return s * x * x / 2.0;
    double a = y1 * x1 / 2.0;
    double dx = 0.0;
    double dy = 0.0;
    while (GetNextEntry(x2, y2)) {
        dx = x2 - x1;
        dy = y2 - y1;
        if (x <= x2) {
            if (dx <= 0.0)
                return a;
            const double y = Interpolate(x, x1, y1, x2, y2);
            return a + (x - x1) * (y1 + y) / 2.0;
        }
        a += (y1 + y2) * dx / 2.0;
        x1 = x2;
        y1 = y2;
    }
    // Extends the last segment; a single row continues at constant y. Rows (0, 10) and (2, 20)
    // give 30 + 20 + 2.5 = 52.5 at x = 3.
    s = dx > 0.0 ? dy / dx : 0.0;
    const double d = x - x1;
    return a + y1 * d + s * d * d / 2.0;
}

double Table::GetInverseArea(double a) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!GetFirstEntry(x1, y1))
        return 0.0;
    double a1 = y1 * x1 / 2.0;
    if (a <= a1)
        return y1 > 0.0 && a > 0.0 ? std::sqrt(2.0 * a * x1 / y1) : 0.0;
    double dx = 0.0;
    double dy = 0.0;
    while (GetNextEntry(x2, y2)) {
        dx = x2 - x1;
        dy = y2 - y1;
        const double a2 = a1 + y1 * dx + dy * dx / 2.0;
        if (a <= a2) {
            if (dx <= 0.0)
                return x1;
            const double s = dy / dx;
            // Positive root of the trapezoid's quadratic: for rows (0, 10) and (2, 20), an area of
            // 12.5 gives (15 - 10) / 5 = 1.
            if (s > 0.0)
                return x1 + (std::sqrt(y1 * y1 + 2.0 * s * (a - a1)) - y1) / s;
            return y1 != 0.0 ? x1 + (a - a1) / y1 : x1;
        }
        a1 = a2;
        x1 = x2;
        y1 = y2;
    }
    double d = 0.0;
    // A single row or a flat last segment has no slope to divide by, so the remaining area is
    // spread at constant y.
    if (dx == 0.0 || dy == 0.0) {
        d = y1 > 0.0 ? (a - a1) / y1 : 0.0;
    } else {
        const double s = dy / dx;
        // A falling last segment bounds the integral; beyond that bound the x of its maximum is returned.
        const double disc = std::max(y1 * y1 + 2.0 * s * (a - a1), 0.0);
        d = std::max((std::sqrt(disc) - y1) / s, 0.0);
    }
    return x1 + d;
}

} // namespace Orvo::Fluvio::Simulation
