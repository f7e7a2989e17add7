/*
 * Checks piecewise-linear tables and time series against values worked out by hand. Small tables
 * are built row by row and then read in three ways: by a cursor, by point lookup with different
 * rules outside the rows, and by area integral with its inverse. The time series tests add rows at
 * hour offsets and query them in days, reusing one object across forward and backward times
 * because the order of queries is part of what is tested. Empty, single-row, equal-x and
 * decreasing-x tables recur, since each could otherwise divide by zero or miss every bracket.
 */
#include "network/Table.h"
#include "network/TimeseriesTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace Orvo::Fluvio::Simulation {
namespace {

// Rows go in exactly as listed, with no sorting or checking, so a test can build equal or
// decreasing x on purpose.
Table MakeTable(std::initializer_list<std::pair<double, double>> rows) {
    Table t;
    for (const auto& [x, y] : rows)
        t.AddEntry(x, y);
    return t;
}

// Depth-area relation of a prism with sloped sides: area = 10 + 2 h.
Table Prism() {
    // The last segment also has slope 2, so the formula still holds when the table is extended
    // beyond h = 3.
    return MakeTable({{0.0, 10.0}, {1.0, 12.0}, {3.0, 16.0}});
}

TEST(Table, CursorWalksRowsInOrderAndStopsAtTheEnd) {
    Table t = MakeTable({{3.0, 30.0}, {1.0, 10.0}});
    // Starting at 7, a value no row holds, shows that the calls really write x and y, including
    // the zeros from the empty table below.
    double x = 7.0;
    double y = 7.0;
    ASSERT_TRUE(t.GetFirstEntry(x, y));
    EXPECT_EQ(x, 3.0);
    ASSERT_TRUE(t.GetNextEntry(x, y));
    EXPECT_EQ(y, 10.0);
    EXPECT_FALSE(t.GetNextEntry(x, y));
    EXPECT_EQ(x, 1.0) << "a failed step leaves the values unchanged";

    Table empty;
    EXPECT_FALSE(empty.GetFirstEntry(x, y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_FALSE(empty.GetNextEntry(x, y));
}

// One x with the result of three rules: lookup holds the end values outside the rows, lookupEx
// extrapolates, and interval takes the y of the first row with a greater x, or else the last y.
struct LookupCase {
    const char* label;
    Table table;
    double x;
    double lookup;
    double lookupEx;
    double interval;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in place of the
// raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.label;
}

class TableLookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TableLookups, MatchTheHandValues) {
    LookupCase c = GetParam();
    EXPECT_DOUBLE_EQ(c.table.Lookup(c.x), c.lookup) << c.label;
    EXPECT_DOUBLE_EQ(c.table.LookupEx(c.x), c.lookupEx) << c.label;
    EXPECT_DOUBLE_EQ(c.table.IntervalLookup(c.x), c.interval) << c.label;
}

// Extrapolation by hand: beyond (3, 6) the slope is (6 - 2) / (3 - 1) = 2, so x = 5 gives 6 + 2 x
// 2 = 10. Below a first row (2, 4) the line from the origin gives 4 / 2 x 1 = 2. With the equal
// pair at x = 1 the slope 2 of the segment before it is used, so x = 2 gives 4 + 2 = 6.
INSTANTIATE_TEST_SUITE_P(
    Table, TableLookups,
    ::testing::Values(
        LookupCase{"empty", Table(), 1.0, 0.0, 0.0, 0.0},
        LookupCase{"inside", MakeTable({{1.0, 2.0}, {3.0, 6.0}}), 2.0, 4.0, 4.0, 6.0},
        LookupCase{"on a row", MakeTable({{1.0, 2.0}, {3.0, 6.0}}), 1.0, 2.0, 2.0, 6.0},
        LookupCase{"below first, from origin", MakeTable({{2.0, 4.0}, {4.0, 5.0}}), 1.0, 4.0, 2.0, 4.0},
        LookupCase{"below first at x1 <= 0", MakeTable({{-1.0, 4.0}, {4.0, 5.0}}), -2.0, 4.0, 4.0, 4.0},
        LookupCase{"beyond last, rising", MakeTable({{1.0, 2.0}, {3.0, 6.0}}), 5.0, 6.0, 10.0, 6.0},
        LookupCase{"beyond last, falling stays flat", MakeTable({{1.0, 6.0}, {3.0, 2.0}}), 5.0, 2.0, 2.0,
                   2.0},
        LookupCase{"equal x takes the first of the pair",
                   MakeTable({{0.0, 0.0}, {1.0, 2.0}, {1.0, 4.0}, {2.0, 4.0}}), 1.0, 2.0, 2.0, 4.0},
        LookupCase{"equal x beyond keeps the last real slope",
                   MakeTable({{0.0, 0.0}, {1.0, 2.0}, {1.0, 4.0}}), 2.0, 4.0, 6.0, 4.0},
        // Rows are never sorted: x = 7 is found in the first rising pair, x = 12 runs past every row.
        LookupCase{"decreasing x inside", MakeTable({{0.0, 0.0}, {10.0, 10.0}, {5.0, 20.0}}), 7.0, 7.0, 7.0,
                   10.0},
        LookupCase{"decreasing x beyond", MakeTable({{0.0, 0.0}, {10.0, 10.0}, {5.0, 20.0}}), 12.0, 20.0,
                   20.0, 20.0}),
    [](const auto& paramInfo) {
        // GoogleTest accepts only letters, digits and underscores in parameter names and needs
        // them unique, so labels must still differ after the replacement. The cast matters because
        // isalnum is undefined for negative char values.
        std::string name = paramInfo.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Table, IntervalLookupIsAStepFunction) {
    Table t = MakeTable({{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}});
    EXPECT_EQ(t.IntervalLookup(0.5), 10.0);
    EXPECT_EQ(t.IntervalLookup(1.0), 20.0) << "the first row whose x is greater";
    EXPECT_EQ(t.IntervalLookup(2.5), 30.0);
    EXPECT_EQ(t.IntervalLookup(9.0), 30.0);
}

TEST(Table, AreaIsTheIntegralAndInverseAreaUndoesIt) {
    Table t = Prism();
    // Integral of 10 + 2h from 0: 10 h + h^2.
    for (double h : {0.0, 0.5, 1.0, 2.0, 3.0, 4.5}) {
        // h = 4.5 lies past the last row: 39 up to h = 3, then 16 x 1.5 + 1.5^2 = 26.25, together
        // 65.25 as the formula gives.
        const double area = 10.0 * h + h * h;
        EXPECT_NEAR(t.GetArea(h), area, 1e-12) << h;
        EXPECT_NEAR(t.GetInverseArea(area), h, 1e-12) << h;
    }
}

TEST(Table, AreaStartsFromTheOriginBelowTheFirstRow) {
    // Below a first row at x = 2 the relation runs linearly from (0, 0).
    Table t = MakeTable({{2.0, 4.0}, {4.0, 4.0}});
    // At x = 1 the line from the origin has y = 2, a triangle of area 1. The whole triangle up to
    // x = 2 holds 4.
    EXPECT_DOUBLE_EQ(t.GetArea(1.0), 1.0);
    EXPECT_DOUBLE_EQ(t.GetArea(3.0), 4.0 + 4.0);
    EXPECT_DOUBLE_EQ(t.GetInverseArea(1.0), 1.0);
    EXPECT_DOUBLE_EQ(t.GetInverseArea(8.0), 3.0);
    // The rows hold 4 + 8 = 12 up to x = 4; the remaining 8 at y = 4 add 2.
    EXPECT_DOUBLE_EQ(t.GetInverseArea(20.0), 6.0) << "flat last segment extends at the last y";
}

TEST(Table, AwkwardAreaTablesGiveFiniteValues) {
    Table empty;
    EXPECT_EQ(empty.GetArea(2.0), 0.0);
    EXPECT_EQ(empty.GetInverseArea(2.0), 0.0);

    Table zeroFirst = MakeTable({{1.0, 0.0}, {2.0, 0.0}});
    EXPECT_EQ(zeroFirst.GetInverseArea(0.0), 0.0);
    EXPECT_EQ(zeroFirst.GetInverseArea(5.0), 2.0) << "no area to fill: the last x";

    // The jump at x = 1 has no width and adds no area. An area of 2.5 is 1 before it plus 1.5 at
    // height 3, hence x = 1.5.
    Table equalX = MakeTable({{0.0, 1.0}, {1.0, 1.0}, {1.0, 3.0}, {2.0, 3.0}});
    EXPECT_DOUBLE_EQ(equalX.GetArea(1.0), 1.0);
    EXPECT_DOUBLE_EQ(equalX.GetArea(2.0), 4.0);
    EXPECT_DOUBLE_EQ(equalX.GetInverseArea(2.5), 1.5);

    // A falling last segment bounds the integral at 4 + 4 = 8 (y reaches 0 at x = 4): more volume than
    // that gives the x of the bound instead of a square root of a negative number.
    Table falling = MakeTable({{0.0, 4.0}, {2.0, 2.0}});
    EXPECT_DOUBLE_EQ(falling.GetArea(2.0), 6.0);
    const double x = falling.GetInverseArea(100.0);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_DOUBLE_EQ(x, 4.0);
    // 6 lies below x = 2, and the remaining 1.5 = 2 d - d^2 / 2 gives d = 1.
    EXPECT_DOUBLE_EQ(falling.GetInverseArea(7.5), 3.0);

    // Decreasing x is integrated in the order given: the step back subtracts its trapezoid.
    Table back = MakeTable({{0.0, 0.0}, {2.0, 2.0}, {1.0, 3.0}});
    EXPECT_DOUBLE_EQ(back.GetArea(1.5), 1.125);
    // The step back from x = 2 to 1 takes off (2 + 3) / 2 = 2.5, then y stays at 3 from x = 1 to
    // 3.
    EXPECT_DOUBLE_EQ(back.GetArea(3.0), 2.0 - 2.5 + 3.0 * 2.0);
    EXPECT_DOUBLE_EQ(back.GetInverseArea(1.125), 1.5);
    // 1.9 is less than the 2 of the first segment, so x^2 / 2 = 1.9 is solved there.
    EXPECT_DOUBLE_EQ(back.GetInverseArea(1.9), std::sqrt(3.8));
    // Past the step back the search continues from the last row with the last segment's slope.
    EXPECT_DOUBLE_EQ(back.GetInverseArea(2.5), 4.0 - std::sqrt(3.0));
}

// Duration is given seconds here, while the series stores and is queried in days: 12 h becomes
// 0.5.
FluvioInterface::Duration Hours(double h) {
    return FluvioInterface::Duration(h * 3600.0);
}

TimeseriesTable Series() {
    TimeseriesTable s;
    s.AddEntry(Hours(0.0), 1.0);
    s.AddEntry(Hours(12.0), 3.0);
    s.AddEntry(Hours(24.0), 2.0);
    return s;
}

TEST(TimeseriesTable, OffsetsAreStoredInDays) {
    TimeseriesTable s = Series();
    EXPECT_DOUBLE_EQ(s[1].x, 0.5);
    EXPECT_DOUBLE_EQ(s[2].x, 1.0);
}

TEST(TimeseriesTable, LookupBeforeInsideAndAfterTheRows) {
    TimeseriesTable s;
    s.AddEntry(Hours(6.0), 1.0);
    s.AddEntry(Hours(18.0), 3.0);
    // The flag decides what applies outside the rows: true holds the nearest end value, false
    // gives 0. Inside it makes no difference to the interpolation.
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.0, true), 1.0) << "before the first row: first value";
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.0, false), 0.0);
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.5, true), 2.0);
    EXPECT_DOUBLE_EQ(s.TseriesLookup(2.0, true), 3.0) << "after the last row: last value";
    EXPECT_DOUBLE_EQ(s.TseriesLookup(2.0, false), 0.0);
}

