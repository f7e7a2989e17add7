// The momentum solution of plain circles, four conduits at a time in the lanes of one vector register.
// Lane arithmetic is the same IEEE arithmetic as the scalar solution, operation for operation and in the same
// order, so a lane gives bit for bit the scalar result; a conduit that leaves the common path of two wet ends
// (a dry end, a critical-depth test, a dry mid-point) is solved by the scalar solution instead.

#include "network/Const.h"
#include "network/ElementPrefetch.h"
#include "routing/DynamicWave.h"
#include "routing/FixedPower.h"
#include "routing/LinkFlowConstants.h"
#include "xsect/tables/ShapeTables.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define FLUVIO_LANES 1
#include <immintrin.h>
#else
#define FLUVIO_LANES 0
#endif

namespace Orvo::Fluvio::Simulation {

#if FLUVIO_LANES

namespace {

using namespace LinkFlow;
using ConduitState = DynamicWave::ConduitState;
using NodeFlow = DynamicWave::NodeFlow;

#define FLUVIO_LANE_TARGET __attribute__((target("avx2")))
#define FLUVIO_LANE_INLINE __attribute__((target("avx2"), always_inline)) inline

using V = __m256d;
constexpr std::size_t LANES = 4; // doubles in one vector register
constexpr std::size_t N = ShapeTables::A_Circ.size();
constexpr double DELTA = 1.0 / static_cast<double>(N - 1);
constexpr int32_t LAST_INTERVAL = static_cast<int32_t>(N) - 2;
constexpr int32_t LAST_QUADRATIC_START = static_cast<int32_t>(N) - 3;
constexpr int TABLE_STRIDE = sizeof(double);

FLUVIO_LANE_INLINE V Set(double x) {
    return _mm256_set1_pd(x);
}
// std::max(a, b) and std::min(a, b), with the same operand that wins a tie or a NaN
FLUVIO_LANE_INLINE V Max(V a, V b) {
    return _mm256_max_pd(b, a);
}
FLUVIO_LANE_INLINE V Min(V a, V b) {
    return _mm256_min_pd(b, a);
}
FLUVIO_LANE_INLINE V Select(V mask, V yes, V no) {
    return _mm256_blendv_pd(no, yes, mask);
}
FLUVIO_LANE_INLINE V Lt(V a, V b) {
    return _mm256_cmp_pd(a, b, _CMP_LT_OQ);
}
FLUVIO_LANE_INLINE V Le(V a, V b) {
    return _mm256_cmp_pd(a, b, _CMP_LE_OQ);
}
FLUVIO_LANE_INLINE V Gt(V a, V b) {
    return _mm256_cmp_pd(a, b, _CMP_GT_OQ);
}
FLUVIO_LANE_INLINE V Ge(V a, V b) {
    return _mm256_cmp_pd(a, b, _CMP_GE_OQ);
}
FLUVIO_LANE_INLINE V And(V a, V b) {
    return _mm256_and_pd(a, b);
}
FLUVIO_LANE_INLINE V Or(V a, V b) {
    return _mm256_or_pd(a, b);
}
FLUVIO_LANE_INLINE V AndNot(V notThis, V b) {
    return _mm256_andnot_pd(notThis, b);
}
FLUVIO_LANE_INLINE V Abs(V a) {
    return _mm256_andnot_pd(Set(-0.0), a);
}
FLUVIO_LANE_INLINE int Bits(V mask) {
    return _mm256_movemask_pd(mask);
}
// +x where the sign mask is set, -x elsewhere, as a sign of +1 or -1 times x gives it
FLUVIO_LANE_INLINE V Signed(V positive, V x) {
    return Select(positive, x, Set(0.0) - x);
}

/// One value of every lane's conduit.
template <class Field> FLUVIO_LANE_INLINE V Load(ConduitState* const* c, Field field) {
    return _mm256_set_pd(field(*c[3]), field(*c[2]), field(*c[1]), field(*c[0]));
}

// Position of a relative depth in the circle's tables, as the scalar table position computes it.
struct LanePosition {
    V x;
    V dx;
    V beyond;
    V quadratic;
    __m128i i; ///< interval, clamped so that every lane reads inside the table
};

FLUVIO_LANE_INLINE LanePosition Position(V arg) {
    const V zero = Set(0.0);
    LanePosition p;
    p.x = Select(Gt(arg, zero), arg, zero);
    const V position = p.x / Set(DELTA);
    p.beyond = Ge(position, Set(static_cast<double>(N - 1)));
    const __m128i raw = _mm256_cvttpd_epi32(position);
    p.i = _mm_max_epi32(_mm_setzero_si128(), _mm_min_epi32(raw, _mm_set1_epi32(LAST_INTERVAL)));
    p.dx = p.x - _mm256_cvtepi32_pd(p.i) * Set(DELTA);
    p.quadratic = Lt(_mm256_cvtepi32_pd(p.i), Set(static_cast<double>(QUADRATIC_INTERVALS)));
    return p;
}

// The entries at both ends of every interval of the circle's three tables, one cache line per interval, so
// that a lane reads what its position needs with two loads.
struct alignas(CACHE_LINE_BYTES) CircleInterval {
    double a0, a1, r0, r1, w0, w1, unused0, unused1;
};
constexpr std::array<CircleInterval, N - 1> MakeCircleIntervals() {
    std::array<CircleInterval, N - 1> rows{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        rows[i] = {ShapeTables::A_Circ[i],
                   ShapeTables::A_Circ[i + 1],
                   ShapeTables::R_Circ[i],
                   ShapeTables::R_Circ[i + 1],
                   ShapeTables::W_Circ[i],
                   ShapeTables::W_Circ[i + 1],
                   0.0,
                   0.0};
    }
    return rows;
}
constexpr std::array<CircleInterval, N - 1> CIRCLE_INTERVALS = MakeCircleIntervals();

struct LaneIntervals {
    V a0, a1, r0, r1, w0, w1;
};

// Every lane's interval row, turned from rows of lanes into rows of values.
FLUVIO_LANE_INLINE LaneIntervals Intervals(__m128i i) {
    const CircleInterval& row0 = CIRCLE_INTERVALS[static_cast<std::size_t>(_mm_extract_epi32(i, 0))];
    const CircleInterval& row1 = CIRCLE_INTERVALS[static_cast<std::size_t>(_mm_extract_epi32(i, 1))];
    const CircleInterval& row2 = CIRCLE_INTERVALS[static_cast<std::size_t>(_mm_extract_epi32(i, 2))];
    const CircleInterval& row3 = CIRCLE_INTERVALS[static_cast<std::size_t>(_mm_extract_epi32(i, 3))];
    const V l0 = _mm256_load_pd(&row0.a0);
    const V l1 = _mm256_load_pd(&row1.a0);
    const V l2 = _mm256_load_pd(&row2.a0);
    const V l3 = _mm256_load_pd(&row3.a0);
    const V lo01 = _mm256_unpacklo_pd(l0, l1);
    const V hi01 = _mm256_unpackhi_pd(l0, l1);
    const V lo23 = _mm256_unpacklo_pd(l2, l3);
    const V hi23 = _mm256_unpackhi_pd(l2, l3);
    const V w02 =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(&row0.w0)), _mm_load_pd(&row2.w0), 1);
    const V w13 =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(&row1.w0)), _mm_load_pd(&row3.w0), 1);
    LaneIntervals t;
    t.a0 = _mm256_permute2f128_pd(lo01, lo23, 0x20);
    t.a1 = _mm256_permute2f128_pd(hi01, hi23, 0x20);
    t.r0 = _mm256_permute2f128_pd(lo01, lo23, 0x31);
    t.r1 = _mm256_permute2f128_pd(hi01, hi23, 0x31);
    t.w0 = _mm256_unpacklo_pd(w02, w13);
    t.w1 = _mm256_unpackhi_pd(w02, w13);
    return t;
}

