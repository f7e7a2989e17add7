// The circle: full values, table lookups and the closed forms for nearly empty pipes.

#include "xsect/ShapeCircular.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

constexpr double kPi = std::numbers::pi;

// Exact geometry of a circle of diameter 1 at relative area alpha: central angle by bisection.
double ExactAngle(double alpha) {
    double lo = 0.0;
    double hi = 2.0 * kPi;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((mid - std::sin(mid)) / (2.0 * kPi) < alpha)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}
double ExactDepth(double alpha) {
    return (1.0 - std::cos(ExactAngle(alpha) / 2.0)) / 2.0;
}
double ExactSectionFactor(double alpha) {
    const double theta = ExactAngle(alpha);
    const double area = alpha * kPi / 4.0;
    const double radius = area / (theta / 2.0);
    return area * std::pow(radius, 2.0 / 3.0) / (kPi / 4.0 * std::pow(0.25, 2.0 / 3.0));
}

// The wetted arc of the nearly empty circle in long double, by bisection of a monotonic function of the
// angle: the reference of the closed forms below the tables.
struct LongArc {
    long double alpha; ///< relative area
    long double psi;   ///< relative section factor
    long double slope; ///< dS/dA over rFull^(2/3)
    long double depth; ///< relative depth
};
LongArc ArcOfAngle(long double theta) {
    const long double pi = std::numbers::pi_v<long double>;
    const long double t = theta - std::sin(theta);
    const long double ratio = t / theta; // R / rFull
    const long double power = std::pow(ratio, 2.0L / 3.0L);
    return {t / (2.0L * pi), t / (2.0L * pi) * power,
            (5.0L / 3.0L - 2.0L / 3.0L * ratio / (1.0L - std::cos(theta))) * power,
            (1.0L - std::cos(theta / 2.0L)) / 2.0L};
}
template <class Member> LongArc BisectArc(long double target, Member member) {
    long double lo = 0.0L;
    long double hi = 1.5L;
    for (int i = 0; i < 200 && hi - lo > 0.0L; ++i) {
        const long double mid = 0.5L * (lo + hi);
        if (mid == lo || mid == hi)
            break;
        (ArcOfAngle(mid).*member < target ? lo : hi) = mid;
    }
    return ArcOfAngle(0.5L * (lo + hi));
}
double RelativeError(double value, long double exact) {
    return static_cast<double>(std::fabs((static_cast<long double>(value) - exact) / exact));
}
// Log-spaced points from lo to hi, both included.
std::vector<double> LogPoints(double lo, double hi, int n) {
    std::vector<double> points;
    for (int i = 0; i <= n; ++i)
        points.push_back(lo * std::pow(hi / lo, static_cast<double>(i) / n));
    return points;
}

TEST(ShapeCircular, FullValuesOfDiameterTwo) {
    const ShapeCircular c(2.0);
    EXPECT_DOUBLE_EQ(c.aFull, kPi);
    EXPECT_DOUBLE_EQ(c.rFull, 0.5);
    EXPECT_DOUBLE_EQ(c.sFull, kPi * std::pow(0.5, 2.0 / 3.0));
    EXPECT_DOUBLE_EQ(c.sMax, 1.08 * c.sFull);
    EXPECT_DOUBLE_EQ(c.aMax, 0.9756 * c.aFull);
    EXPECT_DOUBLE_EQ(c.GetAofY(2.0), kPi);
    EXPECT_DOUBLE_EQ(c.GetYofA(kPi), 2.0);
    EXPECT_DOUBLE_EQ(c.GetAoverL(1.2), 0.3);
}

