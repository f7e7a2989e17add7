// Newton and Ridder root finders.

#include "xsect/FindRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Orvo::Fluvio::Simulation {
namespace {

// Newton evaluator built from two lambdas, one for the value and one for the slope. The finder
// takes ownership and the object is gone when the call returns, so its destruction is counted in
// an integer that belongs to the test.
class CountingNewton : public NewtonMethod {
public:
    CountingNewton(std::function<double(double)> f, std::function<double(double)> df, int& destroyed)
        : value(std::move(f)), slope(std::move(df)), destroyedCount(destroyed) {}
    ~CountingNewton() override { ++destroyedCount; }
    void func(double x, double& f, double& df) override {
        ++calls;
        f = value(x);
        df = slope(x);
    }
    std::function<double(double)> value;
    std::function<double(double)> slope;
    int& destroyedCount;
    int calls = 0;
};

// The same for Ridder, which needs the value but no slope.
class CountingRidder : public RidderMethod {
public:
    CountingRidder(std::function<double(double)> f, int& destroyed)
        : value(std::move(f)), destroyedCount(destroyed) {}
    ~CountingRidder() override { ++destroyedCount; }
    double func(double x) override { return value(x); }
    std::function<double(double)> value;
    int& destroyedCount;
};

TEST(FindRootNewton, FindsTheSquareRootOfTwo) {
    int destroyed = 0;
    // Start value on entry, root on return. The function is -2 at 0 and +2 at 2, so the bracket
    // encloses the root.
    double x = 1.0;
    const int n =
        FindRoot::Newton(0.0, 2.0, x, 1e-10,
                         std::make_unique<CountingNewton>([](double v) { return v * v - 2.0; },
                                                          [](double v) { return 2.0 * v; }, destroyed));
    EXPECT_NEAR(x, std::sqrt(2.0), 1e-10);
    // A positive result means convergence; 0 is kept for failure.
    EXPECT_GT(n, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(FindRootNewton, BisectsWhenTheNewtonStepLeavesTheBracket) {
    // From x = 1.9 the Newton step of atan jumps below the bracket [-1, 2]; the first step must be the
    // bisection to the middle, 0.5.
    int destroyed = 0;
    double firstTrial = 0.0;
    int evaluations = 0;
    double x = 1.9;
    // At 1.9 atan is about 1.086 and its slope about 0.217, so the Newton step is about 5.0 and
    // would land near -3.1.
    FindRoot::Newton(-1.0, 2.0, x, 1e-12,
                     std::make_unique<CountingNewton>(
                         [&](double v) {
                             // The first evaluation is at the start value, so the second one shows
                             // where the first step went. A bracket already narrowed to [-1, 1.9]
                             // would give 0.45 instead of 0.5.
                             if (++evaluations == 2)
                                 firstTrial = v;
                             return std::atan(v);
                         },
                         [](double v) { return 1.0 / (1.0 + v * v); }, destroyed));
    EXPECT_DOUBLE_EQ(firstTrial, 0.5);
    EXPECT_NEAR(x, 0.0, 1e-12);
}

TEST(FindRootNewton, ReturnsZeroWithoutConvergenceAndKeepsTheLastIterate) {
    // No root in the bracket: bisection keeps moving towards one end and never meets the accuracy 0.
    int destroyed = 0;
    double x = 0.5;
    // cos(40 v) + 2 stays between 1 and 3, so there is no sign change to close in on.
    const int n = FindRoot::Newton(
        0.0, 1.0, x, 0.0,
        std::make_unique<CountingNewton>([](double v) { return std::cos(40.0 * v) + 2.0; },
                                         [](double v) { return -40.0 * std::sin(40.0 * v); }, destroyed));
    EXPECT_EQ(n, 0);
    // Even after a failure the caller gets a usable number inside the bracket.
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, 1.0);
    EXPECT_EQ(destroyed, 1);
}

// A bracket and the result expected for v - 0.3, either the root or NoRoot.
struct RidderCase {
    double x1;
    double x2;
    double expected;
};

class FindRootRidder : public ::testing::TestWithParam<RidderCase> {};

TEST_P(FindRootRidder, SolvesALinearFunctionOrReportsNoRoot) {
    const RidderCase c = GetParam();
    int destroyed = 0;
    const double root = FindRoot::Ridder(
        c.x1, c.x2, 1e-9, std::make_unique<CountingRidder>([](double v) { return v - 0.3; }, destroyed));
    EXPECT_NEAR(root, c.expected, 1e-9);
    EXPECT_EQ(destroyed, 1);
}

// On [0.5, 1] the function is 0.2 and 0.7, the same sign at both ends, hence NoRoot. In the last
// two cases the root is itself an end of the bracket and must be returned, not taken for a missing
// sign change.
INSTANTIATE_TEST_SUITE_P(Cases, FindRootRidder,
                         ::testing::Values(RidderCase{0.0, 1.0, 0.3}, RidderCase{0.5, 1.0, FindRoot::NoRoot},
                                           RidderCase{0.3, 1.0, 0.3}, RidderCase{0.0, 0.3, 0.3}));

TEST(FindRootRidder, FindsTheRootOfACurvedFunction) {
    int destroyed = 0;
    // The function runs from -2 at 0 to about 4.39 at 2 and crosses zero at ln 3, about 1.0986.
    const double root = FindRoot::Ridder(
        0.0, 2.0, 1e-10,
        std::make_unique<CountingRidder>([](double v) { return std::exp(v) - 3.0; }, destroyed));
    EXPECT_NEAR(root, std::log(3.0), 1e-9);
}

// An evaluator handed over by value: every copy made for the call is gone when the call is done.
class LiveCounted : public RidderMethod {
public:
    explicit LiveCounted(int& liveCount) : live(liveCount) { ++live; }
    // Copies must count themselves too, or their destructors would take the count below zero.
    // Declaring this constructor also suppresses the implicit move, so a move would be counted
    // here as well.
    LiveCounted(const LiveCounted& other) : RidderMethod(other), live(other.live) { ++live; }
    ~LiveCounted() override { --live; }
    double func(double x) override { return x - 0.3; }
    int& live;
};

// The count returns to 0 only if each construction, the temporary included, is matched by a
// destruction. The second call checks the same for the path that finds no root.
TEST(FindRootRidder, EvaluatorTakenByValueEndsWithTheCall) {
    int live = 0;
    EXPECT_NEAR(FindRoot::Ridder(0.0, 1.0, 1e-9, LiveCounted(live)), 0.3, 1e-9);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(FindRoot::Ridder(0.5, 1.0, 1e-9, LiveCounted(live)), FindRoot::NoRoot);
    EXPECT_EQ(live, 0);
}

TEST(FindRoot, SignTakesTheMagnitudeOfTheFirstAndTheSignOfTheSecond) {
    // A second argument of zero counts as positive, while even a tiny negative one turns the sign.
    EXPECT_EQ(FindRoot::sign(-2.0, 0.0), 2.0);
    EXPECT_EQ(FindRoot::sign(2.0, -1e-300), -2.0);
    EXPECT_EQ(FindRoot::sign(-2.0, 5.0), 2.0);
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