// Table entries of every lane's interval; the masked form needs no undefined register to start from.
FLUVIO_LANE_INLINE V Gather(const double* table, __m128i i) {
    const V zero = Set(0.0);
    return _mm256_mask_i32gather_pd(zero, table, i, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)),
                                    TABLE_STRIDE);
}

// The table's value at the position from the entries t0, t1 at the ends of each lane's interval; the
// curvature of the first intervals reads the third entry.
FLUVIO_LANE_INLINE V Value(const LanePosition& p, V t0, V t1, const double* table) {
    const V zero = Set(0.0);
    V v = t0 + p.dx * (t1 - t0) / Set(DELTA);
    if (Bits(p.quadratic) != 0) {
        const __m128i i2 = _mm_min_epi32(p.i, _mm_set1_epi32(LAST_QUADRATIC_START));
        const V x1 = _mm256_cvtepi32_pd(_mm_add_epi32(p.i, _mm_set1_epi32(1))) * Set(DELTA);
        const V quadraticWeight = p.dx * (p.x - x1) / Set(DELTA * DELTA);
        const V t2 = Gather(table + 2, i2);
        const V vq = v + quadraticWeight * (t0 / Set(2.0) - t1 + t2 / Set(2.0));
        v = Select(And(p.quadratic, Gt(vq, zero)), vq, v);
    }
    v = Select(Lt(v, zero), zero, v);
    return Select(p.beyond, Set(table[N - 1]), v);
}