TEST(ShapeCircular, SmallAreaFormulasFollowTheExactGeometry) {
    const ShapeCircular c(1.0);
    for (double alpha : {1e-6, 3e-6, 2e-5, 1e-4, 0.001, 0.01, 0.03, 0.0399}) {
        EXPECT_NEAR(c.GetYofA(alpha * c.aFull), ExactDepth(alpha), 1e-3 * ExactDepth(alpha)) << alpha;
        EXPECT_NEAR(c.GetSofA(alpha * c.aFull) / c.sFull, ExactSectionFactor(alpha),
                    2e-3 * ExactSectionFactor(alpha))
            << alpha;
    }
    // The series below 1e-5: depth theta^2/16 with theta = (37.6911 alpha)^(1/3).
    const double theta = std::cbrt(37.6911 * 1e-6);
    EXPECT_DOUBLE_EQ(c.GetYofA(1e-6 * c.aFull), theta * theta / 16.0);
}

TEST(ShapeCircular, FormulasAndTablesMeetAtTheSwitch) {
    const ShapeCircular c(1.0);
    const double below = std::nextafter(ShapeCircular::SmallArea, 0.0) * c.aFull;
    const double at = ShapeCircular::SmallArea * c.aFull;
    EXPECT_NEAR(c.GetYofA(below), c.GetYofA(at), 1e-3);
    EXPECT_NEAR(c.GetSofA(below), c.GetSofA(at), 2e-3 * c.GetSofA(at));
    const double psiSwitch = ShapeCircular::SmallSectionFactor * c.sFull;
    EXPECT_NEAR(c.GetAofS(psiSwitch), c.GetAofS(std::nextafter(psiSwitch, 1.0)), 1e-3 * c.aFull);
}

TEST(ShapeCircular, AreaOfSectionFactorInvertsTheSmallAreaFormula) {
    const ShapeCircular c(1.3);
    for (double alpha : {1e-7, 1e-5, 0.001, 0.005, 0.012}) {
        const double a = alpha * c.aFull;
        EXPECT_NEAR(c.GetAofS(c.GetSofA(a)), a, 1e-3 * a) << alpha;
    }
}

// The area and depth of a section factor found together solve the closed form of the nearly empty circle
// to rounding, where the separate angle searches stop within their tolerance.
TEST(ShapeCircular, AreaWithDepthOfSectionFactorIsTheExactGeometry) {
    const ShapeCircular c(1.0);
    for (const double alpha : {6e-5, 2e-4, 1e-3, 4e-3, 0.01, 0.02, 0.035, 0.039}) {
        const double s = ExactSectionFactor(alpha) * c.sFull;
        double a = 0.0;
        double y = 0.0;
        c.GetAofSWithDepth(s, a, y);
        EXPECT_NEAR(a / c.aFull, alpha, 1e-12 * alpha) << alpha;
        EXPECT_NEAR(y, ExactDepth(alpha), 1e-12 * ExactDepth(alpha)) << alpha;
    }
}

// Over the whole range between the series and the tables the nearly empty circle's closed forms are the
// exact geometry to rounding, in both directions.
TEST(ShapeCircular, NearlyEmptyClosedFormsAreExactToRounding) {
    constexpr double kRounding = 1e-15;
    // worst relative errors: area and depth of a section factor, section factor, slope and depth of an area
    std::array<double, 5> worst{};
    const auto check = [&](std::size_t k, double value, long double exact, double at) {
        const double error = RelativeError(value, exact);
        EXPECT_LE(error, kRounding) << k << " at " << at;
        worst[k] = std::max(worst[k], error);
    };
    for (const double psi : LogPoints(1e-6, ShapeCircular::SmallSectionFactor, 3000)) {
        const LongArc exact = BisectArc(static_cast<long double>(psi), &LongArc::psi);
        double alpha = 0.0;
        double depth = 0.0;
        ShapeCircular::circleAreaAndDepthOfSectionFactor(psi, alpha, depth);
        check(0, alpha, exact.alpha, psi);
        check(1, depth, exact.depth, psi);
    }
    for (const double alpha : LogPoints(1e-5, ShapeCircular::SmallArea, 3000)) {
        const LongArc exact = BisectArc(static_cast<long double>(alpha), &LongArc::alpha);
        double psi = 0.0;
        double slope = 0.0;
        double depth = 0.0;
        ShapeCircular::circleSectionFactorOfAreaWithSlopeAndDepth(alpha, psi, slope, depth);
        check(2, psi, exact.psi, alpha);
        check(3, slope, exact.slope, alpha);
        check(4, depth, exact.depth, alpha);
    }
    std::printf(
        "worst relative errors: area %.3g depth %.3g of a section factor; section factor %.3g slope %.3g "
        "depth %.3g of an area\n",
        worst[0], worst[1], worst[2], worst[3], worst[4]);
}

