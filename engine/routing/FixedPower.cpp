/*
 * Computes x^y for one double by giving the shared template Core the scalar bit operations it
 * needs, and leaves zero, negative, infinite, NaN and extreme x to std::pow.
 */
#include "routing/FixedPower.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace Orvo::Fluvio::Simulation {

namespace {

using namespace FixedPowerDetail;

struct ScalarOps {
    static double Set(double v) { return v; }
    static void Split(double x, double& m, double& k) {
        const uint64_t bits = std::bit_cast<uint64_t>(x);
        const uint64_t biased = bits >> MANTISSA_BITS;
        m = std::bit_cast<double>((bits & MANTISSA_MASK) | ONE_BITS);
        // For x = 8 the exponent field is 1026, so the sum reads 2^52 + 1026 and the subtractions
        // leave k = 3.
        k = (std::bit_cast<double>(std::bit_cast<uint64_t>(INTEGER_SHIFT) | biased) - INTEGER_SHIFT) -
            static_cast<double>(EXPONENT_BIAS);
        if (m > SQRT2) {
            // x = 1.5 becomes m = 0.75 with k = 1, keeping m near 1 for the logarithm series.
            m = m * 0.5;
            k = k + 1.0;
        }
    }
    static void Round(double v, double& n, double& scale) {
        const double shifted = v + ROUNDING_SHIFT;
        n = shifted - ROUNDING_SHIFT;
        // Works for negative n too: v = -2.3 gives integer -2, exponent field 1021 and scale 0.25.
        const uint64_t integer = std::bit_cast<uint64_t>(shifted) - std::bit_cast<uint64_t>(ROUNDING_SHIFT);
        scale = std::bit_cast<double>((integer + EXPONENT_BIAS) << MANTISSA_BITS);
    }
};

} // namespace

double FixedPower(double x, const FixedExponent& e) {
    // Negated so that NaN, which fails both comparisons, also takes this branch.
    if (!(x >= SMALLEST && x <= LARGEST)) {
        return std::pow(x, e.y);
    }
    return Core<double, ScalarOps>(x, e.y, e.yLn2Head, e.yLn2Tail);
}

bool FixedPowerLanesSupported() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

} // namespace Orvo::Fluvio::Simulation