struct LaneCircle {
    V yFull;
    V aFull;
    V rFull;
    V wMax;
    V width96;
};

struct LanePoint {
    V area;
    V radius;
    V width;
};

FLUVIO_LANE_INLINE LanePoint At(const LaneCircle& c, V y, bool withRadius) {
    const V zero = Set(0.0);
    const V yArea = Min(y, c.yFull);
    const LanePosition position = Position(yArea / c.yFull);
    const LaneIntervals t = Intervals(position.i);
    LanePoint p;
    p.area = Select(Le(yArea, zero), zero, c.aFull * Value(position, t.a0, t.a1, ShapeTables::A_Circ.data()));
    p.radius = withRadius ? c.rFull * Value(position, t.r0, t.r1, ShapeTables::R_Circ.data()) : zero;
    p.width = Select(Gt(y, Set(WIDTH_CLAMP_SHARE) * c.yFull), c.width96,
                     c.wMax * Value(position, t.w0, t.w1, ShapeTables::W_Circ.data()));
    return p;
}

// Froude number from the area and width at depth y of a closed section, 0 where the scalar one is 0.
FLUVIO_LANE_INLINE V Froude(V v, V y, V yFull, V area, V width) {
    const V zero = Set(0.0);
    const V none = Or(Or(Le(y, Set(MIN_FROUDE_DEPTH)), Le(yFull - y, Set(MIN_FROUDE_DEPTH))),
                      Or(Le(area, zero), Le(width, zero)));
    return Select(none, zero, Abs(v) / _mm256_sqrt_pd(Set(Const::GRAVITY) * area / width));
}

struct LaneRun {
    const NodeFlow* nodes;
    double dt;
    bool relax;
    double omega;
    int32_t normalFlowLimited;
    int32_t inertialDamping;
};

// The fixed powers of the friction and of the normal flow of the lanes, side by side.
struct LanePowers {
    V friction;
    V normalFlow;
};
FLUVIO_LANE_INLINE LanePowers PowersOf(V frictionRadius, V normalFlowRadius) {
    alignas(sizeof(V)) double x1[LANES];
    alignas(sizeof(V)) double x2[LANES];
    alignas(sizeof(V)) double r1[LANES];
    alignas(sizeof(V)) double r2[LANES];
    _mm256_store_pd(x1, frictionRadius);
    _mm256_store_pd(x2, normalFlowRadius);
    FixedPower4Pair(x1, FRICTION_POWER, x2, NORMAL_FLOW_POWER, r1, r2);
    return {_mm256_load_pd(r1), _mm256_load_pd(r2)};
}

struct LaneResult {
    V q;
    V a1;
    V dqdh;
    V froude;
    V supercritical;
    V surfArea1;
    V surfArea2;
    V newDepth;
    V newVolume;
    V h1;
    V h2;
    V b;
};

