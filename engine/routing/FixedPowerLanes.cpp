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

} // namespace

void FixedPower4(const double* x, double* result, const FixedExponent& e) {
    const V v = _mm256_loadu_pd(x);
    const V inside = _mm256_and_pd(_mm256_cmp_pd(v, VectorOps::Set(SMALLEST), _CMP_GE_OQ),
                                   _mm256_cmp_pd(v, VectorOps::Set(LARGEST), _CMP_LE_OQ));
    _mm256_storeu_pd(result, Core<V, VectorOps>(v, e));
    const int lanes = _mm256_movemask_pd(inside);
    for (std::size_t l = 0; l < LANES; ++l) {
        if (((lanes >> l) & 1) == 0) {
            result[l] = std::pow(x[l], e.y);
        }
    }
}

#else

void FixedPower4(const double* x, double* result, const FixedExponent& e) {
    for (std::size_t l = 0; l < 4; ++l) {
        result[l] = FixedPower(x[l], e);
    }
}

#endif

} // namespace Orvo::Fluvio::Simulation
