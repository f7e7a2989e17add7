// Table lookup, its inverse and the table slope.

#include "xsect/XsectLookupBase.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

std::vector<double> Squares(int n) {
    std::vector<double> t(n);
    for (int i = 0; i < n; ++i)
        t[i] = std::pow(static_cast<double>(i) / (n - 1), 2.0);
    return t;
}

std::vector<double> Linear(int n) {
    std::vector<double> t(n);
    for (int i = 0; i < n; ++i)
        t[i] = static_cast<double>(i) / (n - 1);
    return t;
}

TEST(XsectLookupBase, LookupReadsEntriesAndInterpolates) {
    const std::vector<double> t26 = Squares(26);
    const std::vector<double> t51 = Squares(51);
    EXPECT_EQ(XsectLookupBase::Lookup(1.0, t26), t26[25]);
    EXPECT_EQ(XsectLookupBase::Lookup(7.5, t26), t26[25]);
    EXPECT_DOUBLE_EQ(XsectLookupBase::Lookup(0.5, t51), t51[25]);
    // Third interval and above: linear between the two entries only.
    const double x = 0.13;
    EXPECT_DOUBLE_EQ(XsectLookupBase::Lookup(x, t26), t26[3] + (x - 0.12) * (t26[4] - t26[3]) / 0.04);
}

TEST(XsectLookupBase, LookupUsesTheQuadraticTermInTheFirstTwoIntervalsWhenPositive) {
    // Through T[0], T[1], T[2] of y = x^2 the quadratic term is exact.
    const std::vector<double> t26 = Squares(26);
    EXPECT_NEAR(XsectLookupBase::Lookup(0.01, t26), 0.0001, 1e-15);
    EXPECT_NEAR(XsectLookupBase::Lookup(0.05, t26), 0.0025, 1e-15);
    // A table bending down so hard that the quadratic value is negative keeps the linear value.
    std::vector<double> bent(26, 1.0);
    bent[0] = 0.5;
    bent[1] = 1.0;
    bent[2] = 20.0;
    const double linear = 0.5 + 0.02 * (1.0 - 0.5) / 0.04;
    EXPECT_DOUBLE_EQ(XsectLookupBase::Lookup(0.02, bent), linear);
}

TEST(XsectLookupBase, LookupNeverReadsOutsideTheTableNorGoesBelowZero) {
    const std::vector<double> t = {0.0, -0.5, 1.0};
    EXPECT_EQ(XsectLookupBase::Lookup(-3.0, t), 0.0);
    EXPECT_EQ(XsectLookupBase::Lookup(0.4, t), 0.0);
    EXPECT_EQ(XsectLookupBase::Lookup(1e300, t), 1.0);
    EXPECT_EQ(XsectLookupBase::Lookup(std::nan(""), t), 0.0);
}

TEST(XsectLookupBase, InvLookupInterpolatesInsideItsBracket) {
    const std::vector<double> t21 = Linear(21);
    EXPECT_NEAR(XsectLookupBase::InvLookup(0.75, t21), 0.75, 1e-15);
    // Between entries 1 and 2 of a convex table: interpolated between exactly those two.
    const std::vector<double> sq = Squares(11);
    const double v = 0.5 * (sq[1] + sq[2]);
    EXPECT_DOUBLE_EQ(XsectLookupBase::InvLookup(v, sq), 0.15);
    EXPECT_EQ(XsectLookupBase::InvLookup(1.5, sq), 1.0);
    EXPECT_EQ(XsectLookupBase::InvLookup(-1.0, sq), 0.0);
}

TEST(XsectLookupBase, InvLookupOfAFlatStepIsFinite) {
    const std::vector<double> t = {0.0, 0.5, 0.5, 1.0};
    EXPECT_TRUE(std::isfinite(XsectLookupBase::InvLookup(0.5, t)));
}

TEST(XsectLookupBase, TablesOfNoneOrOneEntryAreRead) {
    const std::vector<double> none;
    const std::vector<double> one = {0.7};
    EXPECT_EQ(XsectLookupBase::Lookup(0.5, none), 0.0);
    EXPECT_EQ(XsectLookupBase::InvLookup(0.5, none), 0.0);
    EXPECT_EQ(XsectLookupBase::Lookup(0.5, one), 0.7);
    EXPECT_EQ(XsectLookupBase::InvLookup(0.5, one), 1.0);
}

class TableSlopeProbe : public XsectLookupBase {
public:
    TableSlopeProbe() {
        aFull = 2.0;
        sFull = 3.0;
    }
};

TEST(XsectLookupBase, TableSlopeIsTheIntervalSlopeInAbsoluteUnits) {
    const std::vector<double> sq = Squares(11);
    const TableSlopeProbe probe;
    // a/aFull = 0.25 lies in interval 2: (T[3] - T[2]) / 0.1 * sFull / aFull.
    EXPECT_DOUBLE_EQ(probe.GetdSdA(0.5, sq), (sq[3] - sq[2]) / 0.1 * 1.5);
    // At and above the full area the last interval.
    EXPECT_DOUBLE_EQ(probe.GetdSdA(2.0, sq), (sq[10] - sq[9]) / 0.1 * 1.5);
    EXPECT_DOUBLE_EQ(probe.GetdSdA(-1.0, sq), (sq[1] - sq[0]) / 0.1 * 1.5);
    EXPECT_EQ(probe.GetdSdA(1.0, std::vector<double>{0.5}), 0.0);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