FLUVIO_LANE_TARGET void Store(ConduitState* const* lanes, int solved, const LaneResult& r) {
    alignas(sizeof(V)) double q[LANES];
    alignas(sizeof(V)) double a1[LANES];
    alignas(sizeof(V)) double dqdh[LANES];
    alignas(sizeof(V)) double froude[LANES];
    alignas(sizeof(V)) double s1[LANES];
    alignas(sizeof(V)) double s2[LANES];
    alignas(sizeof(V)) double depth[LANES];
    alignas(sizeof(V)) double volume[LANES];
    alignas(sizeof(V)) double h1[LANES];
    alignas(sizeof(V)) double h2[LANES];
    alignas(sizeof(V)) double flow[LANES];
    _mm256_store_pd(q, r.q);
    _mm256_store_pd(a1, r.a1);
    _mm256_store_pd(dqdh, r.dqdh);
    _mm256_store_pd(froude, r.froude);
    _mm256_store_pd(s1, r.surfArea1);
    _mm256_store_pd(s2, r.surfArea2);
    _mm256_store_pd(depth, r.newDepth);
    _mm256_store_pd(volume, r.newVolume);
    _mm256_store_pd(h1, r.h1);
    _mm256_store_pd(h2, r.h2);
    _mm256_store_pd(flow, r.q * r.b);
    const int supercritical = Bits(r.supercritical);
    for (std::size_t l = 0; l < LANES; ++l) {
        if (((solved >> l) & 1) == 0) {
            continue;
        }
        ConduitState& c = *lanes[l];
        c.flowClass = ((supercritical >> l) & 1) != 0 ? FlowClass::Supercritical : FlowClass::Subcritical;
        c.a1 = a1[l];
        c.q1 = q[l];
        c.dqdh = dqdh[l];
        c.froude = froude[l];
        c.surfArea1 = s1[l];
        c.surfArea2 = s2[l];
        c.newDepth = depth[l];
        c.newVolume = volume[l];
        c.y1 = h1[l];
        c.y2 = h2[l];
        c.newFlow = flow[l];
    }
}

FLUVIO_LANE_INLINE V NodeValue(ConduitState* const* c, const NodeFlow* nodes, bool upstream,
                               double NodeFlow::*field) {
    const auto at = [&](const ConduitState& s) { return nodes[upstream ? s.n1 : s.n2].*field; };
    return _mm256_set_pd(at(*c[3]), at(*c[2]), at(*c[1]), at(*c[0]));
}

FLUVIO_LANE_INLINE V NodeOutfall(ConduitState* const* c, const NodeFlow* nodes, bool upstream) {
    const auto at = [&](const ConduitState& s) {
        return nodes[upstream ? s.n1 : s.n2].isOutfall ? 1.0 : 0.0;
    };
    return Gt(_mm256_set_pd(at(*c[3]), at(*c[2]), at(*c[1]), at(*c[0])), Set(0.0));
}

// The normal-flow limit of the lanes whose positive flow may run above the normal flow of the upstream end.
FLUVIO_LANE_INLINE V LimitToNormalFlow(const LaneRun& run, V q, V y1, V y2, V yFull, V a1, V r1, V w1, V beta,
                                       V normalFlowPower) {
    const V fudge = Set(Const::FUDGE);
    const V limitable = And(Gt(q, Set(0.0)), Lt(y1, yFull));
    V check = Set(0.0);
    if (run.normalFlowLimited == 0 || run.normalFlowLimited == 2) {
        check = Lt(y1, y2);
    }
    if (run.normalFlowLimited == 1 || run.normalFlowLimited == 2) {
        const V wet = And(Gt(y1, fudge), Gt(y2, fudge));
        const V supercritical = Ge(Froude(q / a1, y1, yFull, a1, w1), Set(1.0));
        check = Or(check, And(wet, supercritical));
    }
    // r^(2/3) is at least min(r, 1), so a flow below that bound stays as it is without the power
    const V conveyance = beta * a1;
    const V above = Gt(q, conveyance * Min(r1, Set(1.0)));
    const V chosen = And(And(limitable, check), above);
    const int lanes = Bits(chosen);
    if (lanes == 0) {
        return q;
    }
    const V normal = conveyance * normalFlowPower;
    return Select(chosen, Min(q, normal), q);
}

// The water levels and depths at both ends of the lanes' conduits, as the momentum solution starts.
struct LaneEnds {
    V depth1; ///< depth of the upstream node [ft]
    V depth2; ///< depth of the downstream node [ft]
    V h1;     ///< water level at the upstream end [ft]
    V h2;
    V y1; ///< flow depth at the upstream end [ft]
    V y2;
    V qLast;  ///< flow per barrel of the last trial
    V common; ///< the lanes on the common path: both ends wet, no critical-depth test
};