TEST(TimeseriesTable, ForwardWalkThenRestartFromAnEarlierTime) {
    TimeseriesTable s = Series();
    // Advancing monotonically through the brackets.
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.25, true), 2.0);
    // Halfway between 3 at 0.5 and 2 at 1.0. A lookup stuck in the first bracket could not give
    // this value.
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.75, true), 2.5);
    EXPECT_DOUBLE_EQ(s.TseriesLookup(1.0, true), 2.0);
    // The clock went back: the series starts over from its first bracket.
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.25, true), 2.0);
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.75, true), 2.5);
    // Past the end and back again.
    EXPECT_DOUBLE_EQ(s.TseriesLookup(3.0, true), 2.0);
    EXPECT_DOUBLE_EQ(s.TseriesLookup(0.5, true), 3.0);
}

TEST(TimeseriesTable, DegenerateSeriesAreHarmless) {
    TimeseriesTable empty;
    EXPECT_EQ(empty.TseriesLookup(1.0, true), 0.0);
    EXPECT_EQ(empty.TseriesLookup(-1.0, true), 0.0);

    TimeseriesTable single;
    single.AddEntry(Hours(12.0), 5.0);
    EXPECT_EQ(single.TseriesLookup(0.0, true), 5.0);
    EXPECT_EQ(single.TseriesLookup(2.0, true), 5.0);
    EXPECT_EQ(single.TseriesLookup(2.0, false), 0.0);

    TimeseriesTable sameTime;
    sameTime.AddEntry(Hours(12.0), 2.0);
    sameTime.AddEntry(Hours(12.0), 4.0);
    sameTime.AddEntry(Hours(24.0), 4.0);
    // Two rows at one time leave no width to interpolate over, so the result is (2 + 4) / 2 = 3.
    EXPECT_DOUBLE_EQ(sameTime.TseriesLookup(0.5, true), 3.0) << "equal times give the mean";
    EXPECT_DOUBLE_EQ(sameTime.TseriesLookup(0.75, true), 4.0);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
