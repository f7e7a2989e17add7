// The classic egg, as the representative of the shapes with S, Y and W tables.

#include "xsect/ShapeEgg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvo::Fluvio::Simulation {
namespace {

// Height 1 makes the full area and radius equal to the bare shape constants, since they scale with
// the square of the height and with the height.
TEST(ShapeEgg, FullAreaMatchesConstants) {
    const ShapeEgg e(1.0);
    EXPECT_DOUBLE_EQ(e.aFull, 0.5105);
    EXPECT_DOUBLE_EQ(e.rFull, 0.1931);
    EXPECT_DOUBLE_EQ(e.wMax, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(e.sFull, 0.5105 * std::pow(0.1931, 2.0 / 3.0));
    EXPECT_DOUBLE_EQ(e.sMax, 1.065 * e.sFull);
    EXPECT_DOUBLE_EQ(e.aMax, 0.96 * e.aFull);
    EXPECT_DOUBLE_EQ(e.GetYofA(e.aFull), 1.0);
}

// Height 2 separates relative from absolute depth: 0.8 is read at the relative depth 0.4. A
// missing division by the full depth would pass unnoticed at height 1.
TEST(ShapeEgg, ReadsTheCatalogueRows) {
    const ShapeEgg e(2.0);
    EXPECT_DOUBLE_EQ(e.GetAofY(0.8), 0.32 * e.aFull);
    EXPECT_DOUBLE_EQ(e.GetWofY(1.2), 0.985 * e.wMax);
    EXPECT_DOUBLE_EQ(e.GetYofA(0.6 * e.aFull), 0.61441 * 2.0);
    EXPECT_DOUBLE_EQ(e.GetSofA(0.8 * e.aFull), 0.88465 * e.sFull);
    EXPECT_DOUBLE_EQ(e.GetRofY(0.4), 0.465 * e.rFull);
    // The radius from the section factor: (S/A)^1.5.
    const double a = 0.4 * e.aFull;
    EXPECT_DOUBLE_EQ(e.GetRofA(a), std::pow(e.GetSofA(a) / a, 1.5));
}

// The egg's width falls to zero at the crown, and a zero width would break divisions by it.
// GetWidth therefore stops at 96 % of the depth, while GetWofY still returns the true zero.
TEST(ShapeEgg, WidthOfAClosedSectionIsClampedBelowTheCrown) {
    const ShapeEgg e(1.0);
    EXPECT_DOUBLE_EQ(e.GetWidth(1.0), e.GetWofY(0.96));
    EXPECT_DOUBLE_EQ(e.GetWidth96(), e.GetWofY(0.96));
    EXPECT_DOUBLE_EQ(e.GetWidth(0.5), e.GetWofY(0.5));
    EXPECT_EQ(e.GetWofY(1.0), 0.0);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
