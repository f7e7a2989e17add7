// Shapes given by formulas: rectangles, trapezoid, triangle, parabola, power function, the rectangles on a
// triangular or round bottom, the filled circle, the force main and the modified basket handle.

#include "xsect/ShapeFilledCircular.h"
#include "xsect/ShapeForceMain.h"
#include "xsect/ShapeModBasket.h"
#include "xsect/ShapeParabolic.h"
#include "xsect/ShapePowerFunc.h"
#include "xsect/ShapeRectRound.h"
#include "xsect/ShapeRectTriang.h"
#include "xsect/ShapeRectangleClosed.h"
#include "xsect/ShapeRectangleOpen.h"
#include "xsect/ShapeTrapezoidal.h"
#include "xsect/ShapeTriangular.h"

#include "network/Const.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::Simulation {
namespace {

constexpr double kPi = std::numbers::pi;

// The numbers follow from height 1 and width 2: the area is 2 and the perimeter with the lid is 6,
// so the full radius is 1/3. From 97 % of the area up, the section factor is not computed from the
// radius but runs linearly from sMax to sFull. The area share 0.985 is halfway between 0.97 and 1
// and therefore has to give the mean of the two.
TEST(ShapeRectangleClosed, CrownBlendRunsFromPeakToFullSectionFactor) {
    ShapeRectangleClosed r(1.0, 2.0);
    EXPECT_DOUBLE_EQ(r.rFull, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(r.GetSofA(0.985 * r.aFull), 0.5 * (r.sMax + r.sFull));
    EXPECT_DOUBLE_EQ(r.GetSofA(r.aFull), r.sFull);
    // Continuous at 97 %: the value from below is sMax, the blend starts there.
    const double aBlend = ShapeRectangleClosed::AlphaMax * r.aFull;
    EXPECT_DOUBLE_EQ(r.GetSofA(aBlend), r.sMax);
    // The next representable number above the joint forces the blend branch, so this line and the
    // one before compare both branches at practically the same area.
    EXPECT_NEAR(r.GetSofA(std::nextafter(aBlend, 1e9)), r.sMax, 1e-12);
    // The derivative is the constant slope of the blend, whose length is 3 % of the full area. It
    // is negative when sMax exceeds sFull.
    EXPECT_DOUBLE_EQ(r.GetdSdA(0.99 * r.aFull), (r.sFull - r.sMax) / (0.03 * r.aFull));
    // The lid's share of the perimeter grows to the whole width at the full area.
    EXPECT_DOUBLE_EQ(r.GetRofA(r.aFull), r.rFull);
    // The second argument is Q^2/g. With width 2 and depth 1 the area is 2, and A^3/W = 8/2 = 4.
    EXPECT_DOUBLE_EQ(r.CalcYcrit(0.0, 4.0), 1.0);
}

// With no lid there is no drop in the section factor near the top, so its maximum lies at the full
// area and equals the full value.
TEST(ShapeRectangleOpen, RadiusNeverIncludesTheTop) {
    const ShapeRectangleOpen r(1.5, 2.0);
    EXPECT_TRUE(r.isOpen);
    EXPECT_EQ(r.sMax, r.sFull);
    EXPECT_EQ(r.aMax, r.aFull);
    EXPECT_DOUBLE_EQ(r.GetRofA(r.aFull), 3.0 / 5.0);
    // The walls are taken to go on above the full depth. The doubled area 6 means depth 3, hence a
    // wetted perimeter of 2 + 2 * 3 = 8.
    EXPECT_DOUBLE_EQ(r.GetRofA(2.0 * r.aFull), 6.0 / 8.0);
    // Far above the full depth of 1.5 the width is still that of the floor; an open section gets
    // no clamp below the crown.
    EXPECT_DOUBLE_EQ(r.GetWidth(10.0), 2.0);
}

// The two classes get their results from separate formulas, so each one checks the other. With
// both side slopes zero, the quadratic for the depth loses its square term, and GetYofA must still
// return the depth instead of dividing by zero.
TEST(ShapeTrapezoidal, WithVerticalSidesIsTheOpenRectangle) {
    const ShapeTrapezoidal t(1.5, 2.0, 0.0, 0.0);
    const ShapeRectangleOpen r(1.5, 2.0);
    EXPECT_DOUBLE_EQ(t.aFull, r.aFull);
    EXPECT_DOUBLE_EQ(t.rFull, r.rFull);
    for (double y : {0.1, 0.7, 1.5}) {
        EXPECT_DOUBLE_EQ(t.GetAofY(y), r.GetAofY(y));
        EXPECT_DOUBLE_EQ(t.GetYofA(r.GetAofY(y)), y);
        EXPECT_DOUBLE_EQ(t.GetRofA(r.GetAofY(y)), r.GetRofA(r.GetAofY(y)));
        EXPECT_NEAR(t.GetdSdA(r.GetAofY(y)), r.GetdSdA(r.GetAofY(y)), 1e-12);
    }
}

TEST(ShapeTrapezoidal, SlopedSidesGiveTheTrapezoidGeometry) {
    const ShapeTrapezoidal t(2.0, 3.0, 1.0, 2.0);
    // The top width is the floor plus the full depth times the sum of the slopes, 3 + 2 * (1 + 2)
    // = 9.
    EXPECT_DOUBLE_EQ(t.wMax, 3.0 + 2.0 * 3.0);
    EXPECT_DOUBLE_EQ(t.GetAofY(1.0), 3.0 + 1.5);
    EXPECT_DOUBLE_EQ(t.GetWofY(1.0), 6.0);
    // Depth from area solves 1.5 y^2 + 3 y = 4.5, where 1.5 is the mean of the two side slopes;
    // the positive root is 1.
    EXPECT_NEAR(t.GetYofA(4.5), 1.0, 1e-15);
    // Each bank adds depth * sqrt(1 + slope^2) to the wetted perimeter. The banks must be summed
    // separately here, because the mean slope 1.5 would give a different length.
    EXPECT_DOUBLE_EQ(t.GetRofY(1.0), 4.5 / (3.0 + std::sqrt(2.0) + std::sqrt(5.0)));
    EXPECT_DOUBLE_EQ(t.Slope(), 1.5);
}

TEST(ShapeTriangular, CriticalDepthInClosedForm) {
    ShapeTriangular t(1.0, 2.0);
    EXPECT_DOUBLE_EQ(t.sideSlope, 1.0);
    EXPECT_DOUBLE_EQ(t.aFull, 1.0);
    // With side slope 1 the area is y^2 and the width 2y, so A^3/W = y^5/2. Setting that to 0.5
    // gives depth 1.
    EXPECT_DOUBLE_EQ(t.CalcYcrit(0.0, 0.5), 1.0);
    // Critical flow at that depth: Q^2/g = A^3/W.
    const double y = t.CalcYcrit(0.0, 0.02);
    EXPECT_NEAR(std::pow(t.GetAofY(y), 3) / t.GetWofY(y), 0.02, 1e-14);
}

TEST(ShapeParabolic, AreaAndPerimeterOfTheParabola) {
    ShapeParabolic p(1.0, 2.0);
    // A parabola fills two thirds of its enclosing rectangle, here 2/3 * 2 * 1.
    EXPECT_DOUBLE_EQ(p.aFull, 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(p.GetAofY(1.0), p.aFull);
    // Arc length of y = x^2 from -1 to 1.
    const double arc = std::sqrt(5.0) + std::asinh(2.0) / 2.0;
    EXPECT_NEAR(p.rFull, p.aFull / arc, 1e-14);
    // For this section A^3/W comes to 32/27 * y^4, so 0.3 leads to a depth of about 0.709, inside
    // the section.
    const double y = p.CalcYcrit(0.0, 0.3);
    EXPECT_NEAR(std::pow(p.GetAofY(y), 3) / p.GetWofY(y), 0.3, 1e-12);
}

// The third argument is the exponent. At 1 the walls are straight, which gives the general
// formulas an exact reference in the triangle of the same height and width.
TEST(ShapePowerFunc, ExponentOneIsATriangle) {
    ShapePowerFunc p(1.0, 2.0, 1.0);
    ShapeTriangular t(1.0, 2.0);
    EXPECT_DOUBLE_EQ(p.aFull, t.aFull);
    EXPECT_NEAR(p.rFull, t.rFull, 1e-14);
    EXPECT_NEAR(p.GetRofY(0.37), t.GetRofY(0.37), 1e-14);
    EXPECT_NEAR(p.CalcYcrit(0.0, 0.2), t.CalcYcrit(0.0, 0.2), 1e-14);
    EXPECT_FALSE(p.isOpen);
}

TEST(ShapeRectTriang, BottomAndRectangleJoin) {
    const ShapeRectTriang r(2.0, 2.0, 0.5);
    EXPECT_DOUBLE_EQ(r.aTri, 0.5);
    // The triangle of depth 0.5 holds 0.5 * 2 * 0.5 = 0.5, and the rectangle above it 2 * 1.5 = 3,
    // together 3.5.
    EXPECT_DOUBLE_EQ(r.aFull, 2.0 * 1.75);
    EXPECT_DOUBLE_EQ(r.GetAofY(0.5), 0.5);
    EXPECT_DOUBLE_EQ(r.GetAofY(1.0), 1.5);
    EXPECT_DOUBLE_EQ(r.GetYofA(1.5), 1.0);
    // One step to each side of the joint selects the triangle formula and then the rectangle
    // formula. A perimeter that left out the sloping bottom would show up here as a jump.
    EXPECT_NEAR(r.GetRofY(std::nextafter(0.5, 0.0)), r.GetRofY(std::nextafter(0.5, 1.0)), 1e-9);
    const double aBlend = ShapeRectTriang::AlphaMax * r.aFull;
    EXPECT_DOUBLE_EQ(r.GetSofA(aBlend), r.sMax);
    EXPECT_NEAR(r.GetSofA(std::nextafter(aBlend, 1e9)), r.sMax, 1e-12);
}

TEST(ShapeRectRound, SmallRadiusBecomesHalfTheWidth) {
    const ShapeRectRound r(2.0, 1.0, 0.2);
    EXPECT_DOUBLE_EQ(r.rBot, 0.5);
    EXPECT_DOUBLE_EQ(r.yBot, 0.5);
    EXPECT_NEAR(r.aBot, kPi / 8.0, 1e-15);
    EXPECT_NEAR(r.aFull, 1.5 + kPi / 8.0, 1e-15);
}

// The wetted arc of the bottom is 2 r acos(1 - y/r); with it the radius is continuous where the bottom
// meets the walls and follows the segment geometry below.
TEST(ShapeRectRound, HydraulicRadiusFollowsTheBottomArc) {
    // Radius 1.5 exceeds half the width, so the bottom is a flat circular segment and not a half
    // circle.
    const ShapeRectRound r(2.0, 2.0, 1.5);
    const double below = std::nextafter(r.yBot, 0.0);
    const double above = std::nextafter(r.yBot, 1e9);
    EXPECT_NEAR(r.GetRofY(below), r.GetRofY(above), 1e-9);
    const double y = 0.5 * r.yBot;
    // The angle that the wetted arc spans at the circle's centre. The segment area and the arc
    // length r * phi both follow from it, independently of the class under test.
    const double phi = 2.0 * std::acos(1.0 - y / r.rBot);
    const double area = r.rBot * r.rBot * (phi - std::sin(phi)) / 2.0;
    EXPECT_NEAR(r.GetAofY(y), area, 1e-14);
    EXPECT_NEAR(r.GetRofY(y), area / (r.rBot * phi), 1e-14);
    EXPECT_NEAR(r.GetYofA(area), y, 1e-3 * y);
    // Half the full area lies above the rounded bottom, so this compares the two ways to the
    // radius in the part with vertical walls.
    EXPECT_NEAR(r.GetRofA(r.aFull * 0.5), r.GetRofY(r.GetYofA(r.aFull * 0.5)), 1e-12);
}

// Depths count from the top of the sediment, not from the pipe's invert. With 0.2 of fill, depth
// 0.3 in the section is depth 0.5 in the circle.
TEST(ShapeFilledCircular, SedimentIsRemovedFromTheCircle) {
    const ShapeFilledCircular f(1.0, 0.2);
    const ShapeCircular c(1.0);
    EXPECT_DOUBLE_EQ(f.yFull, 0.8);
    EXPECT_DOUBLE_EQ(f.wBot, c.GetWofY(0.2));
    // The exact chord at depth 0.2 is 2 * sqrt(0.2 * 0.8) = 0.8; the tolerance allows for the
    // circle's own accuracy.
    EXPECT_NEAR(f.wBot, 0.8, 1e-3);
    EXPECT_DOUBLE_EQ(f.GetAofY(0.0), 0.0);
    EXPECT_DOUBLE_EQ(f.GetAofY(f.yFull), f.aFull);
    EXPECT_NEAR(f.GetYofA(f.GetAofY(0.3)), 0.3, 2e-3);
    EXPECT_DOUBLE_EQ(f.GetWofY(0.3), c.GetWofY(0.5));
    // At zero depth the surface is already as wide as the sediment bed, but there is no area, so
    // the radius has to be zero.
    EXPECT_DOUBLE_EQ(f.GetRofY(0.0), 0.0);
    // Evaluating the circle leaves the section's own full values alone.
    const double aFull = f.aFull;
    (void)f.GetRofA(0.4);
    EXPECT_EQ(f.aFull, aFull);
}

TEST(ShapeForceMain, FrictionLaws) {
    const ShapeForceMain hw(1.0, 120.0, ShapeForceMain::HazenWilliams);
    EXPECT_DOUBLE_EQ(hw.sFull, hw.aFull * std::pow(hw.rFull, 0.63));
    EXPECT_DOUBLE_EQ(hw.sMax, 1.06949 * hw.sFull);
    EXPECT_DOUBLE_EQ(hw.GetRoughFactor(1.0), Const::GRAVITY / std::pow(1.318 * 120.0, 1.852));
    // The 100 is the diameter 1 divided by the slope 0.01.
    EXPECT_DOUBLE_EQ(hw.GetEquivN(0.01), 1.067 / 120.0 * std::pow(100.0, 0.04));
    const ShapeForceMain dw(1.0, 0.001, ShapeForceMain::DarcyWeisbach);
    // 0.0625 is 1/8 divided by the argument 2.
    EXPECT_DOUBLE_EQ(dw.GetRoughFactor(2.0), 0.0625);
    // The very high Reynolds number puts the factor in the fully rough range, where it depends on
    // the relative roughness alone.
    const double f = ShapeForceMain::frictionFactor(0.001, 0.25, 1e12);
    EXPECT_DOUBLE_EQ(dw.GetEquivN(0.01), std::sqrt(f / 185.0));
    // Neither number stands for one of the two friction laws. Both functions must then answer
    // zero.
    for (int law : {2, -1}) {
        const ShapeForceMain other(1.0, 0.001, static_cast<ProjectOptions::ForceMainType>(law));
        EXPECT_EQ(other.GetRoughFactor(1.0), 0.0);
        EXPECT_EQ(other.GetEquivN(0.01), 0.0);
    }
}

TEST(ShapeForceMain, FrictionFactorIsContinuousAcrossTheFlowRegimes) {
    const double e = 0.0005;
    const double r = 0.25;
    EXPECT_DOUBLE_EQ(ShapeForceMain::frictionFactor(e, r, 1000.0), 0.064);
    // 6.4 is 64/10 and not 64/1: the Reynolds number is held at 10 or more, which keeps the
    // laminar formula from growing without bound as the flow stops.
    EXPECT_DOUBLE_EQ(ShapeForceMain::frictionFactor(e, r, 1.0), 6.4);
    // Each pair straddles a regime limit, at 2000 and at 4000, so a jump between neighbouring
    // formulas would exceed the tolerance.
    EXPECT_NEAR(ShapeForceMain::frictionFactor(e, r, 2000.0), ShapeForceMain::frictionFactor(e, r, 2000.0001),
                1e-6);
    EXPECT_NEAR(ShapeForceMain::frictionFactor(e, r, 3999.9999), ShapeForceMain::frictionFactor(e, r, 4000.0),
                1e-6);
    // Fully rough: 0.25 / log10(e / 3.7 / D)^2.
    EXPECT_DOUBLE_EQ(ShapeForceMain::frictionFactor(e, r, 2e10), 0.25 / std::pow(std::log10(e / 3.7), 2));
}

TEST(ShapeModBasket, RectangleBelowHalfCircleAbove) {
    const ShapeModBasket m(2.0, 1.0);
    // The half circle has radius 0.5, half the width, which leaves 2 - 0.5 = 1.5 for the walls.
    EXPECT_DOUBLE_EQ(m.yRect, 1.5);
    EXPECT_DOUBLE_EQ(m.aFull, 1.5 + kPi / 8.0);
    EXPECT_DOUBLE_EQ(m.GetAofY(1.0), 1.0);
    EXPECT_DOUBLE_EQ(m.GetWofY(1.0), 1.0);
    EXPECT_EQ(m.GetWofY(0.0), 1.0); // the flat floor is as wide as the walls
    // At 0.25 above the springline the half chord is sqrt(0.5^2 - 0.25^2), and twice that is
    // sqrt(0.75).
    EXPECT_NEAR(m.GetWofY(1.75), std::sqrt(0.75), 2e-3);
    // Rectangle plus the half circle's part up to 0.25 above the springline.
    EXPECT_NEAR(m.GetAofY(1.75), 1.5 + 0.25 * std::sqrt(0.1875) + 0.25 * std::asin(0.5), 2e-3);
    EXPECT_NEAR(m.GetRofA(m.aFull), m.rFull, 1e-6);
    EXPECT_DOUBLE_EQ(m.GetRofA(1.0), 1.0 / 3.0); // floor and two walls of height 1
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
