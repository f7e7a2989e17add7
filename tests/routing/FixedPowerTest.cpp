// The fixed powers of the momentum solution: within two units in the last place of the exact power over the
// range of hydraulic radii and well beyond, the same bit for bit one at a time and four at a time, and the
// standard power function's answer outside the evaluated range.

#include "routing/FixedPower.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;

namespace {

struct ExponentCase {
    const char* name;
    const Sim::FixedExponent* exponent;
};

class FixedPower : public ::testing::TestWithParam<ExponentCase> {};

// log-uniform values from 1e-7 to 1e4
std::vector<double> Samples() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> logX(std::log(1e-7), std::log(1e4));
    std::vector<double> x(200000);
    for (double& v : x) {
        v = std::exp(logX(random));
    }
    return x;
}

TEST_P(FixedPower, IsWithinTwoUnitsInTheLastPlaceOfTheExactPower) {
    const Sim::FixedExponent& e = *GetParam().exponent;
    double worst = 0.0;
    for (double x : Samples()) {
        const double p = Sim::FixedPower(x, e);
        const long double exact = std::pow(static_cast<long double>(x), static_cast<long double>(e.y));
        const double ulp = std::nextafter(p, std::numeric_limits<double>::infinity()) - p;
        worst = std::max(worst, static_cast<double>(std::fabs(static_cast<long double>(p) - exact) /
                                                    static_cast<long double>(ulp)));
    }
    EXPECT_LE(worst, 2.0);
    EXPECT_GT(worst, 0.0);
}

TEST_P(FixedPower, AnswersAsTheStandardPowerOutsideItsRange) {
    const Sim::FixedExponent& e = *GetParam().exponent;
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {0.0, -0.0, -1.0, inf, 1e-300, 0x1.0p-601, 0x1.0p601, 1e300}) {
        EXPECT_EQ(std::bit_cast<uint64_t>(Sim::FixedPower(x, e)), std::bit_cast<uint64_t>(std::pow(x, e.y)))
            << x;
    }
    EXPECT_TRUE(std::isnan(Sim::FixedPower(std::numeric_limits<double>::quiet_NaN(), e)));
    EXPECT_EQ(Sim::FixedPower(1.0, e), 1.0);
}

TEST_P(FixedPower, FourLanesGiveTheSingleValuesBitForBit) {
    if (!Sim::FixedPowerLanesSupported()) {
        GTEST_SKIP() << "the processor has no four-lane vectors";
    }
    const Sim::FixedExponent& e = *GetParam().exponent;
    std::vector<double> x = Samples();
    // lanes outside the evaluated range among lanes inside it
    const std::array<double, 6> outside{0.0,    -2.0,  std::numeric_limits<double>::quiet_NaN(),
                                        1e-300, 1e300, std::numeric_limits<double>::infinity()};
    for (std::size_t i = 0; i < outside.size(); ++i) {
        x[5 * i + 1] = outside[i];
    }
    // side by side with the other exponent on the values in reverse order
    const Sim::FixedExponent& other =
        &e == &Sim::FRICTION_POWER ? Sim::NORMAL_FLOW_POWER : Sim::FRICTION_POWER;
    for (std::size_t i = 0; i + 4 <= x.size(); i += 4) {
        const double* reversed = &x[x.size() - 4 - i];
        std::array<double, 4> first{};
        std::array<double, 4> second{};
        Sim::FixedPower4Pair(&x[i], e, reversed, other, first.data(), second.data());
        for (std::size_t l = 0; l < 4; ++l) {
            const uint64_t single = std::bit_cast<uint64_t>(Sim::FixedPower(x[i + l], e));
            ASSERT_EQ(std::bit_cast<uint64_t>(first[l]), single) << "x = " << x[i + l];
            ASSERT_EQ(std::bit_cast<uint64_t>(second[l]),
                      std::bit_cast<uint64_t>(Sim::FixedPower(reversed[l], other)))
                << "x = " << reversed[l];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exponents, FixedPower,
                         ::testing::Values(ExponentCase{"Friction", &Sim::FRICTION_POWER},
                                           ExponentCase{"NormalFlow", &Sim::NORMAL_FLOW_POWER}),
                         [](const ::testing::TestParamInfo<ExponentCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

// The exponents are the momentum solution's own, and their heads are what the exact products need.
TEST(FixedExponent, HoldsTheSolutionsExponentsAndExactHeads) {
    EXPECT_EQ(Sim::FRICTION_POWER.y, 1.33333);
    EXPECT_EQ(Sim::NORMAL_FLOW_POWER.y, 0.6666666666666666);
    const long double ln2 = std::log(2.0L);
    for (const Sim::FixedExponent* e : {&Sim::FRICTION_POWER, &Sim::NORMAL_FLOW_POWER}) {
        // the head keeps at most 40 significant bits
        int exponent = 0;
        const double mantissa = std::frexp(e->yLn2Head, &exponent);
        EXPECT_EQ(std::ldexp(mantissa, 40), std::trunc(std::ldexp(mantissa, 40)));
        const long double sum = static_cast<long double>(e->yLn2Head) + static_cast<long double>(e->yLn2Tail);
        EXPECT_NEAR(static_cast<double>(sum / (static_cast<long double>(e->y) * ln2) - 1.0L), 0.0, 1e-18);
    }
}

} // namespace