FLUVIO_LANE_INLINE LaneEnds Ends(ConduitState* const* c, const NodeFlow* nodes, V yFull) {
    const V zero = Set(0.0);
    const V fudge = Set(Const::FUDGE);
    LaneEnds e;
    e.depth1 = NodeValue(c, nodes, true, &NodeFlow::newDepth);
    e.depth2 = NodeValue(c, nodes, false, &NodeFlow::newDepth);
    const V offset1 = Load(c, [](const ConduitState& s) { return s.offset1; });
    const V offset2 = Load(c, [](const ConduitState& s) { return s.offset2; });
    const V invert1 = NodeValue(c, nodes, true, &NodeFlow::invertElev);
    const V invert2 = NodeValue(c, nodes, false, &NodeFlow::invertElev);
    const V z1 = invert1 + offset1;
    const V z2 = invert2 + offset2;
    e.h1 = Max(e.depth1 + invert1, z1);
    e.h2 = Max(e.depth2 + invert2, z2);
    e.y1 = Min(Max(e.h1 - z1, fudge), yFull);
    e.y2 = Min(Max(e.h2 - z2, fudge), yFull);
    e.qLast = Load(c, [](const ConduitState& s) { return s.q1; });
    // the flow classification computes critical depths where the end the flow leaves by lies above its invert
    const V zEnd1 = Select(NodeOutfall(c, nodes, true), Max(offset1 - e.depth1, zero), offset1);
    const V zEnd2 = Select(NodeOutfall(c, nodes, false), Max(offset2 - e.depth2, zero), offset2);
    const V criticalTest = Select(Lt(e.qLast, zero), Gt(zEnd1, zero), Gt(zEnd2, zero));
    e.common = AndNot(criticalTest, And(Gt(e.y1, fudge), Gt(e.y2, fudge)));
    return e;
}

// The section of the lanes at both ends and at the mid-point.
struct LaneSections {
    V yMid;
    LanePoint p1;
    LanePoint p2;
    LanePoint pMid;
};

// The momentum equation of the lanes up to the unlimited flow q, with dqdh, the Froude number and the
// powers the limits use.
struct LaneMomentum {
    V q;
    V dqdh;
    V froude;
    V normalFlowPower;
};

FLUVIO_LANE_INLINE LaneMomentum Momentum(ConduitState* const* c, const LaneRun& run, const LaneEnds& e,
                                         const LaneSections& x, V yFull, V length, V b) {
    const V zero = Set(0.0);
    const V a1 = x.p1.area;
    const V a2 = x.p2.area;
    const V aMid = x.pMid.area;
    const V qOld = Load(c, [](const ConduitState& s) { return s.oldFlow; }) / b;
    const V aOld = Max(Load(c, [](const ConduitState& s) { return s.a2; }), Set(Const::FUDGE));
    const V full = And(Ge(e.y1, yFull), Ge(e.y2, yFull));

    V v = e.qLast / aMid;
    v = Select(Gt(Abs(v), Set(MAXVELOCITY)), Signed(Gt(e.qLast, zero), Set(MAXVELOCITY)), v);
    LaneMomentum m;
    m.froude = Froude(v, x.yMid, yFull, aMid, x.pMid.width);

    // the inertial weight fades out between Froude numbers 0.5 and 1
    V sigma = Select(Ge(m.froude, Set(1.0)), zero,
                     Select(Gt(m.froude, Set(0.5)), Set(2.0) * (Set(1.0) - m.froude), Set(1.0)));
    const V upstreamWeighted = AndNot(full, And(Gt(e.qLast, zero), Ge(e.h1, e.h2)));
    const V rho = Select(upstreamWeighted, sigma, Set(1.0));
    const V aWtd = a1 + (aMid - a1) * rho;
    const V rWtd = x.p1.radius + (x.pMid.radius - x.p1.radius) * rho;
    if (run.inertialDamping == 0) {
        sigma = Set(1.0);
    } else if (run.inertialDamping == 2) {
        sigma = zero;
    }
    sigma = Select(full, zero, sigma);

    const V dt = Set(run.dt);
    const V roughFactor = Load(c, [](const ConduitState& s) { return s.roughFactor; });
    const LanePowers powers = PowersOf(rWtd, x.p1.radius);
    m.normalFlowPower = powers.normalFlow;
    const V dq1 = dt * roughFactor / powers.friction * Abs(v);
    const V dq2 = Set(run.dt * Const::GRAVITY) * aWtd * (e.h2 - e.h1) / length;
    const V inertial = Gt(sigma, zero);
    const V dq3 = And(inertial, Set(2.0) * v * (aMid - aOld) * sigma);
    const V dq4 = And(inertial, dt * v * v * (a2 - a1) / length * sigma);
    const V denom = Set(1.0) + dq1;
    m.q = (qOld - dq2 + dq3 + dq4) / denom;
    m.dqdh = Set(1.0) / denom * Set(Const::GRAVITY) * dt * aWtd / length * b;
    return m;
}

