// The committed shape tables: they are what the generator derives today, and they keep the conventions of
// the relative tables (ends, monotone areas and depths, peaks where the catalogue puts them).

#include "xsect/tables/ShapeTables.h"

// The generator's library is linked when the tools are built.
#if __has_include("TableDerivation.h")
#include "TableDerivation.h"
// Finding the header decides which tests exist. Tests that call the generator are compiled only
// under this macro, while those that read just the committed arrays are built either way. Where
// the header is found, the generator's library must be linked too.
#define FLUVIO_HAS_SHAPEGEN 1
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace Orvo::Fluvio::Simulation {
namespace {

// An absolute bound, enough for rounding differences because the tables hold relative values of
// the order of 1.
constexpr double kRegenerationTolerance = 1e-12;

#ifdef FLUVIO_HAS_SHAPEGEN
// The derivation runs at the first call and its result is kept until the program ends, so the
// tests that need it share one run and may hold references into it.
const std::vector<ShapeGen::DerivedShape>& Derived() {
    static const std::vector<ShapeGen::DerivedShape> shapes = ShapeGen::DeriveAllShapes();
    return shapes;
}

#endif

// Searches the table list by exact name and returns a view of the table found, without copying its
// values.
std::span<const double> Committed(const std::string& name) {
    for (const ShapeTables::NamedTable& t : ShapeTables::AllTables)
        if (t.name == name)
            return t.values;
    // An unknown name yields an empty span. Callers have to check the size before they read or
    // look for a maximum.
    return {};
}

#ifdef FLUVIO_HAS_SHAPEGEN
// The comparison runs both ways: each derived table needs a committed one of the same length and
// values, and the final count reveals a committed table that the generator no longer produces.
TEST(ShapeTables, CommittedArraysMatchAFreshDerivation) {
    std::size_t derivedCount = 0;
    for (const ShapeGen::DerivedShape& shape : Derived()) {
        for (const ShapeGen::DerivedTable& table : shape.tables) {
            ++derivedCount;
            const std::span<const double> committed = Committed(table.name);
            // This has to stop the test, not just record a failure, because the loop below indexes
            // both arrays by the committed size. It also catches a name without a committed table,
            // whose size is zero.
            ASSERT_EQ(committed.size(), table.values.size()) << table.name;
            for (std::size_t i = 0; i < committed.size(); ++i)
                EXPECT_NEAR(committed[i], table.values[i], kRegenerationTolerance)
                    << table.name << "[" << i << "]";
        }
    }
    EXPECT_EQ(derivedCount, ShapeTables::AllTables.size()) << "a committed table is no longer derived";
}
#else
// Keeps the same test name in a build without the generator, so that the report shows it as
// skipped and it does not silently vanish.
TEST(ShapeTables, CommittedArraysMatchAFreshDerivation) {
    GTEST_SKIP() << "built without the table generator";
}
#endif

TEST(ShapeTables, EndsFollowTheConventions) {
    // The radius tables that start at 0.01; a table not named here has to start at zero.
    const std::map<std::string, double> radiusStart = {{"R_Circ", 0.01},         {"R_Egg", 0.01},
                                                       {"R_Horseshoe", 0.01},    {"R_BasketHandle", 0.01},
                                                       {"R_HorizEllipse", 0.01}, {"R_VertEllipse", 0.01}};
    for (const ShapeTables::NamedTable& t : ShapeTables::AllTables) {
        const std::string name(t.name);
        // The first letter of a table's name tells which quantity it holds, and the checks below
        // depend on it. A new table must keep to this naming.
        const char quantity = name[0];
        const double first = t.values.front();
        const double last = t.values.back();
        if (quantity == 'W') {
            // Open sections are still at their widest at the top, so their width ends at 1; closed
            // ones shrink to zero at the crown.
            const bool open = name == "W_Halbschale" || name.starts_with("W_RechteckSohleGeneigt");
            EXPECT_EQ(last, open ? 1.0 : 0.0) << name;
            // These sections have a flat strip at the invert, so their width begins at a share of
            // the greatest width: 0.2 or 0.4 instead of zero.
            const double expectedFirst = name.starts_with("W_RechteckSohleGeneigtHoriz2B")   ? 0.2
                                         : name.starts_with("W_RechteckSohleGeneigtHoriz4B") ? 0.4
                                                                                             : 0.0;
            EXPECT_EQ(first, expectedFirst) << name;
            // Width tables end here, because the rule below that the last entry is 1 does not hold
            // for closed sections.
            continue;
        }
        EXPECT_EQ(last, 1.0) << name;
        const auto it = radiusStart.find(name);
        EXPECT_EQ(first, it == radiusStart.end() ? 0.0 : it->second) << name;
    }
}

TEST(ShapeTables, AreasAndDepthsRiseAndSectionFactorsPeakOnce) {
    for (const ShapeTables::NamedTable& t : ShapeTables::AllTables) {
        const char quantity = t.name[0];
        if (quantity == 'A' || quantity == 'Y') {
            // The rise must be strict. Two equal neighbours would assign one area to two depths,
            // and the lookup could no longer be inverted there.
            for (std::size_t i = 1; i < t.values.size(); ++i)
                EXPECT_GT(t.values[i], t.values[i - 1]) << t.name << "[" << i << "]";
        }
        if (quantity == 'S') {
            // Of several equal maxima this finds the first, so the strict rise demanded up to the
            // peak also holds for a table with a flat top.
            const auto peak = std::max_element(t.values.begin(), t.values.end());
            for (auto it = t.values.begin() + 1; it <= peak; ++it)
                EXPECT_GT(*it, *(it - 1)) << t.name;
            // The entries are relative to the full section, so a peak above 1 means that the
            // section factor is largest before the section is full.
            EXPECT_GT(*peak, 1.0) << t.name;
            EXPECT_GE(peak - t.values.begin(), 45) << t.name << " peaks far below the crown";
        }
    }
}

// A top width table widens from the invert to the widest entry and narrows from there to the crown; every
// entry between the ends is a real width. A zero or a dip at one entry leaves the section without a water
// surface at those depths.
TEST(ShapeTables, WidthsWidenToTheWidestEntryAndNarrowAfterIt) {
    for (const ShapeTables::NamedTable& t : ShapeTables::AllTables) {
        if (t.name[0] != 'W')
            continue;
        const auto widest = std::max_element(t.values.begin(), t.values.end());
        // Leaves out both ends, where a width of zero is allowed. Writing i + 1 on the left avoids
        // subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < t.values.size(); ++i)
            EXPECT_GT(t.values[i], 0.0) << t.name << "[" << i << "]";
        // Equal neighbours are accepted on both sides, since vertical walls give a constant width.
        // The widest entry is the first of its equals, so the rest of such a stretch is checked as
        // part of the narrowing side.
        for (auto it = t.values.begin() + 1; it != t.values.end(); ++it) {
            if (it <= widest)
                EXPECT_GE(*it, *(it - 1)) << t.name << "[" << it - t.values.begin() << "]";
            else
                EXPECT_LE(*it, *(it - 1)) << t.name << "[" << it - t.values.begin() << "]";
        }
    }
}

// Fixes the peaks independently of the generator. If generator and committed tables changed
// together, the comparison with a fresh derivation would still pass, but this one would not.
TEST(ShapeTables, StatedPeaksAreTheLargestEntries) {
    const std::map<std::string, double> peaks = {{"S_Circ", 1.08208},
                                                 {"S_Egg", 1.06517},
                                                 {"S_Horseshoe", 1.07694},
                                                 {"S_BasketHandle", 1.06078},
                                                 {"S_Gothic", 1.065},
                                                 {"S_Catenary", 1.05},
                                                 {"S_SemiEllip", 1.05},
                                                 {"S_SemiCirc", 1.06637},
                                                 {"R_KreisGestreckt", 1.1967},
                                                 {"R_EiGedrueckt", 1.2448},
                                                 {"R_Drachen", 1.2155},
                                                 {"R_Parabel", 1.1802},
                                                 {"R_RechteckSohleGeneigt2zu1", 1.5411},
                                                 {"R_MaulGestaucht", 1.2844},
                                                 {"R_HorizEllipse", 1.29}};
    for (const auto& [name, peak] : peaks) {
        const std::span<const double> t = Committed(name);
        // The maximum of an empty span is its end, which must not be dereferenced, so a wrong name
        // has to stop the test here.
        ASSERT_FALSE(t.empty()) << name;
        EXPECT_EQ(*std::max_element(t.begin(), t.end()), peak) << name;
    }
}

// An ellipse is a circle stretched along one axis, so at equal relative depth both have the same
// relative width. The circle's table has half the step: entry 10 of the ellipse lies at the same
// relative depth as entry 20 of the circle.
TEST(ShapeTables, EllipseWidthsAreTheCirclesAtEverySecondEntry) {
    for (std::size_t i = 0; i < ShapeTables::W_HorizEllipse.size(); ++i) {
        EXPECT_NEAR(ShapeTables::W_HorizEllipse[i], ShapeTables::W_Circ[2 * i], kRegenerationTolerance) << i;
        EXPECT_NEAR(ShapeTables::W_VertEllipse[i], ShapeTables::W_Circ[2 * i], kRegenerationTolerance) << i;
    }
}

#ifdef FLUVIO_HAS_SHAPEGEN
// The correction that meets the catalogue entries stays as small as the geometry of each class allows; a
// larger one means the geometry is wrong.
TEST(ShapeTables, CorrectionsStayWithinTheAccuracyOfEachGeometry) {
    // Limits for the classes whose geometry only approximates the catalogue. A class that is not
    // listed falls under kReconstructedLimit, which is smaller than every limit here, so a new
    // shape is held to the strictest bound until it gets an entry.
    const std::map<std::string, double> limits = {
        {"ShapeCircular", 0.0075},      {"ShapeEgg", 0.032},
        {"ShapeHorseshoe", 0.0105},     {"ShapeBasketHandle", 0.085},
        {"ShapeGothic", 0.024},         {"ShapeCatenary", 0.023},
        {"ShapeSemiElliptical", 0.018}, {"ShapeSemiCircular", 0.0125},
        {"ShapeMaulUSA", 0.0008},       {"ShapeHalbschale", 0.0002},
        {"ShapeMaulGestaucht", 0.0005}, {"ShapeHorizEllipse", 0.019},
        {"ShapeVertEllipse", 0.019}};
    constexpr double kReconstructedLimit = 0.00013; // German family: table precision
    for (const ShapeGen::DerivedShape& shape : Derived()) {
        const auto it = limits.find(shape.className);
        EXPECT_LE(shape.largestCorrection, it == limits.end() ? kReconstructedLimit : it->second)
            << shape.className;
    }
}

// Each piece of an outline starts exactly where the previous one ends, also where the rounded radii of a
// fitted outline leave the arcs slightly off tangency, so that every height up to the crown meets the wall.
TEST(ShapeBoundary, EveryOutlineClosesAtItsJoints) {
    for (const ShapeGen::ShapeDefinition& shape : ShapeGen::ShapeCatalog()) {
        const ShapeGen::ShapeBoundary b = shape.geometry();
        // A reference into b, which therefore has to outlive the loop; calling Pieces() on a
        // temporary boundary would leave it dangling.
        const std::vector<ShapeGen::BoundaryPiece>& pieces = b.Pieces();
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            const ShapeGen::Point end = pieces[k - 1].At(1.0);
            const ShapeGen::Point start = pieces[k].At(0.0);
            // Exact equality is intended. Even a gap of one rounding step could leave a height at
            // which no piece meets the wall.
            EXPECT_EQ(start.x, end.x) << shape.className << " joint " << k;
            EXPECT_EQ(start.y, end.y) << shape.className << " joint " << k;
            // On the axis there is no width to measure, and at a horizontal piece the width jumps,
            // so the check around the joint makes sense for neither.
            if (end.x <= 0.0 || pieces[k].IsHorizontal())
                continue;
            // Probes just below, at and just above the joint. The full width there is about twice
            // the half width end.x, so the bound leaves ample room for the slope of the wall but
            // fails when a piece is missed.
            for (double y : {std::nextafter(end.y, 0.0), end.y, std::nextafter(end.y, 2.0)})
                EXPECT_GT(b.Width(y), end.x) << shape.className << " joint " << k << " y " << y;
        }
    }
}

// The outline ends at height 0 and the new curve begins at 0.001. Such a gap must raise an error
// when the piece is added, before any width is taken from the outline.
TEST(ShapeBoundary, RefusesAPieceThatStartsAwayFromTheOutline) {
    ShapeGen::ShapeBoundary b(true);
    b.LineTo({0.5, 0.0});
    EXPECT_THROW(b.AddCurve(
                     [](double t) {
                         return ShapeGen::Point{0.5, 0.001 + t};
                     },
                     [](double) {
                         // The derivative of the curve above with respect to t, so the piece is
                         // consistent in itself and only its starting point is at fault.
                         return ShapeGen::Point{0.0, 1.0};
                     }),
                 std::logic_error);
}

TEST(MonotoneCorrection, MeetsPinsAndVanishesAtUnpinnedEnds) {
    const std::vector<double> derived = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    // The pins lie 0.01 above and 0.01 below the derived values 0.3 and 0.6, so the correction has
    // to change sign between them.
    const std::vector<double> out = ShapeGen::ApplyPinnedEntries(derived, {{3, 0.31}, {6, 0.59}});
    EXPECT_EQ(out[3], 0.31);
    EXPECT_EQ(out[6], 0.59);
    EXPECT_DOUBLE_EQ(out[0], 0.0);
    EXPECT_DOUBLE_EQ(out[10], 1.0);
    // Between the pins the correction passes from +0.01 to -0.01 without overshooting either.
    for (int i = 3; i <= 6; ++i) {
        EXPECT_LE(out[i] - derived[i], 0.01 + 1e-15);
        EXPECT_GE(out[i] - derived[i], -0.01 - 1e-15);
    }
}

#endif

} // namespace
} // namespace Orvo::Fluvio::Simulation
