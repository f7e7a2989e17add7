// Properties every cross section must have, checked on one instance of each shape class.

#include "ShapeCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

using Testing::AllShapes;
using Testing::NamedShape;

constexpr int kSteps = 200;

class ShapeProperties : public ::testing::TestWithParam<NamedShape> {
protected:
    std::unique_ptr<Xsect> x = GetParam().make();
};

TEST_P(ShapeProperties, AreaRisesWithDepthAndDepthOfAreaReturnsTheDepth) {
    double previous = 0.0;
    for (int k = 1; k <= kSteps; ++k) {
        const double y = x->yFull * k / kSteps;
        const double a = x->GetAofY(y);
        EXPECT_GT(a, previous) << "y = " << y;
        previous = a;
        EXPECT_NEAR(x->GetYofA(a), y, GetParam().depthTolerance * x->yFull) << "y = " << y;
    }
    EXPECT_EQ(x->GetAofY(0.0), 0.0);
}

// At and above sFull the area search returns the full area (circle) or the root above aMax (the search
// bracket of the others), so the round trip holds up to the first area whose section factor reaches sFull.
TEST_P(ShapeProperties, AreaOfSectionFactorReturnsTheAreaBelowFullSectionFactor) {
    int checked = 0;
    for (int k = 1; k < kSteps; ++k) {
        const double a = x->aMax * k / kSteps;
        const double s = x->GetSofA(a);
        if (s >= x->sFull)
            break;
        EXPECT_NEAR(x->GetAofS(s), a, GetParam().areaTolerance * x->aFull) << "a = " << a;
        ++checked;
    }
    EXPECT_GT(checked, kSteps / 2);
}

TEST_P(ShapeProperties, SectionFactorRisesWithAreaUpToItsPeak) {
    std::vector<double> s(kSteps + 1);
    std::size_t peak = 0;
    for (int k = 0; k <= kSteps; ++k) {
        s[k] = x->GetSofA(x->aFull * k / kSteps);
        if (s[k] > s[peak])
            peak = k;
    }
    for (std::size_t k = 1; k <= peak; ++k)
        EXPECT_GT(s[k], s[k - 1]) << "a/aFull = " << static_cast<double>(k) / kSteps;
    EXPECT_NEAR(s[kSteps], x->sFull, 1e-5 * x->sFull);
}

TEST_P(ShapeProperties, EveryOperationIsFiniteForAnyArgument) {
    const std::vector<double> shares = {-1e6, -2.0, -1e-9, 0.0, 1e-12, 1e-7, 0.003, 0.03,
                                        0.5,  0.97, 0.999, 1.0, 1.001, 1.5,  3.0,   1e3};
    for (double f : shares) {
        const double y = f * x->yFull;
        const double a = f * x->aFull;
        const double s = f * x->sFull;
        const std::vector<double> results = {x->GetAofY(y),   x->GetYofA(a),  x->GetWofY(y),   x->GetRofY(y),
                                             x->GetRofA(a),   x->GetSofA(a),  x->GetAofS(s),   x->GetdSdA(a),
                                             x->GetAoverL(y), x->GetWidth(y), x->GetHydRad(y), x->GetArea(y)};
        for (std::size_t i = 0; i < results.size(); ++i)
            EXPECT_TRUE(std::isfinite(results[i])) << "operation " << i << " at share " << f;
    }
}

// Below the invert a section answers what it answers when empty. Above the full area or depth every answer
// stays finite and non-negative, and the section factor and hydraulic radius do not fall below their full
// values: a section holds no less water there than when it is full.
TEST_P(ShapeProperties, BeyondEitherEndEveryOperationAnswersASensibleValue) {
    struct Operation {
        const char* name;
        double (Xsect::*of)(double) const;
        double full; // argument at the full end: yFull or aFull
        bool holdsAboveFull;
    };
    const std::vector<Operation> operations = {
        {"GetAofY", &Xsect::GetAofY, x->yFull, false}, {"GetWofY", &Xsect::GetWofY, x->yFull, false},
        {"GetRofY", &Xsect::GetRofY, x->yFull, false}, {"GetAoverL", &Xsect::GetAoverL, x->yFull, false},
        {"GetYofA", &Xsect::GetYofA, x->aFull, false}, {"GetRofA", &Xsect::GetRofA, x->aFull, true},
        {"GetSofA", &Xsect::GetSofA, x->aFull, true},
    };
    for (const Operation& op : operations) {
        const double empty = (x.get()->*op.of)(0.0);
        const double full = (x.get()->*op.of)(op.full);
        EXPECT_GE(empty, 0.0) << op.name;
        for (double share : {-1e-9, -0.1, -2.0, -1e6})
            EXPECT_EQ((x.get()->*op.of)(share * op.full), empty) << op.name << " at share " << share;
        for (double share : {1.0 + 1e-9, 1.001, 1.5, 2.0, 1e3}) {
            const double beyond = (x.get()->*op.of)(share * op.full);
            EXPECT_TRUE(std::isfinite(beyond)) << op.name << " at share " << share;
            EXPECT_GE(beyond, 0.0) << op.name << " at share " << share;
            if (op.holdsAboveFull) {
                EXPECT_GE(beyond, full * (1.0 - 1e-12)) << op.name << " at share " << share;
            }
        }
    }
}

std::string ShapeName(const ::testing::TestParamInfo<NamedShape>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, ShapeProperties, ::testing::ValuesIn(AllShapes()), ShapeName);

} // namespace
} // namespace Orvo::Fluvio::Simulation
