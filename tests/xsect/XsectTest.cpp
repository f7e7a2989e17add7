// Generic operations of the base class and the dummy section.

#include "xsect/ShapeDummy.h"
#include "xsect/ShapeEgg.h"
#include "xsect/ShapeMaul.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvo::Fluvio::Simulation {
namespace {

TEST(ShapeDummy, CarriesNoGeometry) {
    const ShapeDummy d;
    // The full values are 1e-6 rather than zero, whereas the functions of area and depth below
    // return exactly zero.
    for (double v : {d.yFull, d.wMax, d.aFull, d.rFull, d.sFull, d.sMax, d.aMax})
        EXPECT_EQ(v, 1e-6);
    EXPECT_TRUE(d.isDummy);
    EXPECT_TRUE(d.isOpen);
    EXPECT_FALSE(d.nearCircular);
    EXPECT_EQ(d.GetAofS(1.0), 0.0);
    EXPECT_EQ(d.GetAofY(1.0), 0.0);
    EXPECT_EQ(d.GetSofA(1.0), 0.0);
    EXPECT_EQ(d.GetRofA(1.0), 0.0);
    EXPECT_EQ(d.GetRofY(1.0), 0.0);
    EXPECT_EQ(d.GetdSdA(1.0), 0.0);
}

TEST(Xsect, DepthsAboveTheCrownAreClipped) {
    const ShapeEgg e(1.0);
    EXPECT_EQ(e.GetArea(2.0), e.GetArea(1.0));
    EXPECT_EQ(e.GetArea(1.0), e.aFull);
    EXPECT_EQ(e.GetHydRad(3.0), e.GetRofY(1.0));
}

TEST(Xsect, GenericRadiusAndSectionFactorAgree) {
    const ShapeMaul m(1.2);
    for (double alpha : {0.05, 0.4, 0.9}) {
        const double a = alpha * m.aFull;
        EXPECT_DOUBLE_EQ(m.GetSofA(a), a * std::pow(m.GetRofA(a), 2.0 / 3.0));
    }
    // Zero and negative areas give zero, so no fractional power of a negative radius is formed.
    EXPECT_EQ(m.GetSofA(0.0), 0.0);
    EXPECT_EQ(m.GetRofA(-1.0), 0.0);
}

TEST(Xsect, GenericSlopeIsACentralDifferenceInRelativeArea) {
    const ShapeMaul m(1.2);
    const double a = 0.5 * m.aFull;
    // The slope is taken from 0.001 of the full area below to 0.001 above the point, here from
    // 0.499 to 0.501.
    const double a1 = 0.499 * m.aFull;
    const double a2 = 0.501 * m.aFull;
    EXPECT_NEAR(m.GetdSdA(a), (m.GetSofA(a2) - m.GetSofA(a1)) / (a2 - a1), 1e-9);
    // Near the invert the lower point is raised to zero area.
    const double small = 0.0004 * m.aFull;
    // At 0.0004 the lower point would be -0.0006 and is set to 0, where the section factor is 0.
    // What is left is the factor at 0.0014 divided by that area.
    EXPECT_NEAR(m.GetdSdA(small), m.GetSofA(0.0014 * m.aFull) / (0.0014 * m.aFull), 1e-9);
}

TEST(Xsect, AreaOfSectionFactorAboveFullTakesTheRootAboveThePeak) {
    const ShapeMaul m(1.0);
    // A value between sFull and sMax is reached twice, once while the curve rises to its peak and
    // once while it falls back to sFull. The inverse must return the larger area.
    const double s = 0.5 * (m.sFull + m.sMax);
    const double a = m.GetAofS(s);
    EXPECT_GT(a, m.aMax);
    EXPECT_LT(a, m.aFull);
    EXPECT_NEAR(m.GetSofA(a), s, 1e-3 * m.sFull);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