// The limits of the flow: normal flow, under-relaxation, the conduit's flow limit, no flow out of a dry node.
FLUVIO_LANE_INLINE V LimitedFlow(ConduitState* const* c, const LaneRun& run, const LaneEnds& e,
                                 const LaneSections& x, const LaneMomentum& m, V yFull) {
    const V zero = Set(0.0);
    const V fudge = Set(Const::FUDGE);
    V q = LimitToNormalFlow(run, m.q, e.y1, e.y2, yFull, x.p1.area, x.p1.radius, x.p1.width,
                            Load(c, [](const ConduitState& s) { return s.beta; }), m.normalFlowPower);
    if (run.relax) {
        q = Set(1.0 - run.omega) * e.qLast + Set(run.omega) * q;
        q = Select(Lt(q * e.qLast, zero), Signed(Gt(q, zero), Set(RELAXATION_FLOOR)), q);
    }
    const V qLimit = Load(c, [](const ConduitState& s) { return s.qLimit; });
    q = Select(And(Gt(qLimit, zero), Gt(Abs(q), qLimit)), Signed(Gt(q, zero), qLimit), q);
    q = Select(And(Gt(q, fudge), Le(e.depth1, fudge)), fudge, q);
    return Select(And(Lt(q, Set(-Const::FUDGE)), Le(e.depth2, fudge)), Set(-Const::FUDGE), q);
}

// Solves the lanes that run on the common path and returns them as bits.
FLUVIO_LANE_TARGET int SolveLanes(ConduitState* const* c, const LaneRun& run) {
    const LaneCircle circle{Load(c, [](const ConduitState& s) { return s.yFull; }),
                            Load(c, [](const ConduitState& s) { return s.aFull; }),
                            Load(c, [](const ConduitState& s) { return s.rFull; }),
                            Load(c, [](const ConduitState& s) { return s.wMax; }),
                            Load(c, [](const ConduitState& s) { return s.width96; })};
    const V yFull = circle.yFull;
    const LaneEnds e = Ends(c, run.nodes, yFull);
    if (Bits(e.common) == 0) {
        return 0;
    }
    LaneSections x;
    x.yMid = Set(0.5) * (e.y1 + e.y2);
    x.p1 = At(circle, e.y1, true);
    x.p2 = At(circle, e.y2, false);
    x.pMid = At(circle, x.yMid, true);
    const int solved = Bits(And(e.common, Gt(x.pMid.area, Set(Const::FUDGE))));
    if (solved == 0) {
        return 0;
    }

    const V length = Load(c, [](const ConduitState& s) { return s.modLength; });
    LaneResult r;
    r.b = Load(c, [](const ConduitState& s) { return s.barrels; });
    r.surfArea1 = length * (x.p1.width + x.pMid.width) / Set(4.0);
    r.surfArea2 = length * (x.p2.width + x.pMid.width) / Set(4.0);
    const LaneMomentum m = Momentum(c, run, e, x, yFull, length, r.b);
    r.dqdh = m.dqdh;
    r.froude = m.froude;
    r.supercritical = Gt(m.froude, Set(1.0));
    r.q = LimitedFlow(c, run, e, x, m, yFull);
    r.a1 = x.pMid.area;
    r.newDepth = Min(x.yMid, yFull);
    const V cLength = Load(c, [](const ConduitState& s) { return s.length; });
    r.newVolume = Min((x.p1.area + x.p2.area) / Set(2.0), circle.aFull) * cLength * r.b;
    r.h1 = e.h1;
    r.h2 = e.h2;
    Store(c, solved, r);
    return solved;
}

using NodeState = DynamicWave::NodeState;

struct NodeLaneRun {
    NodeFlow* flows;
    NodeState* states;
    double dt;
    bool relax;
    double omega;
    bool waterReturnOnly;
};

template <class Field> FLUVIO_LANE_INLINE V LoadNodes(const int32_t* i, Field field) {
    return _mm256_set_pd(field(i[3]), field(i[2]), field(i[1]), field(i[0]));
}

