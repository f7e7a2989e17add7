// The momentum solution of plain circles, four conduits at a time in the lanes of one vector register.
// Lane arithmetic is the same IEEE arithmetic as the scalar solution, operation for operation and in the same
// order, and the laws both share are written once for either number type, so a lane gives bit for bit the
// scalar result; a conduit that leaves the common path of two wet ends (a dry end, a critical-depth test, a
// dry mid-point) is solved by the scalar solution instead.

#include "network/Const.h"
#include "network/ElementPrefetch.h"
#include "routing/DynamicWaveLaneKernels.h"
#include "routing/FixedPower.h"
#include "routing/Lane.h"
#include "routing/LinkFlowConstants.h"
#include "routing/MomentumLaws.h"
#include "routing/TableInterpolation.h"
#include "xsect/tables/ShapeTables.h"

#include <cstddef>
#include <cstdint>

namespace Orvo::Fluvio::Simulation {

#if defined(__AVX2__)

namespace {

using namespace LinkFlow;
using ConduitState = DynamicWave::ConduitState;
using NodeFlow = DynamicWave::NodeFlow;
using NodeState = DynamicWave::NodeState;
using CircleRun = LaneKernels::CircleRun;
using NodeRun = LaneKernels::NodeRun;

#define FLUVIO_LANE_INLINE [[gnu::always_inline]] inline

using LaneKernels::LANES;
constexpr std::size_t N = ShapeTables::A_Circ.size();
constexpr double DELTA = 1.0 / static_cast<double>(N - 1);
constexpr int32_t LAST_INTERVAL = static_cast<int32_t>(N) - 2;
constexpr int32_t LAST_QUADRATIC_START = static_cast<int32_t>(N) - 3;
// the tables' addresses as constants, so that this file calls no accessor that other files share
constexpr const double* AREA_TABLE = ShapeTables::A_Circ.data();
constexpr const double* RADIUS_TABLE = ShapeTables::R_Circ.data();
constexpr const double* WIDTH_TABLE = ShapeTables::W_Circ.data();

/// One value of every lane's conduit.
template <class Field> FLUVIO_LANE_INLINE Lane Load(ConduitState* const* c, Field field) {
    return Lane::Of(field(*c[0]), field(*c[1]), field(*c[2]), field(*c[3]));
}

// Position of a relative depth in the circle's tables, as the scalar table position computes it.
struct LanePosition {
    Lane x;
    Lane dx;
    LaneMask beyond;
    LaneMask quadratic;
    __m128i i; ///< interval, clamped so that every lane reads inside the table
};

FLUVIO_LANE_INLINE LanePosition Position(Lane arg) {
    LanePosition p;
    p.x = TableArgument(arg);
    const Lane position = p.x / Lane(DELTA);
    p.beyond = position >= Lane(static_cast<double>(N - 1));
    const __m128i raw = _mm256_cvttpd_epi32(position.v);
    p.i = _mm_max_epi32(_mm_setzero_si128(), _mm_min_epi32(raw, _mm_set1_epi32(LAST_INTERVAL)));
    const Lane interval(_mm256_cvtepi32_pd(p.i));
    p.dx = p.x - interval * Lane(DELTA);
    p.quadratic = interval < Lane(static_cast<double>(QUADRATIC_INTERVALS));
    return p;
}

// The entries at both ends of every interval of the circle's three tables, one cache line per interval, so
// that a lane reads what its position needs with two loads (plain arrays, see AREA_TABLE).
struct alignas(CACHE_LINE_BYTES) CircleInterval {
    double a0, a1, r0, r1, w0, w1, unused0, unused1;
};
struct CircleIntervals {
    CircleInterval row[N - 1];
};
constexpr CircleIntervals MakeCircleIntervals() {
    CircleIntervals t{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        t.row[i] = {AREA_TABLE[i],
                    AREA_TABLE[i + 1],
                    RADIUS_TABLE[i],
                    RADIUS_TABLE[i + 1],
                    WIDTH_TABLE[i],
                    WIDTH_TABLE[i + 1],
                    0.0,
                    0.0};
    }
    return t;
}
constexpr CircleIntervals CIRCLE_INTERVALS = MakeCircleIntervals();

struct LaneIntervals {
    Lane a0, a1, r0, r1, w0, w1;
};

// Every lane's interval row, turned from rows of lanes into rows of values.
FLUVIO_LANE_INLINE LaneIntervals Intervals(__m128i i) {
    const CircleInterval& row0 = CIRCLE_INTERVALS.row[_mm_extract_epi32(i, 0)];
    const CircleInterval& row1 = CIRCLE_INTERVALS.row[_mm_extract_epi32(i, 1)];
    const CircleInterval& row2 = CIRCLE_INTERVALS.row[_mm_extract_epi32(i, 2)];
    const CircleInterval& row3 = CIRCLE_INTERVALS.row[_mm_extract_epi32(i, 3)];
    const __m256d l0 = _mm256_load_pd(&row0.a0);
    const __m256d l1 = _mm256_load_pd(&row1.a0);
    const __m256d l2 = _mm256_load_pd(&row2.a0);
    const __m256d l3 = _mm256_load_pd(&row3.a0);
    const __m256d lo01 = _mm256_unpacklo_pd(l0, l1);
    const __m256d hi01 = _mm256_unpackhi_pd(l0, l1);
    const __m256d lo23 = _mm256_unpacklo_pd(l2, l3);
    const __m256d hi23 = _mm256_unpackhi_pd(l2, l3);
    const __m256d w02 =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(&row0.w0)), _mm_load_pd(&row2.w0), 1);
    const __m256d w13 =
        _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_load_pd(&row1.w0)), _mm_load_pd(&row3.w0), 1);
    LaneIntervals t;
    t.a0 = Lane(_mm256_permute2f128_pd(lo01, lo23, 0x20));
    t.a1 = Lane(_mm256_permute2f128_pd(hi01, hi23, 0x20));
    t.r0 = Lane(_mm256_permute2f128_pd(lo01, lo23, 0x31));
    t.r1 = Lane(_mm256_permute2f128_pd(hi01, hi23, 0x31));
    t.w0 = Lane(_mm256_unpacklo_pd(w02, w13));
    t.w1 = Lane(_mm256_unpackhi_pd(w02, w13));
    return t;
}

