// The fixed powers of four values in the lanes of one vector register. The build compiles this file alone
// for processors with four-lane vectors; it is called only where FixedPowerLanesSupported says so.

#include "routing/FixedPower.h"

#include <cmath>
#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace Orvo::Fluvio::Simulation {

#if defined(__AVX2__)

namespace {

using namespace FixedPowerDetail;
using V = __m256d;
constexpr std::size_t LANES = 4;

V Bits64(uint64_t bits) {
    return _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(bits)));
}

struct VectorOps {
    static V Set(double v) { return _mm256_set1_pd(v); }
    static void Split(V x, V& m, V& k) {
        const __m256i bits = _mm256_castpd_si256(x);
        const __m256i biased = _mm256_srli_epi64(bits, MANTISSA_BITS);
        m = _mm256_or_pd(_mm256_and_pd(x, Bits64(MANTISSA_MASK)), Bits64(ONE_BITS));
        k = (_mm256_or_pd(Set(INTEGER_SHIFT), _mm256_castsi256_pd(biased)) - Set(INTEGER_SHIFT)) -
            Set(static_cast<double>(EXPONENT_BIAS));
        const V big = _mm256_cmp_pd(m, Set(SQRT2), _CMP_GT_OQ);
        m = _mm256_blendv_pd(m, m * Set(0.5), big);
        k = k + _mm256_and_pd(big, Set(1.0));
    }
    static void Round(V v, V& n, V& scale) {
        const V shifted = v + Set(ROUNDING_SHIFT);
        n = shifted - Set(ROUNDING_SHIFT);
        const __m256i integer =
            _mm256_sub_epi64(_mm256_castpd_si256(shifted), _mm256_castpd_si256(Set(ROUNDING_SHIFT)));
        scale = _mm256_castsi256_pd(_mm256_slli_epi64(
            _mm256_add_epi64(integer, _mm256_set1_epi64x(static_cast<long long>(EXPONENT_BIAS))),
            MANTISSA_BITS));
    }
};

// Two vectors whose powers are evaluated side by side, so that their long chains of dependent operations
// overlap.
struct Pair {
    V a;
    V b;
};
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

struct PairOps {
    static Pair Set(double v) { return {VectorOps::Set(v), VectorOps::Set(v)}; }
    static void Split(Pair x, Pair& m, Pair& k) {
        VectorOps::Split(x.a, m.a, k.a);
        VectorOps::Split(x.b, m.b, k.b);
    }
    static void Round(Pair v, Pair& n, Pair& scale) {
        VectorOps::Round(v.a, n.a, scale.a);
        VectorOps::Round(v.b, n.b, scale.b);
    }
};

V Inside(V v) {
    return _mm256_and_pd(_mm256_cmp_pd(v, VectorOps::Set(SMALLEST), _CMP_GE_OQ),
                         _mm256_cmp_pd(v, VectorOps::Set(LARGEST), _CMP_LE_OQ));
}

// The standard power function answers for the lanes outside the evaluated range.
void AnswerOutside(V inside, const double* x, double* result, const FixedExponent& e) {
    const int lanes = _mm256_movemask_pd(inside);
    for (std::size_t l = 0; l < LANES; ++l) {
        if (((lanes >> l) & 1) == 0) {
            result[l] = std::pow(x[l], e.y);
        }
    }
}

} // namespace

void FixedPower4Pair(const double* x1, const FixedExponent& e1, const double* x2, const FixedExponent& e2,
                     double* result1, double* result2) {
    const Pair x{_mm256_loadu_pd(x1), _mm256_loadu_pd(x2)};
    const Pair y{VectorOps::Set(e1.y), VectorOps::Set(e2.y)};
    const Pair head{VectorOps::Set(e1.yLn2Head), VectorOps::Set(e2.yLn2Head)};
    const Pair tail{VectorOps::Set(e1.yLn2Tail), VectorOps::Set(e2.yLn2Tail)};
    const Pair p = Core<Pair, PairOps>(x, y, head, tail);
    _mm256_storeu_pd(result1, p.a);
    _mm256_storeu_pd(result2, p.b);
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
