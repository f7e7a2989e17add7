// Critical depth: enumeration for near-circular sections, bracketed Ridder search for the others.

#include "ShapeCatalogue.h"

#include "network/Const.h"
#include "xsect/ShapeCircular.h"
#include "xsect/ShapeMaul.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvo::Fluvio::Simulation {
namespace {

double CriticalFlow(const Xsect& x, double y) {
    const double a = x.GetAofY(y);
    return a * std::sqrt(Const::GRAVITY * a / x.GetWofY(y));
}

TEST(CriticalDepth, OfNoFlowIsZeroForEveryShape) {
    for (const Testing::NamedShape& shape : Testing::AllShapes()) {
        std::unique_ptr<Xsect> x = shape.make();
        EXPECT_EQ(x->GetYcrit(0.0), 0.0) << shape.name;
        x->nearCircular = true;
        EXPECT_EQ(x->GetYcrit(0.0), 0.0) << shape.name;
    }
}

TEST(CriticalDepth, IsBelowTheCrownAndFiniteForEveryShape) {
    for (const Testing::NamedShape& shape : Testing::AllShapes()) {
        for (bool nearCircular : {false, true}) {
            std::unique_ptr<Xsect> x = shape.make();
            x->nearCircular = nearCircular;
            for (double q : {1e-4, 0.3, 3.0, 30.0, 1e4}) {
                const double y = x->GetYcrit(q);
                EXPECT_TRUE(std::isfinite(y)) << shape.name << " q " << q;
                EXPECT_LE(y, x->yFull) << shape.name << " q " << q;
            }
        }
    }
}

// At low flows the water runs in the invert, where a width table that misses an entry or a section that
// reports no width over its floor leaves the search without a root.
TEST(CriticalDepth, AtLowFlowsMeetsTheCriticalFlowForEveryShape) {
    constexpr double kAccuracy = 0.002; // twice the depth accuracy of the search [ft]
    for (const Testing::NamedShape& shape : Testing::AllShapes()) {
        for (bool nearCircular : {false, true}) {
            std::unique_ptr<Xsect> x = shape.make();
            x->nearCircular = nearCircular;
            double previous = 0.0;
            for (double q : {1e-3, 4e-3, 1.6e-2, 6.4e-2}) {
                const double y = x->GetYcrit(q);
                EXPECT_GT(y, previous) << shape.name << " q " << q << " nearCircular " << nearCircular;
                previous = y;
                if (nearCircular)
                    continue; // the enumeration interpolates between 25 depths
                EXPECT_GT(CriticalFlow(*x, y + kAccuracy), q) << shape.name << " q " << q;
                if (y > kAccuracy) {
                    EXPECT_LT(CriticalFlow(*x, y - kAccuracy), q) << shape.name << " q " << q;
                }
            }
        }
    }
}

TEST(CriticalDepth, OfAFlowThatIsNoFiniteNumberReturnsForEveryShape) {
    // The enumeration once started from a NaN depth converted to an index and counted for ever.
    for (const Testing::NamedShape& shape : Testing::AllShapes()) {
        for (bool nearCircular : {false, true}) {
            std::unique_ptr<Xsect> x = shape.make();
            x->nearCircular = nearCircular;
            for (double q : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
                const double y = x->GetYcrit(q);
                EXPECT_FALSE(y > x->yFull) << shape.name << " q " << q;
            }
        }
    }
}

TEST(CriticalDepth, EnumerationInterpolatesBetweenItsDepths) {
    ShapeCircular c(1.5);
    c.nearCircular = true;
    const double dy = c.yFull / 25.0;
    const double q = 0.5 * (CriticalFlow(c, 12.0 * dy) + CriticalFlow(c, 13.0 * dy));
    EXPECT_NEAR(c.GetYcrit(q), 12.5 * dy, 1e-12);
    const double q2 = 0.25 * CriticalFlow(c, 3.0 * dy) + 0.75 * CriticalFlow(c, 4.0 * dy);
    EXPECT_NEAR(c.GetYcrit(q2), 3.75 * dy, 1e-12);
}

TEST(CriticalDepth, EnumerationAboveEveryCriticalFlowGivesTheFullDepth) {
    ShapeCircular c(1.0);
    c.nearCircular = true;
    EXPECT_EQ(c.GetYcrit(1e3), c.yFull);
}

TEST(CriticalDepth, RidderMeetsTheCriticalFlow) {
    ShapeMaul m(1.5);
    for (double q : {0.2, 1.0, 4.0}) {
        const double y = m.GetYcrit(q);
        ASSERT_GT(y, 0.0);
        // Ridder stops at a depth accuracy of 0.001 ft.
        EXPECT_LT(CriticalFlow(m, y - 0.002), q) << q;
        EXPECT_GT(CriticalFlow(m, y + 0.002), q) << q;
        EXPECT_EQ(m.targetFlow, q);
    }
}

TEST(CriticalDepth, RidderAboveTheFlowAt99PercentGivesTheFullDepth) {
    ShapeMaul m(1.0);
    const double q = 1.01 * CriticalFlow(m, 0.99 * m.yFull);
    EXPECT_EQ(m.GetYcrit(q), m.yFull);
    EXPECT_EQ(m.targetFlow, 0.0); // the search ended before the Ridder phase
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