// The free-surface depths of four nodes on the plain path, as the scalar node equation computes them; returns
// the lanes solved as bits; a node whose depth would pass its maximum is left to the scalar equation.
FLUVIO_LANE_TARGET int SolveNodeLanes(const int32_t* i, const NodeLaneRun& run) {
    const NodeFlow* n = run.flows;
    const NodeState* s = run.states;
    const V zero = Set(0.0);
    const V yLast = LoadNodes(i, [n](int32_t k) { return n[k].newDepth; });
    const V area = LoadNodes(i, [n](int32_t k) { return n[k].newSurfArea; });
    const V dQ = LoadNodes(i, [n](int32_t k) { return n[k].inflow; }) -
                 LoadNodes(i, [n](int32_t k) { return n[k].outflow; });
    const V yOld = LoadNodes(i, [s](int32_t k) { return s[k].oldDepth; });
    const V fullDepth = LoadNodes(i, [s](int32_t k) { return s[k].fullDepth; });
    const V dt = Set(run.dt);
    // a node without storage of its own loses nothing
    const V dV = Set(0.5) * (LoadNodes(i, [s](int32_t k) { return s[k].oldNetInflow; }) + dQ) * dt - zero;
    V yNew = yOld + Select(_mm256_cmp_pd(area, zero, _CMP_EQ_OQ), zero, dV / area);
    if (run.relax) {
        yNew = Set(1.0 - run.omega) * yLast + Set(run.omega) * yNew;
    }
    if (run.waterReturnOnly) {
        yNew = Select(Gt(yNew, fullDepth), fullDepth + Set(Const::FUDGE), yNew);
    }
    yNew = Max(yNew, zero);
    const V canPond = Gt(LoadNodes(i, [n](int32_t k) { return n[k].canPond ? 1.0 : 0.0; }), zero);
    const V yMax =
        Select(canPond, fullDepth, fullDepth + LoadNodes(i, [s](int32_t k) { return s[k].surDepth; }));
    const int solved = Bits(Le(yNew, yMax));
    const V volume =
        Select(Gt(fullDepth, zero),
               yNew / fullDepth * LoadNodes(i, [s](int32_t k) { return s[k].fullVolume; }), zero);
    const V dYdT = Abs(yNew - yOld) / dt;

    alignas(sizeof(V)) double depths[LANES];
    alignas(sizeof(V)) double volumes[LANES];
    alignas(sizeof(V)) double rates[LANES];
    _mm256_store_pd(depths, yNew);
    _mm256_store_pd(volumes, volume);
    _mm256_store_pd(rates, dYdT);
    for (std::size_t l = 0; l < LANES; ++l) {
        if (((solved >> l) & 1) == 0) {
            continue;
        }
        NodeFlow& flow = run.flows[i[l]];
        NodeState& state = run.states[i[l]];
        state.overflow = 0.0;
        state.oldSurfArea = flow.newSurfArea;
        state.newVolume = volumes[l];
        state.dYdT = rates[l];
        flow.newDepth = depths[l];
    }
    return solved;
}

} // namespace

bool DynamicWave::LanesSupported() {
    // the powers of the lanes need the same vector unit, so their check is the one to ask
    return FixedPowerLanesSupported();
}

void DynamicWave::SolveCircleLanes(ConduitState* const* lanes) {
    static_assert(LANES == DynamicWave::LANES);
    const LaneRun run{nodeFlow.data(), routingStep, steps > 0, omega, normalFlowLimited, inertialDamping};
    const int solved = SolveLanes(lanes, run);
    for (std::size_t l = 0; l < LANES; ++l) {
        if ((solved >> l) & 1) {
            ++conduitUpdates;
            ++laneUpdates;
        } else {
            SolveConduit(*lanes[l]);
        }
    }
}

void DynamicWave::SolveNodeLanes(const int32_t* lanes) {
    const NodeLaneRun run{
        nodeFlow.data(), nodeState.data(), routingStep, steps > 0, omega, waterReturn && !allowPonding};
    const int solved = ::Orvo::Fluvio::Simulation::SolveNodeLanes(lanes, run);
    for (std::size_t l = 0; l < LANES; ++l) {
        if ((solved >> l) & 1) {
            ++nodeLaneUpdates;
        } else {
            ComputeNodeDepth(lanes[l]);
        }
    }
}

#else

bool DynamicWave::LanesSupported() {
    return false;
}

void DynamicWave::SolveNodeLanes(const int32_t* lanes) {
    for (std::size_t l = 0; l < LANES; ++l) {
        ComputeNodeDepth(lanes[l]);
    }
}

void DynamicWave::SolveCircleLanes(ConduitState* const* lanes) {
    for (std::size_t l = 0; l < LANES; ++l) {
        SolveConduit(*lanes[l]);
    }
}

#endif

} // namespace Orvo::Fluvio::Simulation
