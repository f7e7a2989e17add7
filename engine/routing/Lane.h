#pragma once
// Four doubles in the lanes of one AVX2 register, with the operations the lane solutions use. Every operation
// rounds in each lane exactly as the same operation on a double, so that a law written once for the number
// type gives in every lane the bit pattern the scalar form gives; comparisons are ordered and quiet (false
// where a lane holds NaN), and Min and Max pick the operand std::min and std::max pick, ties and NaN
// included. Only files compiled for the vector unit include it.

#if defined(__AVX2__)

#include <immintrin.h>

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// The lanes where a comparison holds: every bit of such a lane set, every bit of the others clear.
struct LaneMask {
    __m256d m;
};

/// Four doubles side by side.
struct Lane {
    __m256d v;

    Lane() = default;
    explicit Lane(__m256d value) : v(value) {}
    /// The same value in every lane.
    explicit Lane(double x) : v(_mm256_set1_pd(x)) {}

    /// Four values from memory in lane order, without an alignment requirement.
    static Lane Load(const double* p) { return Lane(_mm256_loadu_pd(p)); }
    /// v0 in the first lane, v3 in the last.
    static Lane Of(double v0, double v1, double v2, double v3) { return Lane(_mm256_set_pd(v3, v2, v1, v0)); }
    /// The four values to memory in lane order, without an alignment requirement.
    void Store(double* p) const { _mm256_storeu_pd(p, v); }
};

inline Lane operator+(Lane a, Lane b) {
    return Lane(_mm256_add_pd(a.v, b.v));
}
inline Lane operator-(Lane a, Lane b) {
    return Lane(_mm256_sub_pd(a.v, b.v));
}
inline Lane operator*(Lane a, Lane b) {
    return Lane(_mm256_mul_pd(a.v, b.v));
}
inline Lane operator/(Lane a, Lane b) {
    return Lane(_mm256_div_pd(a.v, b.v));
}
/// -x flips the sign bit only, as negating a double does (-0 of +0, NaN stays NaN).
inline Lane operator-(Lane a) {
    return Lane(_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0)));
}

inline LaneMask operator<(Lane a, Lane b) {
    return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)};
}
inline LaneMask operator<=(Lane a, Lane b) {
    return {_mm256_cmp_pd(a.v, b.v, _CMP_LE_OQ)};
}
inline LaneMask operator>(Lane a, Lane b) {
    return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)};
}
inline LaneMask operator>=(Lane a, Lane b) {
    return {_mm256_cmp_pd(a.v, b.v, _CMP_GE_OQ)};
}
inline LaneMask operator==(Lane a, Lane b) {
    return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)};
}

inline LaneMask operator&&(LaneMask a, LaneMask b) {
    return {_mm256_and_pd(a.m, b.m)};
}
inline LaneMask operator||(LaneMask a, LaneMask b) {
    return {_mm256_or_pd(a.m, b.m)};
}
inline LaneMask operator!(LaneMask a) {
    return {_mm256_xor_pd(a.m, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)))};
}
/// The same mask in every lane.
inline LaneMask MaskOf(bool all) {
    return {_mm256_castsi256_pd(_mm256_set1_epi64x(all ? -1 : 0))};
}
/// Bit l set where lane l of the mask is set.
inline int Bits(LaneMask a) {
    return _mm256_movemask_pd(a.m);
}

/// yes in the lanes of the mask, no in the others.
inline Lane Select(LaneMask mask, Lane yes, Lane no) {
    return Lane(_mm256_blendv_pd(no.v, yes.v, mask.m));
}
inline LaneMask Select(LaneMask mask, LaneMask yes, LaneMask no) {
    return {_mm256_blendv_pd(no.m, yes.m, mask.m)};
}
/// x in the lanes of the mask, +0 in the others.
inline Lane Masked(LaneMask mask, Lane x) {
    return Lane(_mm256_and_pd(mask.m, x.v));
}
// the instructions answer their second operand on a tie or a NaN, std::min and std::max their first
inline Lane Min(Lane a, Lane b) {
    return Lane(_mm256_min_pd(b.v, a.v));
}
inline Lane Max(Lane a, Lane b) {
    return Lane(_mm256_max_pd(b.v, a.v));
}
/// |x|: the sign bit cleared, as std::fabs clears it.
inline Lane Abs(Lane a) {
    return Lane(_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v));
}
inline Lane Sqrt(Lane a) {
    return Lane(_mm256_sqrt_pd(a.v));
}

/// table[index[l]] in lane l.
inline Lane Gather(const double* table, __m128i index) {
    // the masked form needs no undefined register to start from
    return Lane(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, index,
                                         _mm256_castsi256_pd(_mm256_set1_epi64x(-1)),
                                         static_cast<int>(sizeof(double))));
}

} // namespace Orvo::Fluvio::Simulation

#endif
