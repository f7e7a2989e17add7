// The fixed powers of four values in the lanes of one vector register. The build compiles this file for
// processors with four-lane vectors; it is called only where FixedPowerLanesSupported says so.

#include "routing/FixedPower.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__AVX2__)
#include "routing/Lane.h"
#endif

namespace Orvo::Fluvio::Simulation {

#if defined(__AVX2__)

namespace {

using namespace FixedPowerDetail;
constexpr std::size_t LANES = 4;

Lane Bits64(uint64_t bits) {
    return Lane(_mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(bits))));
}

struct LaneOps {
    static Lane Set(double v) { return Lane(v); }
    static void Split(Lane x, Lane& m, Lane& k) {
        // A logical shift leaves the bare exponent field only while the sign bit is clear; lanes
        // with negative x yield a meaningless k here and are replaced later by AnswerOutside.
        const __m256i biased = _mm256_srli_epi64(_mm256_castpd_si256(x.v), MANTISSA_BITS);
        m = Lane(_mm256_or_pd(_mm256_and_pd(x.v, Bits64(MANTISSA_MASK).v), Bits64(ONE_BITS).v));
        k = (Lane(_mm256_or_pd(Set(INTEGER_SHIFT).v, _mm256_castsi256_pd(biased))) - Set(INTEGER_SHIFT)) -
            Set(static_cast<double>(EXPONENT_BIAS));
        const LaneMask big = m > Set(SQRT2);
        // Lanes may fall on different sides of the bound, so the halving is computed for all four
        // and the mask picks per lane, where ScalarOps branches.
        m = Select(big, m * Set(0.5), m);
        k = k + Masked(big, Set(1.0));
    }
    static void Round(Lane v, Lane& n, Lane& scale) {
        const Lane shifted = v + Set(ROUNDING_SHIFT);
        n = shifted - Set(ROUNDING_SHIFT);
        const __m256i integer =
            _mm256_sub_epi64(_mm256_castpd_si256(shifted.v), _mm256_castpd_si256(Set(ROUNDING_SHIFT).v));
        // With x in the evaluated range and the larger exponent 1.33333, n stays within about 800
        // either way, so the field n + 1023 lies between 223 and 1823 and the shifted bits always
        // form a normal positive double.
        scale = Lane(_mm256_castsi256_pd(_mm256_slli_epi64(
            _mm256_add_epi64(integer, _mm256_set1_epi64x(static_cast<long long>(EXPONENT_BIAS))),
            MANTISSA_BITS)));
    }
};

// Two vectors whose powers are evaluated side by side, so that their long chains of dependent operations
// overlap.
struct Pair {
    Lane a;
    Lane b;
};
// The operators never mix a and b, so Core runs unchanged on a Pair and each half gets the result
// it would get alone.
Pair operator+(Pair x, Pair y) {
    return {x.a + y.a, x.b + y.b};
}
Pair operator-(Pair x, Pair y) {
    return {x.a - y.a, x.b - y.b};
}
Pair operator*(Pair x, Pair y) {
    return {x.a * y.a, x.b * y.b};
}
Pair operator/(Pair x, Pair y) {
    return {x.a / y.a, x.b / y.b};
}

// Constants such as the series coefficients are the same in both halves; the exponents differ per
// half and therefore reach Core as arguments instead of through Set.
struct PairOps {
    static Pair Set(double v) { return {Lane(v), Lane(v)}; }
    static void Split(Pair x, Pair& m, Pair& k) {
        LaneOps::Split(x.a, m.a, k.a);
        LaneOps::Split(x.b, m.b, k.b);
    }
    static void Round(Pair v, Pair& n, Pair& scale) {
        LaneOps::Round(v.a, n.a, scale.a);
        LaneOps::Round(v.b, n.b, scale.b);
    }
};

// Must keep the same inclusive bounds as the test in FixedPower, or a value near the limits would
// take different routes in the two functions and the results could differ in their last bits.
LaneMask Inside(Lane v) {
    return v >= Lane(SMALLEST) && v <= Lane(LARGEST);
}

// The standard power function answers for the lanes outside the evaluated range.
void AnswerOutside(LaneMask inside, const double* x, double* result, const FixedExponent& e) {
    // Bit l stands for lane l: with only lane 2 outside, the mask is 0b1011 and just result[2] is
    // recomputed.
    const int lanes = Bits(inside);
    for (std::size_t l = 0; l < LANES; ++l) {
        if (((lanes >> l) & 1) == 0) {
            result[l] = std::pow(x[l], e.y);
        }
    }
}

} // namespace

void FixedPower4Pair(const double* x1, const FixedExponent& e1, const double* x2, const FixedExponent& e2,
                     double* result1, double* result2) {
    const Pair x{Lane::Load(x1), Lane::Load(x2)};
    const Pair y{Lane(e1.y), Lane(e2.y)};
    const Pair head{Lane(e1.yLn2Head), Lane(e2.yLn2Head)};
    const Pair tail{Lane(e1.yLn2Tail), Lane(e2.yLn2Tail)};
    const Pair p = Core<Pair, PairOps>(x, y, head, tail);
    p.a.Store(result1);
    p.b.Store(result2);
    // Runs after the stores because it overwrites single lanes of them. It reads x1 and x2 again,
    // so neither result array may overlap an input.
    AnswerOutside(Inside(x.a), x1, result1, e1);
    AnswerOutside(Inside(x.b), x2, result2, e2);
}

#else

void FixedPower4Pair(const double* x1, const FixedExponent& e1, const double* x2, const FixedExponent& e2,
                     double* result1, double* result2) {
    for (std::size_t l = 0; l < 4; ++l) {
        result1[l] = FixedPower(x1[l], e1);
        result2[l] = FixedPower(x2[l], e2);
    }
}

#endif

} // namespace Orvo::Fluvio::Simulation