// The table's value at the position from the entries t0, t1 at the ends of each lane's interval; the
// curvature of the first intervals reads the third entry.
FLUVIO_LANE_INLINE Lane Value(const LanePosition& p, Lane t0, Lane t1, const double* table) {
    const Lane zero(0.0);
    const Lane delta(DELTA);
    Lane v = LinearValue(t0, t1, p.dx, delta);
    if (Bits(p.quadratic) != 0) {
        const __m128i i2 = _mm_min_epi32(p.i, _mm_set1_epi32(LAST_QUADRATIC_START));
        const Lane x1 = Lane(_mm256_cvtepi32_pd(_mm_add_epi32(p.i, _mm_set1_epi32(1)))) * Lane(DELTA);
        const Lane quadraticWeight = CurvatureWeight(p.dx, p.x, x1, delta);
        const Lane t2 = Gather(table + 2, i2);
        const Lane vq = CurvedValue(v, quadraticWeight, t0, t1, t2);
        v = Select(p.quadratic && vq > zero, vq, v);
    }
    v = NonNegativeValue(v);
    return Select(p.beyond, Lane(table[N - 1]), v);
}

struct LaneCircle {
    Lane yFull;
    Lane aFull;
    Lane rFull;
    Lane wMax;
    Lane width96;
};

struct LanePoint {
    Lane area;
    Lane radius;
    Lane width;
};

FLUVIO_LANE_INLINE LanePoint At(const LaneCircle& c, Lane y, bool withRadius) {
    const Lane zero(0.0);
    const Lane yArea = Min(y, c.yFull);
    const LanePosition position = Position(yArea / c.yFull);
    const LaneIntervals t = Intervals(position.i);
    LanePoint p;
    p.area = Select(yArea <= zero, zero, c.aFull * Value(position, t.a0, t.a1, AREA_TABLE));
    p.radius = withRadius ? c.rFull * Value(position, t.r0, t.r1, RADIUS_TABLE) : zero;
    p.width = Select(WidthClamped(y, c.yFull), c.width96, c.wMax * Value(position, t.w0, t.w1, WIDTH_TABLE));
    return p;
}

