#pragma once
// Powers x^y of a positive x for the two fixed exponents of the momentum solution, the friction exponent of
// the hydraulic radius and the normal-flow exponent. They are evaluated by one sequence of IEEE operations
// for a single value and for four lanes at once, so that both give the same result bit for bit, within two
// units in the last place of the exact power. Outside the range of ordinary hydraulic radii the standard
// power function answers.

#include <cstddef>
#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// An exponent y with y ln 2 split into a head with trailing zero bits and the rest.
struct FixedExponent {
    double y;
    double yLn2Head; ///< at most 40 significant bits, so that its products with small integers are exact
    double yLn2Tail;
};

namespace FixedPowerDetail {

constexpr double LN2_HEAD = 0x1.62e42fefa4000p-1;   // ln 2 in 40 bits ...
constexpr double LN2_TAIL = -0x1.8432a1b0e2634p-43; // ... and the rest
constexpr double INV_LN2 = 0x1.71547652b82fep+0;
constexpr double SQRT2 = 0x1.6a09e667f3bcdp+0;
constexpr double ROUNDING_SHIFT = 0x1.8p52; // adding it rounds a double below 2^51 to an integer
constexpr double INTEGER_SHIFT = 0x1.0p52;  // its bits or'ed with a small integer give 2^52 + that integer
constexpr int32_t MANTISSA_BITS = 52;
constexpr uint64_t MANTISSA_MASK = (uint64_t{1} << MANTISSA_BITS) - 1;
constexpr uint64_t EXPONENT_BIAS = 1023;
constexpr uint64_t ONE_BITS = EXPONENT_BIAS << MANTISSA_BITS;
constexpr double SMALLEST = 0x1.0p-600; // the evaluated range; its powers stay far from under- and overflow
constexpr double LARGEST = 0x1.0p600;

// ln m = 2 atanh s = 2 (s + s^3/3 + s^5/5 + ...) with s = (m - 1)/(m + 1), |s| < 0.172: the series after 2s
// (plain arrays, so that the vector unit's own translation unit instantiates no shared library code)
constexpr std::size_t LOG_TERMS = 10;
struct LogCoefficients {
    double c[LOG_TERMS];
};
constexpr LogCoefficients LogSeries() {
    LogCoefficients series{};
    for (std::size_t j = 0; j < LOG_TERMS; ++j) {
        series.c[j] = 2.0 / static_cast<double>(2 * j + 3);
    }
    return series;
}
constexpr LogCoefficients LOG_SERIES = LogSeries();

// e^r = 1 + r + r^2 (1/2! + r/3! + ...) for |r| < 0.35: the factors from 1/2! on
constexpr std::size_t EXP_TERMS = 12;
struct ExpCoefficients {
    double c[EXP_TERMS];
};
constexpr ExpCoefficients ExpSeries() {
    ExpCoefficients series{};
    double factorial = 1.0;
    for (std::size_t j = 0; j < EXP_TERMS; ++j) {
        factorial *= static_cast<double>(j + 2);
        series.c[j] = 1.0 / factorial;
    }
    return series;
}
constexpr ExpCoefficients EXP_SERIES = ExpSeries();

/// c[0] + c[1] x + ... + c[N-1] x^(N-1) by Estrin's scheme: pairs of terms first, then pairs of pairs with
/// x^2, x^4, ..., so that the chain of dependent operations grows with log N instead of N.
template <class T, class Ops, std::size_t N> T Polynomial(T x, const double (&c)[N]) {
    T terms[(N + 1) / 2];
    for (std::size_t j = 0; j < (N + 1) / 2; ++j) {
        terms[j] = 2 * j + 1 < N ? Ops::Set(c[2 * j]) + Ops::Set(c[2 * j + 1]) * x : Ops::Set(c[2 * j]);
    }
    T power = x * x;
    for (std::size_t count = (N + 1) / 2; count > 1; count = (count + 1) / 2) {
        for (std::size_t j = 0; j < count / 2; ++j) {
            terms[j] = terms[2 * j] + terms[2 * j + 1] * power;
        }
        if (count % 2 != 0) {
            terms[count / 2] = terms[count - 1];
        }
        power = power * power;
    }
    return terms[0];
}

/// x^y for x in [SMALLEST, LARGEST], written once for a double and for vectors of doubles; y comes with the
/// head and tail of y ln 2. Ops supplies Set (a constant in every lane), Split (x = 2^k m with m in
/// [sqrt(1/2), sqrt(2))) and Round (the nearest integer n and 2^n).
template <class T, class Ops> T Core(T x, T y, T yLn2Head, T yLn2Tail) {
    const T one = Ops::Set(1.0);
    T m;
    T k;
    Ops::Split(x, m, k);
    const T s = (m - one) / (m + one);
    const T s2 = s * s;
    const T series = Polynomial<T, Ops>(s2, LOG_SERIES.c);
    const T lnm = Ops::Set(2.0) * s + s * (s2 * series);
    // y ln x = k y ln 2 + y ln m, the first part exact in its head
    const T head = k * yLn2Head;
    const T rest = k * yLn2Tail + y * lnm;
    T n;
    T scale;
    Ops::Round((head + rest) * Ops::Set(INV_LN2), n, scale);
    // both heads are multiples of 2^-39 below 2^10, so their difference is exact
    const T r = (head - n * Ops::Set(LN2_HEAD)) + (rest - n * Ops::Set(LN2_TAIL));
    const T tail = Polynomial<T, Ops>(r, EXP_SERIES.c);
    return (one + (r + r * r * tail)) * scale;
}

} // namespace FixedPowerDetail

/// The friction exponent of the hydraulic radius in Manning's law.
inline constexpr FixedExponent FRICTION_POWER{1.33333, 0x1.d92ff26338000p-1, 0x1.dbb9751472be7p-42};
/// The exponent of the hydraulic radius in the normal flow.
inline constexpr FixedExponent NORMAL_FLOW_POWER{0.6666666666666666, 0x1.d9303fea30000p-2,
                                                 -0x1.02db354d40e90p-43};

/// x^y for the fixed exponent e [x and the result in the same units as the caller's].
double FixedPower(double x, const FixedExponent& e);

/// x1^y1 and x2^y2 of four values each, computed side by side, bit for bit as
/// FixedPower gives them one by one; only on processors with four-lane vectors (see
/// FixedPowerLanesSupported).
void FixedPower4Pair(const double* x1, const FixedExponent& e1, const double* x2, const FixedExponent& e2,
                     double* result1, double* result2);

/// Whether FixedPower4Pair may be called.
bool FixedPowerLanesSupported();

} // namespace Orvo::Fluvio::Simulation
