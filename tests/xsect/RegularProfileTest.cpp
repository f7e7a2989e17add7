// Regular special profiles: tables and full values from width tables, worked out by hand or against the
// closed forms of the shapes the tables draw, and the refusal of unusable tables.

#include "xsect/RegularProfile.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/ShapeCustom.h"
#include "xsect/ShapeRectangleClosed.h"
#include "xsect/ShapeTrapezoidal.h"

#include <FluvioInterface/ISonderprofil.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

using FluvioInterface::Table;

// Fixture that feeds tables through Init just as an imported record would arrive, then lets the
// tests read the results and the last message from sim. GoogleTest builds a new fixture for each
// test, so profiles and messages do not carry over between tests, though they do between the cases
// of one test.
class RegularProfileTest : public ::testing::Test {
protected:
    // Units are set before the first profile is added. The expected values count on it: a height
    // of 3.0, for instance, must come back as yFull 3.0.
    RegularProfileTest() { sim.SetUnitUS(); }

    // Rows are {height, width} pairs relative to the profile height, so only height carries a
    // dimension. Returns the profile even when Init refuses the table, which lets the tests
    // inspect what a refusal leaves behind. The caller must not delete it.
    RegularProfile& Add(const Table& rows, bool closed, double height = 1.0,
                        const std::wstring& name = L"P") {
        FluvioInterface::Sonderprofil values;
        values.Name = name;
        values.Tabelle = rows;
        values.Profilhoehe = height;
        values.Profilbreite = height;
        values.Geschlossen = closed;
        auto* profile = new RegularProfile(sim); // owned by the registry
        profile->Init(FluvioInterface::SonderprofilRecord(values));
        return *profile;
    }

    FluvioSimulationImpl sim;
};

// One table with its expected results at profile height 1. The vectors a, r and w hold shares of
// aFull, rFull and wMax, so they end at 1 whatever the size of the shape; they need equal lengths
// because one index runs through all three.
struct TableCase {
    const char* what;
    Table rows;
    bool closed;
    double aFull, rFull, wMax, sMax, aMax;
    std::vector<double> a, r, w;
};