// Froude number from the area and width at depth y of a circle, a closed section.
FLUVIO_LANE_INLINE Lane CircleFroude(Lane v, Lane y, Lane yFull, Lane area, Lane width) {
    return Froude(v, y, yFull, MaskOf(true), area, width);
}

// The fixed powers of the friction and of the normal flow of the lanes, side by side.
struct LanePowers {
    Lane friction;
    Lane normalFlow;
};
FLUVIO_LANE_INLINE LanePowers PowersOf(Lane frictionRadius, Lane normalFlowRadius) {
    alignas(sizeof(Lane)) double x1[LANES];
    alignas(sizeof(Lane)) double x2[LANES];
    alignas(sizeof(Lane)) double r1[LANES];
    alignas(sizeof(Lane)) double r2[LANES];
    frictionRadius.Store(x1);
    normalFlowRadius.Store(x2);
    FixedPower4Pair(x1, FRICTION_POWER, x2, NORMAL_FLOW_POWER, r1, r2);
    return {Lane::Load(r1), Lane::Load(r2)};
}

struct LaneResult {
    Lane q;
    Lane a1;
    Lane dqdh;
    Lane froude;
    LaneMask supercritical;
    Lane surfArea1;
    Lane surfArea2;
    Lane newDepth;
    Lane newVolume;
    Lane h1;
    Lane h2;
    Lane b;
};

