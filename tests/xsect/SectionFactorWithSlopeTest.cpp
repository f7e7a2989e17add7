// The shared evaluation of section factor and slope must give exactly what the two separate functions
// give, for every shape: searches switch between them freely.

#include "ShapeCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

using Testing::AllShapes;
using Testing::NamedShape;

class SectionFactorWithSlope : public ::testing::TestWithParam<NamedShape> {};

// Relative areas from the nearly empty series through the closed forms and the tables to the crown, with
// the switch points between them.
std::vector<double> RelativeAreas() {
    std::vector<double> alphas = {0.0,  1e-31,     1e-12, 1e-7, 1e-5, 1.0000001e-5,
                                  2e-4, 0.0399999, 0.04,  0.5,  1.0};
    for (int k = 1; k <= 400; ++k)
        alphas.push_back(std::pow(10.0, -6.0 + 6.0 * k / 400.0));
    return alphas;
}

TEST_P(SectionFactorWithSlope, MatchesTheSeparateFunctionsBitForBit) {
    const std::unique_ptr<Xsect> x = GetParam().make();
    const std::vector<double> alphas = RelativeAreas();
    for (const double alpha : alphas) {
        const double a = alpha * x->aFull;
        double s = -1.0;
        double slope = -1.0;
        x->GetSofAWithSlope(a, s, slope);
        EXPECT_EQ(s, x->GetSofA(a)) << "alpha = " << alpha;
        EXPECT_EQ(slope, x->GetdSdA(a)) << "alpha = " << alpha;
    }
}

// With the depth, a shape may solve to rounding what the separate functions search within a tolerance;
// the depth it hands on must be its own.
TEST_P(SectionFactorWithSlope, WithDepthMatchesTheSeparateFunctions) {
    const std::unique_ptr<Xsect> x = GetParam().make();
    const std::vector<double> alphas = RelativeAreas();
    for (const double alpha : alphas) {
        const double a = alpha * x->aFull;
        double s = -1.0;
        double slope = -1.0;
        double y = -1.0;
        x->GetSofAWithSlopeAndDepth(a, s, slope, y);
        EXPECT_NEAR(s, x->GetSofA(a), 1e-5 * std::fabs(s)) << "alpha = " << alpha;
        EXPECT_NEAR(slope, x->GetdSdA(a), 1e-5 * std::fabs(slope)) << "alpha = " << alpha;
        EXPECT_NEAR(y, x->GetYofA(a), 1e-7 * x->yFull) << "alpha = " << alpha;
    }
}

// The area of a section factor found together with its depth may differ from the separate functions by
// what the angle searches of the nearly empty circle leave open; in relative terms it is the same answer.
TEST_P(SectionFactorWithSlope, AreaWithDepthMatchesTheSeparateFunctions) {
    const std::unique_ptr<Xsect> x = GetParam().make();
    std::vector<double> psis = {0.0, 1e-6, 1.0000001e-6, 0.015, 0.0150001, 0.5, 1.0, 1.05};
    for (int k = 1; k <= 400; ++k)
        psis.push_back(std::pow(10.0, -7.0 + 7.0 * k / 400.0));
    for (const double psi : psis) {
        const double s = psi * x->sFull;
        double a = -1.0;
        double y = -1.0;
        x->GetAofSWithDepth(s, a, y);
        EXPECT_NEAR(a, x->GetAofS(s), 1e-5 * a + 1e-12 * x->aFull) << "psi = " << psi;
        EXPECT_NEAR(y, x->GetYofA(a), 1e-7 * x->yFull) << "psi = " << psi;
        // in relative terms the same to rounding, and the shape's own; at the ratio the section factor
        // stands for, which at a switch between tables and closed forms decides the side
        double alpha = -1.0;
        double yOfShare = -1.0;
        x->GetShareOfSWithDepth(s / x->sFull, alpha, yOfShare);
        EXPECT_NEAR(alpha * x->aFull, a, 1e-13 * a) << "psi = " << psi;
        EXPECT_NEAR(yOfShare, y, 1e-13 * x->yFull) << "psi = " << psi;
    }
}

// A search over relative areas asks at the relative area, and gets the answer at the area to rounding: a
// shape built on the circle answers with its own section factor and depth, not the circle's. The slope of a
// tabulated section factor steps at the table's entries, where rounding may take the interval on either
// side.
TEST_P(SectionFactorWithSlope, AtRelativeAreaIsTheAnswerAtTheAreaToRounding) {
    const std::unique_ptr<Xsect> x = GetParam().make();
    const auto atArea = [&x](double a) {
        std::array<double, 3> v{};
        x->GetSofAWithSlopeAndDepth(a, v[0], v[1], v[2]);
        return v;
    };
    const auto close = [](double v, double w) { return std::fabs(v - w) <= 1e-13 * std::fabs(w); };
    for (const double alpha : RelativeAreas()) {
        double s = -1.0;
        double slope = -1.0;
        double y = -1.0;
        x->GetSofAWithSlopeAndDepthOfShare(alpha, s, slope, y);
        const double a = alpha * x->aFull;
        const std::array<double, 3> expected = atArea(a);
        EXPECT_NEAR(s, expected[0], 1e-13 * std::fabs(expected[0])) << "alpha = " << alpha;
        EXPECT_NEAR(y, expected[2], 1e-13 * x->yFull) << "alpha = " << alpha;
        if (!close(slope, expected[1])) {
            EXPECT_TRUE(close(slope, atArea(a * (1.0 - 1e-12))[1]) ||
                        close(slope, atArea(a * (1.0 + 1e-12))[1]))
                << "alpha = " << alpha << ": slope " << slope << ", at the area " << expected[1];
        }
    }
}

std::string SectionName(const ::testing::TestParamInfo<NamedShape>& shape) {
    return shape.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, SectionFactorWithSlope, ::testing::ValuesIn(AllShapes()), SectionName);

} // namespace
} // namespace Orvo::Fluvio::Simulation