TEST_F(RegularProfileTest, TablesAndFullValuesMatchTheHandValues) {
    // The first row {0.5, 1} leaves a point at height 0, so each sloping side spans 0.5 across and
    // 0.5 up, sqrt(0.5) long. With 0.5 + 0.5 of upright wall and a lid of 1 the perimeter is about
    // 3.414, around an area of 0.25 + 0.5 = 0.75.
    const double floorPoint = 2.0 * std::sqrt(0.5) + 1.0 + 1.0; // two walls from a floor point, wall, lid
    const std::vector<TableCase> cases = {
        {"square: floor, two walls and lid wetted",
         {{0, 1}, {1, 1}},
         true,
         1.0,
         0.25,
         1.0,
         std::pow(0.25, 2.0 / 3.0),
         1.0,
         {0, 1},
         {0, 1},
         {1, 1}},
        {"open square: no lid",
         {{0, 1}, {1, 1}},
         false,
         1.0,
         1.0 / 3.0,
         1.0,
         std::pow(1.0 / 3.0, 2.0 / 3.0),
         1.0,
         {0, 1},
         {0, 1},
         {1, 1}},
        {"shape starting from a point on the floor",
         {{0.5, 1}, {1, 1}},
         true,
         0.75,
         0.75 / floorPoint,
         1.0,
         0.75 * std::pow(0.75 / floorPoint, 2.0 / 3.0),
         0.75,
         {0, 1},
         {0, 1},
         {0, 1}},
        // Entry 1 at half height, however the rows are spaced: area 0.5 over floor 1 and walls 0.5.
        {"three rows give three entries at equal depth steps",
         {{0, 1}, {0.2, 1}, {1, 1}},
         true,
         1.0,
         0.25,
         1.0,
         std::pow(0.25, 2.0 / 3.0),
         1.0,
         {0, 0.5, 1},
         {0, 1, 1},
         {1, 1, 1}},
        // The row above the crown counts as the crown; the bad row after it is never read.
        {"rows after the first one at the crown are ignored",
         {{0, 1}, {1.5, 1}, {0.2, -5}},
         true,
         1.0,
         0.25,
         1.0,
         std::pow(0.25, 2.0 / 3.0),
         1.0,
         {0, 0.5, 1},
         {0, 1, 1},
         {1, 1, 1}},
        // A V of depth 1 and top width 2: entry 1 at depth 0.5 has area 0.25 and walls 2 sqrt(0.5).
        {"open V",
         {{0, 0}, {1, 2}},
         false,
         1.0,
         1.0 / (2.0 * std::sqrt(2.0)),
         2.0,
         std::pow(1.0 / (2.0 * std::sqrt(2.0)), 2.0 / 3.0),
         1.0,
         {0, 1},
         {0, 1},
         {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RegularProfile& p = Add(c.rows, c.closed);
        ASSERT_TRUE(p.IsUsable());
        // The number is not reset between the cases, so a message from an earlier table would show
        // here too.
        EXPECT_EQ(sim.lastNumber, 0);
        EXPECT_NEAR(p.aFull, c.aFull, 1e-12);
        EXPECT_NEAR(p.rFull, c.rFull, 1e-12);
        EXPECT_NEAR(p.wMax, c.wMax, 1e-12);
        EXPECT_NEAR(p.sMax, c.sMax, 1e-12);
        EXPECT_NEAR(p.aMax, c.aMax, 1e-12);
        // Fatal on a mismatch, because the loop below indexes the profile's tables with the
        // expected length.
        ASSERT_EQ(p.aTable.size(), c.a.size());
        for (std::size_t i = 0; i < c.a.size(); ++i) {
            EXPECT_NEAR(p.aTable[i], c.a[i], 1e-12) << i;
            EXPECT_NEAR(p.rTable[i], c.r[i], 1e-12) << i;
            EXPECT_NEAR(p.wTable[i], c.w[i], 1e-12) << i;
        }
    }
}

// Area grows with the square of the height, radius and width with the height itself. Relative
// width 2 gives area 2 and radius 2 / 6, which at height 3 become 2 * 9 = 18 and 3 / 3 = 1.
TEST_F(RegularProfileTest, SectionScalesTheRelativeValuesWithTheProfileHeight) {
    const RegularProfile& p = Add({{0, 2}, {1, 2}}, true, 3.0);
    ASSERT_NE(p.xsect, nullptr);
    const auto* section = dynamic_cast<const ShapeCustom*>(p.xsect.get());
    ASSERT_NE(section, nullptr);
    // Comparing addresses shows that the section refers to this very profile and holds no copy, so
    // the profile has to live as long as its section.
    EXPECT_EQ(&section->profile, &p);
    // A closed rectangle 3 high and 6 wide: area 18, perimeter 18.
    EXPECT_DOUBLE_EQ(section->yFull, 3.0);
    EXPECT_DOUBLE_EQ(section->aFull, 18.0);
    EXPECT_DOUBLE_EQ(section->rFull, 1.0);
    EXPECT_DOUBLE_EQ(section->wMax, 6.0);
    EXPECT_FALSE(section->isOpen);
    EXPECT_FALSE(section->isIrregular);
}

// Circle of diameter 1 drawn as widths 2 sqrt(h (1 - h)) at n equally spaced heights.
Table CircleRows(int n) {
    // Needs n of at least 2, since the heights divide by n - 1. For n = 11 they step by 0.1, and
    // the row at 0.5 gets the full width of 1. The clamp keeps a negative value out of the root,
    // which would yield NaN.
    Table rows;
    for (int i = 0; i < n; ++i) {
        const double h = static_cast<double>(i) / (n - 1);
        rows.push_back({h, 2.0 * std::sqrt(std::max(h * (1.0 - h), 0.0))});
    }
    return rows;
}

TEST_F(RegularProfileTest, CircleWidthTableConvergesToTheCircle) {
    const double area = std::numbers::pi / 4.0;
    const double radius = 0.25;
    // Starting at the largest double lets the first table pass both comparisons with a previous
    // error.
    double previousAreaError = std::numeric_limits<double>::max();
    double previousRadiusError = std::numeric_limits<double>::max();
    for (const int n : {11, 26, 51, 101}) {
        SCOPED_TRACE(n);
        const RegularProfile& p = Add(CircleRows(n), true, 1.0, L"K" + std::to_wstring(n));
        ASSERT_TRUE(p.IsUsable());
        // The polygon of the rows lies inside the circle, so its area is a little smaller; halving the row
        // spacing more than halves the error.
        const double areaError = (area - p.aFull) / area;
        const double radiusError = std::fabs(p.rFull - radius) / radius;
        EXPECT_GT(areaError, 0.0);
        EXPECT_LT(areaError, 2.0 / (n - 1.0));
        // The row spacings are 0.1, 0.04, 0.02 and 0.01, so each step at least halves the spacing.
        // The factor 1.9 therefore demands roughly first-order convergence or better.
        EXPECT_LT(areaError, previousAreaError / 1.9);
        EXPECT_LT(radiusError, previousRadiusError);
        // With 26 rows none lies at half height: the widest, at 0.48 and 0.52, measure about
        // 0.9992, well within the 0.02 allowed there.
        EXPECT_NEAR(p.wMax, 1.0, 0.5 / (n - 1.0) + 1e-12);
        previousAreaError = areaError;
        previousRadiusError = radiusError;
    }
    // After the loop these hold the errors of the finest table, 101 rows.
    EXPECT_LT(previousAreaError, 2e-3);
    EXPECT_LT(previousRadiusError, 1e-3);
}

TEST_F(RegularProfileTest, RectangleAndTrapezoidTablesMatchTheirClosedForms) {
    Table rectangle, trapezoid;
    for (int i = 0; i <= 10; ++i) {
        const double h = i / 10.0;
        rectangle.push_back({h, 1.5});
        trapezoid.push_back({h, 0.8 + 2.0 * 0.5 * h}); // bottom 0.8, both sides 1 : 2 (0.5 horizontal)
    }
    const double depth = 2.0;
    const ShapeRectangleClosed box(depth, 1.5 * depth);
    // Bottom width scales with the depth to 1.6, but the side slopes are ratios and stay 0.5. The
    // top is then 1.6 + 2 * 0.5 * 2 = 3.6 wide, matching the last row's 1.8 * 2.
    const ShapeTrapezoidal channel(depth, 0.8 * depth, 0.5, 0.5);
    // Holds references only, so the sections and closed forms must outlive the loop; all of them
    // live until the test ends.
    struct Pair {
        const char* what;
        const Xsect& drawn;
        const Xsect& closedForm;
    };
    const RegularProfile& p1 = Add(rectangle, true, depth, L"R");
    const RegularProfile& p2 = Add(trapezoid, false, depth, L"T");
    // Both sections are dereferenced in the loop's list, so a missing one has to stop the test
    // here.
    ASSERT_NE(p1.xsect, nullptr);
    ASSERT_NE(p2.xsect, nullptr);
    for (const Pair& c :
         {Pair{"closed rectangle", *p1.xsect, box}, Pair{"open trapezoid", *p2.xsect, channel}}) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.drawn.aFull, c.closedForm.aFull, 1e-12);
        EXPECT_NEAR(c.drawn.rFull, c.closedForm.rFull, 1e-12);
        EXPECT_NEAR(c.drawn.wMax, c.closedForm.wMax, 1e-12);
        // At the table's depths below the crown (the closed form's crown region is its own).
        for (int i = 1; i <= 9; ++i) {
            // Runs from 0.2 to 1.8. At y = 1 the trapezoid is 2.6 wide and its area is (1.6 + 2.6)
            // / 2 = 2.1.
            const double y = depth * i / 10.0;
            EXPECT_NEAR(c.drawn.GetAofY(y), c.closedForm.GetAofY(y), 1e-9) << y;
            EXPECT_NEAR(c.drawn.GetWofY(y), c.closedForm.GetWofY(y), 1e-9) << y;
            EXPECT_NEAR(c.drawn.GetRofY(y), c.closedForm.GetRofY(y), 1e-9) << y;
        }
    }
}