void Store(ConduitState* const* lanes, int solved, const LaneResult& r) {
    alignas(sizeof(Lane)) double q[LANES];
    alignas(sizeof(Lane)) double a1[LANES];
    alignas(sizeof(Lane)) double dqdh[LANES];
    alignas(sizeof(Lane)) double froude[LANES];
    alignas(sizeof(Lane)) double s1[LANES];
    alignas(sizeof(Lane)) double s2[LANES];
    alignas(sizeof(Lane)) double depth[LANES];
    alignas(sizeof(Lane)) double volume[LANES];
    alignas(sizeof(Lane)) double h1[LANES];
    alignas(sizeof(Lane)) double h2[LANES];
    alignas(sizeof(Lane)) double flow[LANES];
    r.q.Store(q);
    r.a1.Store(a1);
    r.dqdh.Store(dqdh);
    r.froude.Store(froude);
    r.surfArea1.Store(s1);
    r.surfArea2.Store(s2);
    r.newDepth.Store(depth);
    r.newVolume.Store(volume);
    r.h1.Store(h1);
    r.h2.Store(h2);
    (r.q * r.b).Store(flow);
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

FLUVIO_LANE_INLINE Lane NodeValue(ConduitState* const* c, const NodeFlow* nodes, bool upstream,
                                  double NodeFlow::*field) {
    const auto at = [&](const ConduitState& s) { return nodes[upstream ? s.n1 : s.n2].*field; };
    return Lane::Of(at(*c[0]), at(*c[1]), at(*c[2]), at(*c[3]));
}

FLUVIO_LANE_INLINE LaneMask NodeOutfall(ConduitState* const* c, const NodeFlow* nodes, bool upstream) {
    const auto at = [&](const ConduitState& s) {
        return nodes[upstream ? s.n1 : s.n2].isOutfall ? 1.0 : 0.0;
    };
    return Lane::Of(at(*c[0]), at(*c[1]), at(*c[2]), at(*c[3])) > Lane(0.0);
}

// The normal-flow limit of the lanes whose positive flow may run above the normal flow of the upstream end.
FLUVIO_LANE_INLINE Lane LimitToNormalFlow(const CircleRun& run, Lane q, Lane y1, Lane y2, Lane yFull, Lane a1,
                                          Lane r1, Lane w1, Lane beta, Lane normalFlowPower) {
    const Lane fudge(Const::FUDGE);
    const LaneMask limitable = q > Lane(0.0) && y1 < yFull;
    LaneMask check = MaskOf(false);
    if (run.normalFlowLimited == 0 || run.normalFlowLimited == 2) {
        check = y1 < y2;
    }
    if (run.normalFlowLimited == 1 || run.normalFlowLimited == 2) {
        const LaneMask wet = y1 > fudge && y2 > fudge;
        const LaneMask supercritical = CircleFroude(q / a1, y1, yFull, a1, w1) >= Lane(1.0);
        check = check || (wet && supercritical);
    }
    const Lane conveyance = beta * a1;
    const LaneMask chosen = (limitable && check) && MayExceedNormalFlow(q, conveyance, r1);
    if (Bits(chosen) == 0) {
        return q;
    }
    return Select(chosen, LimitedToNormalFlow(q, conveyance, normalFlowPower), q);
}

// The water levels and depths at both ends of the lanes' conduits, as the momentum solution starts.
struct LaneEnds {
    Lane depth1; ///< depth of the upstream node [ft]
    Lane depth2; ///< depth of the downstream node [ft]
    Lane h1;     ///< water level at the upstream end [ft]
    Lane h2;
    Lane y1; ///< flow depth at the upstream end [ft]
    Lane y2;
    Lane qLast;      ///< flow per barrel of the last trial
    LaneMask common; ///< the lanes on the common path: both ends wet, no critical-depth test
};

FLUVIO_LANE_INLINE LaneEnds Ends(ConduitState* const* c, const NodeFlow* nodes, Lane yFull) {
    const Lane zero(0.0);
    const Lane fudge(Const::FUDGE);
    LaneEnds e;
    e.depth1 = NodeValue(c, nodes, true, &NodeFlow::newDepth);
    e.depth2 = NodeValue(c, nodes, false, &NodeFlow::newDepth);
    const Lane offset1 = Load(c, [](const ConduitState& s) { return s.offset1; });
    const Lane offset2 = Load(c, [](const ConduitState& s) { return s.offset2; });
    const Lane invert1 = NodeValue(c, nodes, true, &NodeFlow::invertElev);
    const Lane invert2 = NodeValue(c, nodes, false, &NodeFlow::invertElev);
    const Lane z1 = invert1 + offset1;
    const Lane z2 = invert2 + offset2;
    e.h1 = EndLevel(e.depth1, invert1, z1);
    e.h2 = EndLevel(e.depth2, invert2, z2);
    e.y1 = EndDepth(e.h1, z1, yFull);
    e.y2 = EndDepth(e.h2, z2, yFull);
    e.qLast = Load(c, [](const ConduitState& s) { return s.q1; });
    // the flow classification computes critical depths where the end the flow leaves by lies above its invert
    const Lane zEnd1 = Select(NodeOutfall(c, nodes, true), Max(offset1 - e.depth1, zero), offset1);
    const Lane zEnd2 = Select(NodeOutfall(c, nodes, false), Max(offset2 - e.depth2, zero), offset2);
    const LaneMask criticalTest = Select(e.qLast<zero, zEnd1> zero, zEnd2 > zero);
    e.common = !criticalTest && (e.y1 > fudge && e.y2 > fudge);
    return e;
}

// The section of the lanes at both ends and at the mid-point.
struct LaneSections {
    Lane yMid;
    LanePoint p1;
    LanePoint p2;
    LanePoint pMid;
};

// The momentum equation of the lanes up to the unlimited flow q, with dqdh, the Froude number and the
// powers the limits use.
struct LaneMomentum {
    Lane q;
    Lane dqdh;
    Lane froude;
    Lane normalFlowPower;
};

FLUVIO_LANE_INLINE LaneMomentum Momentum(ConduitState* const* c, const CircleRun& run, const LaneEnds& e,
                                         const LaneSections& x, Lane yFull, Lane length, Lane b) {
    const Lane zero(0.0);
    const Lane a1 = x.p1.area;
    const Lane a2 = x.p2.area;
    const Lane aMid = x.pMid.area;
    const Lane qOld = Load(c, [](const ConduitState& s) { return s.oldFlow; }) / b;
    const Lane aOld = Max(Load(c, [](const ConduitState& s) { return s.a2; }), Lane(Const::FUDGE));
    const LaneMask full = e.y1 >= yFull && e.y2 >= yFull;

    const Lane v = CappedVelocity(e.qLast, aMid);
    LaneMomentum m;
    m.froude = CircleFroude(v, x.yMid, yFull, aMid, x.pMid.width);

    Lane sigma = InertialWeight(m.froude);
    const LaneMask upstreamWeighted = !full && (e.qLast > zero && e.h1 >= e.h2);
    const Lane rho = Select(upstreamWeighted, sigma, Lane(1.0));
    const Lane aWtd = Weighted(a1, aMid, rho);
    const Lane rWtd = Weighted(x.p1.radius, x.pMid.radius, rho);
    if (run.inertialDamping == 0) {
        sigma = Lane(1.0);
    } else if (run.inertialDamping == 2) {
        sigma = zero;
    }
    sigma = Select(full, zero, sigma);

    const Lane dt(run.dt);
    const Lane roughFactor = Load(c, [](const ConduitState& s) { return s.roughFactor; });
    const LanePowers powers = PowersOf(rWtd, x.p1.radius);
    m.normalFlowPower = powers.normalFlow;
    const Lane dq1 = dt * roughFactor / powers.friction * Abs(v);
    const Lane dq2 = SurfaceSlopeTerm(dt, aWtd, e.h1, e.h2, length);
    const Lane dq3 = LocalInertialTerm(v, aMid, aOld, sigma);
    const Lane dq4 = ConvectiveInertialTerm(dt, v, a1, a2, length, sigma);
    const Lane denom = Lane(1.0) + dq1;
    m.q = (qOld - dq2 + dq3 + dq4) / denom;
    m.dqdh = FlowHeadDerivative(denom, dt, aWtd, length, b);
    return m;
}

// The limits of the flow: normal flow, under-relaxation, the conduit's flow limit, no flow out of a dry node.
FLUVIO_LANE_INLINE Lane LimitedFlow(ConduitState* const* c, const CircleRun& run, const LaneEnds& e,
                                    const LaneSections& x, const LaneMomentum& m, Lane yFull) {
    Lane q = LimitToNormalFlow(run, m.q, e.y1, e.y2, yFull, x.p1.area, x.p1.radius, x.p1.width,
                               Load(c, [](const ConduitState& s) { return s.beta; }), m.normalFlowPower);
    if (run.relax) {
        q = Relaxed(q, e.qLast, Lane(run.omega));
    }
    q = LimitedToMaxFlow(q, Load(c, [](const ConduitState& s) { return s.qLimit; }));
    return NoFlowOutOfDryNodes(q, e.depth1, e.depth2);
}

// Solves the lanes that run on the common path and returns them as bits.
int SolveLanes(ConduitState* const* c, const CircleRun& run) {
    const LaneCircle circle{Load(c, [](const ConduitState& s) { return s.yFull; }),
                            Load(c, [](const ConduitState& s) { return s.aFull; }),
                            Load(c, [](const ConduitState& s) { return s.rFull; }),
                            Load(c, [](const ConduitState& s) { return s.wMax; }),
                            Load(c, [](const ConduitState& s) { return s.width96; })};
    const Lane yFull = circle.yFull;
    const LaneEnds e = Ends(c, run.nodes, yFull);
    if (Bits(e.common) == 0) {
        return 0;
    }
    LaneSections x;
    x.yMid = Lane(0.5) * (e.y1 + e.y2);
    x.p1 = At(circle, e.y1, true);
    x.p2 = At(circle, e.y2, false);
    x.pMid = At(circle, x.yMid, true);
    const int solved = Bits(e.common && x.pMid.area > Lane(Const::FUDGE));
    if (solved == 0) {
        return 0;
    }

    const Lane length = Load(c, [](const ConduitState& s) { return s.modLength; });
    LaneResult r;
    r.b = Load(c, [](const ConduitState& s) { return s.barrels; });
    r.surfArea1 = HalfLengthSurface(length, x.p1.width, x.pMid.width);
    r.surfArea2 = HalfLengthSurface(length, x.p2.width, x.pMid.width);
    const LaneMomentum m = Momentum(c, run, e, x, yFull, length, r.b);
    r.dqdh = m.dqdh;
    r.froude = m.froude;
    r.supercritical = m.froude > Lane(1.0);
    r.q = LimitedFlow(c, run, e, x, m, yFull);
    r.a1 = x.pMid.area;
    r.newDepth = Min(x.yMid, yFull);
    const Lane cLength = Load(c, [](const ConduitState& s) { return s.length; });
    r.newVolume = ConduitVolume(x.p1.area, x.p2.area, circle.aFull, cLength, r.b);
    r.h1 = e.h1;
    r.h2 = e.h2;
    Store(c, solved, r);
    return solved;
}

template <class Field> FLUVIO_LANE_INLINE Lane LoadNodes(const int32_t* i, Field field) {
    return Lane::Of(field(i[0]), field(i[1]), field(i[2]), field(i[3]));
}

// The free-surface depths of four nodes on the plain path, as the scalar node equation computes them; returns
// the lanes solved as bits; a node whose depth would pass its maximum is left to the scalar equation.
int SolveNodeLanes(const int32_t* i, const NodeRun& run) {
    const NodeFlow* n = run.flows;
    const NodeState* s = run.states;
    const Lane zero(0.0);
    const Lane yLast = LoadNodes(i, [n](int32_t k) { return n[k].newDepth; });
    const Lane area = LoadNodes(i, [n](int32_t k) { return n[k].newSurfArea; });
    const Lane dQ = LoadNodes(i, [n](int32_t k) { return n[k].inflow; }) -
                    LoadNodes(i, [n](int32_t k) { return n[k].outflow; });
    const Lane yOld = LoadNodes(i, [s](int32_t k) { return s[k].oldDepth; });
    const Lane fullDepth = LoadNodes(i, [s](int32_t k) { return s[k].fullDepth; });
    const Lane dt(run.dt);
    // a node without storage of its own loses nothing
    const Lane dV = Lane(0.5) * (LoadNodes(i, [s](int32_t k) { return s[k].oldNetInflow; }) + dQ) * dt - zero;
    Lane yNew = yOld + Select(area == zero, zero, dV / area);
    if (run.relax) {
        yNew = Lane(1.0 - run.omega) * yLast + Lane(run.omega) * yNew;
    }
    if (run.waterReturnOnly) {
        yNew = Select(yNew > fullDepth, fullDepth + Lane(Const::FUDGE), yNew);
    }
    yNew = Max(yNew, zero);
    const LaneMask canPond = LoadNodes(i, [n](int32_t k) { return n[k].canPond ? 1.0 : 0.0; }) > zero;
    const Lane yMax =
        Select(canPond, fullDepth, fullDepth + LoadNodes(i, [s](int32_t k) { return s[k].surDepth; }));
    const int solved = Bits(yNew <= yMax);
    const Lane volume = Select(
        fullDepth > zero, yNew / fullDepth * LoadNodes(i, [s](int32_t k) { return s[k].fullVolume; }), zero);
    const Lane dYdT = Abs(yNew - yOld) / dt;

    alignas(sizeof(Lane)) double depths[LANES];
    alignas(sizeof(Lane)) double volumes[LANES];
    alignas(sizeof(Lane)) double rates[LANES];
    yNew.Store(depths);
    volume.Store(volumes);
    dYdT.Store(rates);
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

bool LaneKernels::Compiled() {
    return true;
}

int LaneKernels::SolveCircles(ConduitState* const* conduits, const CircleRun& run) {
    return SolveLanes(conduits, run);
}

int LaneKernels::SolveNodes(const int32_t* nodes, const NodeRun& run) {
    return SolveNodeLanes(nodes, run);
}

#else

// Without four-lane vectors the dynamic wave never enters the lanes; it would solve every lane alone.
bool LaneKernels::Compiled() {
    return false;
}

int LaneKernels::SolveCircles(DynamicWave::ConduitState* const*, const CircleRun&) {
    return 0;
}

int LaneKernels::SolveNodes(const int32_t*, const NodeRun&) {
    return 0;
}

#endif

} // namespace Orvo::Fluvio::Simulation