TEST(ShapeCircular, SectionFactorWithSlopeAndDepthIsTheExactGeometry) {
    const ShapeCircular c(1.0);
    for (const double alpha : {2e-5, 2e-4, 1e-3, 4e-3, 0.01, 0.02, 0.035, 0.0399}) {
        double s = 0.0;
        double slope = 0.0;
        double y = 0.0;
        c.GetSofAWithSlopeAndDepth(alpha * c.aFull, s, slope, y);
        EXPECT_NEAR(s / c.sFull, ExactSectionFactor(alpha), 1e-12 * ExactSectionFactor(alpha)) << alpha;
        EXPECT_NEAR(y, ExactDepth(alpha), 1e-12 * ExactDepth(alpha)) << alpha;
        // the slope against a central difference of the exact section factor
        const double h = 1e-5 * alpha;
        const double difference =
            (ExactSectionFactor(alpha + h) - ExactSectionFactor(alpha - h)) / (2.0 * h) * c.sFull / c.aFull;
        EXPECT_NEAR(slope, difference, 1e-8 * difference) << alpha;
    }
}

// In the tabulated range the one call reads the tables once for all three values; it must answer what the
// separate functions answer, in the first intervals with their quadratic term, on and between the table's
// entries and in the last interval up to the full area.
TEST(ShapeCircular, SectionFactorWithSlopeAndDepthInTheTablesIsTheSeparateFunctions) {
    const ShapeCircular c(0.8);
    const auto intervals = static_cast<double>(c.sTable.size() - 1);
    std::vector<double> alphas = {ShapeCircular::SmallArea, 0.0400001, 0.5, 0.93, 0.9999999, 1.0};
    for (const double k : {1.0, 2.0, 3.0, 17.0, intervals - 1.0}) {
        for (const double offset : {-1e-9, 0.0, 1e-9, 0.37})
            alphas.push_back((k + offset) / intervals);
    }
    for (const double alpha : alphas) {
        if (alpha < ShapeCircular::SmallArea || alpha > 1.0)
            continue;
        const double a = alpha * c.aFull;
        double s = -1.0;
        double slope = -1.0;
        double y = -1.0;
        c.GetSofAWithSlopeAndDepth(a, s, slope, y);
        EXPECT_EQ(s, c.GetSofA(a)) << alpha;
        EXPECT_EQ(slope, c.GetdSdA(a)) << alpha;
        EXPECT_EQ(y, c.GetYofA(a)) << alpha;
    }
}

TEST(ShapeCircular, AreaOfFullSectionFactorAndAboveIsTheFullArea) {
    const ShapeCircular c(1.3);
    EXPECT_EQ(c.GetAofS(c.sFull), c.aFull);
    EXPECT_EQ(c.GetAofS(1.07 * c.sFull), c.aFull);
    EXPECT_EQ(c.GetAofS(0.0), 0.0);
    EXPECT_EQ(c.GetAofS(-1.0), 0.0);
}

TEST(ShapeCircular, SlopeOfSectionFactorMatchesItsDifferenceQuotient) {
    const ShapeCircular c(1.0);
    for (double alpha : {0.005, 0.02, 0.035, 0.3, 0.7}) {
        const double a = alpha * c.aFull;
        const double h = 1e-5 * c.aFull;
        const double numeric = (c.GetSofA(a + h) - c.GetSofA(a - h)) / (2.0 * h);
        EXPECT_NEAR(c.GetdSdA(a), numeric, 0.03 * numeric) << alpha;
    }
    EXPECT_EQ(c.GetdSdA(0.0), 1e-30);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