struct BadTable {
    const char* what;
    Table rows;
};

// Each table breaks one condition for a drawable shape, and each must end in the same state: a
// fatal message naming the profile, no section and empty tables.
TEST_F(RegularProfileTest, UnusableTablesGetTheirMessageAndNoSection) {
    const std::vector<BadTable> cases = {
        {"no row", {}},
        {"a single row at the floor", {{0, 1}}},
        {"a single row above the floor", {{0.5, 1}}},
        {"first row at the crown", {{1, 1}, {1, 1}}},
        {"first row below the floor", {{-0.1, 1}, {1, 1}}},
        {"negative first width", {{0, -1}, {1, 1}}},
        {"negative later width", {{0, 1}, {0.5, -1}, {1, 1}}},
        {"heights going down", {{0, 1}, {0.6, 1}, {0.4, 1}, {1, 1}}},
        {"no width anywhere", {{0, 0}, {1, 0}}},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the number left by the previous case would satisfy the check even if
        // the current table raised no message.
        sim.lastNumber = 0;
        // A name of its own, B1 to B9, ties the message text to this case, since lastMessage is
        // not cleared.
        const std::wstring name = L"B" + std::to_wstring(++i);
        const RegularProfile& p = Add(c.rows, true, 1.0, name);
        EXPECT_EQ(sim.lastNumber, static_cast<int32_t>(MessageId::SpecialProfileInvalid));
        EXPECT_EQ(sim.lastLevel, ErrorLevel::Fatal);
        EXPECT_NE(sim.lastMessage.find(name), std::wstring::npos);
        EXPECT_FALSE(p.IsUsable());
        EXPECT_EQ(p.xsect, nullptr);
        EXPECT_TRUE(p.aTable.empty());
    }
}

TEST_F(RegularProfileTest, NonFiniteRowsAndHeightsAreReportedAsTheirValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with every number, so a check for falling heights alone could let it
    // through. The expected message is about the value, not about the table.
    const RegularProfile& row = Add({{0, 1}, {nan, 1}}, true, 1.0, L"N1");
    EXPECT_EQ(sim.lastNumber, static_cast<int32_t>(MessageId::ValueNotFinite));
    EXPECT_FALSE(row.IsUsable());
    // The table itself is usable here; only the height of 0, which is finite but not positive,
    // causes the refusal. The expected number differs from the one before, so a leftover message
    // cannot pass for it.
    const RegularProfile& height = Add({{0, 1}, {1, 1}}, true, 0.0, L"N2");
    EXPECT_EQ(sim.lastNumber, static_cast<int32_t>(MessageId::ValueNotPositive));
    EXPECT_FALSE(height.IsUsable());
    EXPECT_EQ(height.xsect, nullptr);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
