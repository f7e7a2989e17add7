// Link flows of one dynamic wave trial: the momentum equation of the true conduits with its flow
// classification, and the flow laws of all other links.

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/ElementPrefetch.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Orifice.h"
#include "network/Outfall.h"
#include "network/Pump.h"
#include "network/QRegler.h"
#include "network/Weir.h"
#include "routing/DynamicWave.h"
#include "routing/DynamicWaveMirror.h"
#include "routing/FixedPower.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/LinkFlowConstants.h"
#include "routing/MomentumLaws.h"
#include "routing/TableInterpolation.h"
#include "xsect/ShapeForceMain.h"
#include "xsect/Xsect.h"
#include "xsect/tables/ShapeTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Orvo::Fluvio::Simulation {

namespace {

using namespace LinkFlow;

constexpr double PC_MIN_VELOCITY = 3e-05; // [ft/s]
constexpr double PC_LOG_FLOOR = 1e-05;
constexpr double MM_PER_M = 1000.0;
constexpr int32_t PC_SWEEPS = 3;

constexpr double HYDRAULIC_DIAMETER_FACTOR = 4.0; // D = 4 R

// Area, hydraulic radius and top width of a section at one depth; the radius only where it is asked for.
struct SectionPoint {
    double area = 0.0;
    double radius = 0.0;
    double width = 0.0;
};

// The section as the momentum solution asks for it: through its virtual operations.
struct SectionGeometry {
    const Xsect& x;
    SectionPoint At(double y, bool withRadius) const {
        SectionPoint p;
        p.area = x.GetArea(y);
        if (withRadius) {
            p.radius = x.GetHydRad(y);
        }
        p.width = x.GetWidth(y);
        return p;
    }
    double Width(double y) const { return x.GetWidth(y); }
};

// Position of a relative argument in a table of N entries, the first half of the section tables'
// interpolation: several tables of the same argument share it.
template <std::size_t N> struct TablePosition {
    static constexpr double DELTA = 1.0 / static_cast<double>(N - 1);
    [[gnu::always_inline]] explicit TablePosition(double arg) {
        const double x = TableArgument(arg);
        const double position = x / DELTA;
        beyond = position >= static_cast<double>(N - 1);
        if (!beyond) {
            // a 32-bit index converts in one instruction each way; the values are those of the wider index
            i = static_cast<int32_t>(position);
            const double x0 = static_cast<double>(i) * DELTA;
            const double x1 = static_cast<double>(i + 1) * DELTA;
            dx = x - x0;
            quadratic = i < QUADRATIC_INTERVALS && i + 2 < static_cast<int32_t>(N);
            if (quadratic) {
                quadraticWeight = CurvatureWeight(dx, x, x1, DELTA);
            }
        }
    }
    // Value of a table at this position, the second half of the interpolation, with the same operations in
    // the same order as the section's own lookup.
    [[gnu::always_inline]] double Of(const double* table) const {
        if (beyond) {
            return table[N - 1];
        }
        return quadratic ? Inside<true>(table) : Inside<false>(table);
    }
    // Value of a table at a position inside it, for a caller that has decided the position's case once for
    // all the tables it reads.
    template <bool Quadratic> [[gnu::always_inline]] double Inside(const double* table) const {
        double v = LinearValue(table[i], table[i + 1], dx, DELTA);
        if constexpr (Quadratic) {
            const double vq = CurvedValue(v, quadraticWeight, table[i], table[i + 1], table[i + 2]);
            if (vq > 0.0) {
                v = vq;
            }
        }
        return NonNegativeValue(v);
    }
    bool beyond = false;
    bool quadratic = false;
    int32_t i = 0;
    double dx = 0.0;              ///< distance from the table entry below
    double quadraticWeight = 0.0; ///< weight of the curvature in the first intervals
};

// The circle, evaluated inline from its constant tables exactly as its section evaluates them, with the
// section's values copied into the conduit's state so that the trial loop never touches the section object.
// Area and radius read the same position of their tables, and so does the width below its clamp; above it
// the width is the section's constant width at the clamp.
struct CircleGeometry {
    static constexpr std::size_t N = ShapeTables::A_Circ.size();
    [[gnu::always_inline]] SectionPoint At(double y, bool withRadius) const {
        const double yArea = std::min(y, c.yFull);
        const TablePosition<N> position(yArea / c.yFull);
        // the case of the position is decided once for the three tables
        if (position.beyond) {
            return At(y, yArea, withRadius, [](const double* table) { return table[N - 1]; });
        }
        if (position.quadratic) {
            return At(y, yArea, withRadius,
                      [&](const double* table) { return position.Inside<true>(table); });
        }
        return At(y, yArea, withRadius, [&](const double* table) { return position.Inside<false>(table); });
    }
    template <class Of>
    [[gnu::always_inline]] SectionPoint At(double y, double yArea, bool withRadius, const Of& of) const {
        SectionPoint p;
        p.area = yArea <= 0.0 ? 0.0 : c.aFull * of(ShapeTables::A_Circ.data());
        if (withRadius) {
            p.radius = c.rFull * of(ShapeTables::R_Circ.data());
        }
        p.width = WidthClamped(y, c.yFull) ? c.width96 : c.wMax * of(ShapeTables::W_Circ.data());
        return p;
    }
    double Width(double y) const {
        if (WidthClamped(y, c.yFull)) {
            return c.width96;
        }
        return c.wMax * TablePosition<N>(y / c.yFull).Of(ShapeTables::W_Circ.data());
    }
    const DynamicWave::ConduitState& c;
};

// Froude number of the conduit from the area and width the caller already has at depth y.
double Froude(const DynamicWave::ConduitState& c, double v, double y, double area, double width) {
    return LinkFlow::Froude(v, y, c.yFull, !c.isOpen, area, width);
}

} // namespace

void DynamicWave::UpdateConduit(ConduitState& c) {
    SolveConduit(c);
    AddConduitToNodes(c);
}

void DynamicWave::SolveConduit(ConduitState& c) {
    if (c.bypassed) {
        return;
    }
    const double qOld = c.oldFlow;
    c.dqdh = 0.0;
    c.newFlow = c.isCircle ? ComputeConduitFlow(c, CircleGeometry{c}, qOld)
                           : ComputeConduitFlow(c, SectionGeometry{*c.conduit->xsect}, qOld);
    ++conduitUpdates;
}

void DynamicWave::AddConduitToNodes(const ConduitState& c) {
    NodeFlow& n1 = nodeFlow[static_cast<std::size_t>(c.n1)];
    NodeFlow& n2 = nodeFlow[static_cast<std::size_t>(c.n2)];
    n1.newSurfArea += c.barrels * c.surfArea1;
    n2.newSurfArea += c.barrels * c.surfArea2;
    n1.sumdqdh += c.dqdh;
    n2.sumdqdh += c.dqdh;
    AddLinkFlowToNodes(c.n1, c.n2, c.newFlow);
}

inline void DynamicWave::StartConduitStep(ConduitState& c, bool fromObject) {
    // q1 and a1 of a conduit belong to the solver after Init; the rest of the last state is overwritten by
    // the first trial, so only the flow of the last step is taken over: the flow the routing step copied on
    // the object, which is the flow the array holds unless something wrote the object since that step
    if (fromObject) {
        Mirror::ToArrays<Mirror::AT_STEP_START>(Mirror::CONDUIT, *c.conduit, c);
    } else {
        c.oldFlow = c.newFlow;
    }
    c.a2 = c.a1; // the area at the start of the step is the reference of the inertial term
    c.bypassed = false;
    c.surfArea1 = 0.0;
    c.surfArea2 = 0.0;
}

// A conduit's flow depends only on the node depths of the last trial, never on another conduit of this one,
// so plain circles wait in a group until it is full and are solved together; the conduits are added to their
// nodes in their own order as soon as every conduit before them is solved, so that every sum keeps its order.
void DynamicWave::SolveConduits(bool setBypass, bool stepStart) {
    std::array<ConduitState*, LANES> group{};
    std::size_t waiting = 0;
    std::size_t added = 0;
    const bool fromObjects = stepStart && !lastWriteBack.Holds(engine.stateGeneration);
    const std::size_t count = conduitState.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + PREFETCH_DISTANCE < count) {
            // the end nodes of a conduit lie anywhere in the node array
            const ConduitState& ahead = conduitState[k + PREFETCH_DISTANCE];
            PrefetchFields(nodeFlow[static_cast<std::size_t>(ahead.n1)],
                           nodeFlow[static_cast<std::size_t>(ahead.n2)]);
            if (fromObjects) {
                Mirror::PrefetchToRead<Mirror::AT_STEP_START>(Mirror::CONDUIT, *ahead.conduit);
            }
        }
        ConduitState& c = conduitState[k];
        if (stepStart) {
            StartConduitStep(c, fromObjects);
        }
        if (setBypass) {
            c.bypassed = Bypassed(c.n1, c.n2);
        }
        if (laneKernel && c.laneEligible && !c.bypassed) {
            group[waiting++] = &c;
            if (waiting < LANES) {
                continue;
            }
            SolveCircleLanes(group.data());
            waiting = 0;
        } else {
            SolveConduit(c);
            if (waiting > 0) {
                continue;
            }
        }
        for (; added <= k; ++added) {
            AddConduitToNodes(conduitState[added]);
        }
    }
    for (std::size_t i = 0; i < waiting; ++i) {
        SolveConduit(*group[i]);
    }
    for (; added < count; ++added) {
        AddConduitToNodes(conduitState[added]);
    }
}

void DynamicWave::AddLinkFlowToNodes(int32_t n1, int32_t n2, double q) {
    NodeFlow& up = nodeFlow[static_cast<std::size_t>(n1)];
    NodeFlow& down = nodeFlow[static_cast<std::size_t>(n2)];
    if (q >= 0.0) {
        up.outflow += q;
        down.inflow += q;
    } else {
        up.inflow += std::fabs(q);
        down.outflow += std::fabs(q);
    }
}

[[gnu::always_inline]] inline FlowClass DynamicWave::ClassifyFlow(ConduitState& c, double q, double h1,
                                                                  double h2, double y1, double y2) {
    const NodeFlow& node1 = nodeFlow[static_cast<std::size_t>(c.n1)];
    const NodeFlow& node2 = nodeFlow[static_cast<std::size_t>(c.n2)];
    const double z1 = node1.isOutfall ? std::max(c.offset1 - node1.newDepth, 0.0) : c.offset1;
    const double z2 = node2.isOutfall ? std::max(c.offset2 - node2.newDepth, 0.0) : c.offset2;
    const auto computeDepths = [&] {
        linkYNorm = c.conduit->GetYnorm(std::fabs(q));
        linkYCrit = c.conduit->GetYcrit(std::fabs(q));
    };
    downstreamShare = 1.0;

    if (y1 > Const::FUDGE && y2 > Const::FUDGE) {
        if (q < 0.0) {
            if (z1 > 0.0) {
                computeDepths();
                if (y1 < std::min(linkYNorm, linkYCrit)) {
                    return FlowClass::UpstreamCritical;
                }
            }
        } else if (z2 > 0.0) {
            computeDepths();
            const double yMin = std::min(linkYNorm, linkYCrit);
            const double yMax = std::max(linkYNorm, linkYCrit);
            if (y2 < yMin) {
                return FlowClass::DownstreamCritical;
            }
            if (y2 < yMax) {
                downstreamShare = yMax - yMin < Const::FUDGE ? 0.0 : (yMax - y2) / (yMax - yMin);
            }
        }
        return FlowClass::Subcritical;
    }
    if (y1 <= Const::FUDGE && y2 <= Const::FUDGE) {
        return FlowClass::Dry;
    }
    if (y2 > Const::FUDGE) {
        if (h2 < EndInvert(node1, c.offset1)) {
            return FlowClass::UpstreamDry;
        }
        if (z1 > 0.0) {
            computeDepths();
            return FlowClass::UpstreamCritical;
        }
        return FlowClass::Subcritical;
    }
    if (h1 < EndInvert(node2, c.offset2)) {
        return FlowClass::DownstreamDry;
    }
    if (z2 > 0.0) {
        computeDepths();
        return FlowClass::DownstreamCritical;
    }
    return FlowClass::Subcritical;
}

[[gnu::always_inline]] inline double DynamicWave::LimitToNormalFlow(ConduitState& c, double q, double y1,
                                                                    double y2, double a1, double r1,
                                                                    double w1) {
    bool check = false;
    if (normalFlowLimited == 0 || normalFlowLimited == 2 || c.outfallEnd) {
        // the water surface falls less steeply than the conduit
        check = y1 < y2;
    }
    if (!check && (normalFlowLimited == 1 || normalFlowLimited == 2) && !c.outfallEnd && y1 > Const::FUDGE &&
        y2 > Const::FUDGE) {
        check = Froude(c, q / a1, y1, a1, w1) >= 1.0;
    }
    if (!check) {
        return q;
    }
    // r^(2/3) is at least min(r, 1), so a flow below that bound stays as it is without the power
    const double conveyance = c.beta * a1;
    if (!MayExceedNormalFlow(q, conveyance, r1)) {
        return q;
    }
    return LimitedToNormalFlow(q, conveyance, FixedPower(r1, NORMAL_FLOW_POWER));
}

template <class Geometry>
double DynamicWave::ComputeConduitFlow(ConduitState& c, const Geometry& x, double qOld) {
    const NodeFlow& node1 = nodeFlow[static_cast<std::size_t>(c.n1)];
    const NodeFlow& node2 = nodeFlow[static_cast<std::size_t>(c.n2)];
    const double dt = routingStep;
    const double yFull = c.yFull;

    const double z1 = EndInvert(node1, c.offset1);
    const double z2 = EndInvert(node2, c.offset2);
    double h1 = EndLevel(node1.newDepth, node1.invertElev, z1);
    double h2 = EndLevel(node2.newDepth, node2.invertElev, z2);
    double y1 = EndDepth(h1, z1, yFull);
    double y2 = EndDepth(h2, z2, yFull);

    const double b = c.barrels;
    qOld /= b;
    const double qLast = c.q1;
    const double aOld = std::max(c.a2, Const::FUDGE);
    const double length = c.modLength;

    c.flowClass = ClassifyFlow(c, qLast, h1, h2, y1, y2);
    AdjustEndDepths(c, h1, h2, y1, y2);

    // the section at both ends and at the mid-point, each evaluated once for area, radius and width
    const double yMid = 0.5 * (y1 + y2);
    const bool wet = c.flowClass >= FlowClass::Subcritical;
    const SectionPoint p1 = x.At(y1, wet);
    const SectionPoint p2 = x.At(y2, false);
    const SectionPoint pMid = x.At(yMid, wet);
    ComputeSurfaceShares(c, x, length, y1, y2, yMid, p1.width, p2.width, pMid.width);

    const double a1 = p1.area;
    const double a2 = p2.area;
    const double aMid = pMid.area;
    const bool full = y1 >= yFull && y2 >= yFull;

    if (c.flowClass == FlowClass::Dry || c.flowClass == FlowClass::UpstreamDry ||
        c.flowClass == FlowClass::DownstreamDry || aMid <= Const::FUDGE) {
        // no flow: keep the storage and the head coupling of the nodes
        c.a1 = 0.5 * (a1 + a2);
        c.q1 = 0.0;
        c.dqdh = Const::GRAVITY * dt * aMid / length * b;
        c.froude = 0.0;
        c.newDepth = std::min(yMid, yFull);
        c.newVolume = (BehindClosedGate(c, h1, h2) ? a1 : c.a1) * c.length * b;
        c.y2 = c.flowClass == FlowClass::UpstreamDry ? h2 : node2.invertElev;
        c.y1 = c.flowClass == FlowClass::DownstreamDry ? h1 : node1.invertElev;
        return 0.0;
    }

    const double r1 = p1.radius;
    const double rMid = pMid.radius;

    const double v = CappedVelocity(qLast, aMid);

    c.froude = Froude(c, v, yMid, aMid, pMid.width);
    if (c.flowClass == FlowClass::Subcritical && c.froude > 1.0) {
        c.flowClass = FlowClass::Supercritical;
    }

    double sigma = InertialWeight(c.froude);
    const double rho = (!full && qLast > 0.0 && h1 >= h2) ? sigma : 1.0;
    const double aWtd = Weighted(a1, aMid, rho);
    const double rWtd = Weighted(r1, rMid, rho);

    if (inertialDamping == 0) {
        sigma = 1.0;
    } else if (inertialDamping == 2) {
        sigma = 0.0;
    }
    if (full && !c.isOpen) {
        sigma = 0.0;
    }

    double dq1 = 0.0;
    if (c.isForceMain && full) {
        dq1 = dt * static_cast<const ShapeForceMain&>(*c.conduit->xsect).FullFrictionTerm(std::fabs(v), rMid);
    } else if (!c.prandtlColebrook) {
        dq1 = dt * c.roughFactor / FixedPower(rWtd, FRICTION_POWER) * std::fabs(v);
    } else if (std::fabs(v) >= PC_MIN_VELOCITY) {
        const double d = HYDRAULIC_DIAMETER_FACTOR * rWtd;
        const double f = FrictionFactor(d, c.conduit->effRoughness / MM_PER_M / Const::FT_M, std::fabs(v));
        dq1 = dt * f / (2.0 * d) * std::fabs(v);
    }
    const double dq2 = SurfaceSlopeTerm(dt, aWtd, h1, h2, length);
    const double dq3 = LocalInertialTerm(v, aMid, aOld, sigma);
    const double dq4 = ConvectiveInertialTerm(dt, v, a1, a2, length, sigma);
    const double dq5 = c.hasLosses ? LocalLossTerm(c, a1, a2, aMid, qLast) / 2.0 / length * dt : 0.0;

    const double denom = 1.0 + dq1 + dq5;
    double q = (qOld - dq2 + dq3 + dq4) / denom;
    c.dqdh = FlowHeadDerivative(denom, dt, aWtd, length, b);

    if (q > 0.0) {
        if (full && c.isOpen) {
            q = std::min(q, c.qFull);
        }
        if (y1 < yFull &&
            (c.flowClass == FlowClass::Subcritical || c.flowClass == FlowClass::Supercritical)) {
            q = LimitToNormalFlow(c, q, y1, y2, a1, r1, p1.width);
        }
    }
    if (steps > 0) {
        q = Relaxed(q, qLast, omega);
    }
    q = LimitedToMaxFlow(q, c.qLimit);
    const bool gateClosed = c.checkFlapGate && c.conduit->SetFlapGate(q);
    if (gateClosed) {
        q = 0.0;
    }
    if (c.flowRegulator) {
        q = static_cast<const QRegler*>(c.conduit)->ModifyFlow(q, dt);
    }
    q = NoFlowOutOfDryNodes(q, node1.newDepth, node2.newDepth);

    c.a1 = aMid;
    c.q1 = q;
    c.newDepth = std::min(yMid, yFull);
    c.newVolume =
        ConduitVolume(a1, gateClosed && BehindClosedGate(c, h1, h2) ? a1 : a2, c.aFull, c.length, b);
    c.y1 = h1;
    c.y2 = h2;
    return q * b;
}

// The level of an outfall held back by its closed flap gate does not reach into the conduit, which then
// holds only the water of its upstream end.
bool DynamicWave::BehindClosedGate(const ConduitState& c, double h1, double h2) const {
    const Node* node2 = c.conduit->node2;
    return c.outfallEnd && h2 > h1 && node2->isOutfall && static_cast<const Outfall*>(node2)->hasFlapGate;
}

void DynamicWave::AdjustEndDepths(const ConduitState& c, double& h1, double& h2, double& y1,
                                  double& y2) const {
    switch (c.flowClass) {
    case FlowClass::UpstreamDry:
        y1 = Const::FUDGE;
        break;
    case FlowClass::DownstreamDry:
        y2 = Const::FUDGE;
        break;
    case FlowClass::UpstreamCritical:
        // the upstream end runs at the smaller of critical and normal depth above its invert
        y1 = std::min(linkYCrit, linkYNorm);
        h1 = EndInvert(nodeFlow[static_cast<std::size_t>(c.n1)], c.offset1) + y1;
        break;
    case FlowClass::DownstreamCritical:
        y2 = std::min(linkYCrit, linkYNorm);
        h2 = EndInvert(nodeFlow[static_cast<std::size_t>(c.n2)], c.offset2) + y2;
        break;
    default:
        break;
    }
}

// The widths are those of the section at the (adjusted) end depths and at their mean yMid; the share's
// mid-point is yMid raised to FUDGE, which differs from yMid only for an end at a nearly zero critical depth.
template <class Geometry>
void DynamicWave::ComputeSurfaceShares(ConduitState& c, const Geometry& x, double length, double y1,
                                       double y2, double yMid, double w1, double w2, double wMid) {
    c.surfArea1 = 0.0;
    c.surfArea2 = 0.0;
    const auto shareWidth = [&](double ym) { return ym == yMid ? wMid : x.Width(ym); };
    switch (c.flowClass) {
    case FlowClass::Dry:
        c.surfArea1 = Const::FUDGE * length / 2.0;
        c.surfArea2 = c.surfArea1;
        break;
    case FlowClass::UpstreamDry: {
        const double wm = shareWidth(std::max((y2 + Const::FUDGE) / 2.0, Const::FUDGE));
        c.surfArea2 = length * (w2 + wm) / 4.0;
        c.surfArea1 = c.offset1 <= 0.0 ? length * (w1 + wm) / 4.0 : 0.0; // w1 is the width at FUDGE
        break;
    }
    case FlowClass::DownstreamDry: {
        const double wm = shareWidth(std::max((y1 + Const::FUDGE) / 2.0, Const::FUDGE));
        c.surfArea1 = length * (w1 + wm) / 4.0;
        c.surfArea2 = c.offset2 <= 0.0 ? length * (w2 + wm) / 4.0 : 0.0; // w2 is the width at FUDGE
        break;
    }
    case FlowClass::Subcritical: {
        const double wm = shareWidth(std::max((y1 + y2) / 2.0, Const::FUDGE));
        c.surfArea1 = HalfLengthSurface(length, w1, wm);
        c.surfArea2 = HalfLengthSurface(length, w2, wm) * downstreamShare;
        break;
    }
    case FlowClass::UpstreamCritical: {
        const double wm = shareWidth(std::max((y2 + y1) / 2.0, Const::FUDGE));
        c.surfArea2 = length * (w2 + wm) / 2.0;
        break;
    }
    case FlowClass::DownstreamCritical: {
        const double wm = shareWidth(std::max((y1 + y2) / 2.0, Const::FUDGE));
        c.surfArea1 = length * (w1 + wm) / 2.0;
        break;
    }
    default: // supercritical flow gives no surface to either node
        break;
    }
    // A storage node's volume follows its own storage law, and the pipe's volume no longer follows the
    // node once the closed end there runs full: that end adds no surface to the node, or the node would
    // rise by less than the water it receives.
    if (!c.isOpen) {
        if (y1 >= c.yFull && nodeFlow[static_cast<std::size_t>(c.n1)].isStorage) {
            c.surfArea1 = 0.0;
        }
        if (y2 >= c.yFull && nodeFlow[static_cast<std::size_t>(c.n2)].isStorage) {
            c.surfArea2 = 0.0;
        }
    }
}

double DynamicWave::LocalLossTerm(const ConduitState& c, double a1, double a2, double aMid, double q) {
    double sum = 0.0;
    if (a1 > Const::FUDGE) {
        sum += std::fabs(q) / a1 * c.conduit->cLossInlet;
    }
    if (a2 > Const::FUDGE) {
        sum += std::fabs(q) / a2 * c.conduit->cLossOutlet;
    }
    if (aMid > Const::FUDGE) {
        sum += std::fabs(q) / aMid * c.conduit->cLossAvg;
    }
    return sum;
}

double DynamicWave::FrictionFactor(double d, double k, double v) {
    double x = -2.0 * std::log10(k / (Const::PC_FAK2 * d));
    for (int32_t sweep = 0; sweep < PC_SWEEPS; ++sweep) {
        double s = Const::PC_FAK1 * x / (v * d) + k / (Const::PC_FAK2 * d);
        s = std::max(s, PC_LOG_FLOOR);
        x = -2.0 * std::log10(s);
    }
    return 1.0 / (x * x);
}

void DynamicWave::ComputeNonConduitFlow(std::size_t k) {
    Link& link = *otherLinks[k];
    const int32_t i1 = otherLinkNode1[k];
    const int32_t i2 = otherLinkNode2[k];
    NodeFlow& n1 = nodeFlow[static_cast<std::size_t>(i1)];
    NodeFlow& n2 = nodeFlow[static_cast<std::size_t>(i2)];
    if (!link.bypassed) {
        const double qLast = link.newFlow;
        link.dqdh = 0.0;
        // the link's own flow law reads the current trial state of its end nodes
        PushNodeState(i1);
        PushNodeState(i2);
        double q = link.GetInflow();
        if (link.isPump) {
            q = LimitPumpFlow(static_cast<const Pump&>(link), q);
        }
        NonConduitSurfaceShares(link);
        link.y1 = std::max(n1.newDepth + n1.invertElev, n1.invertElev + link.offset1);
        link.y2 = std::max(n2.newDepth + n2.invertElev, n2.invertElev + link.offset2);
        if (steps > 0 && !link.isPump) {
            q = Relaxed(q, qLast, omega);
        }
        link.newFlow = q;
    }
    n1.newSurfArea += link.surfArea1;
    n2.newSurfArea += link.surfArea2;
    n1.sumdqdh += link.dqdh;
    // a pump read against its upstream depth does not feel the head at its downstream end
    if (!link.isPump || static_cast<const Pump&>(link).pumpType != Pump::DepthContinuous) {
        n2.sumdqdh += link.dqdh;
    }
    AddLinkFlowToNodes(i1, i2, link.newFlow);
}

double DynamicWave::LimitPumpFlow(const Pump& pump, double q) const {
    if (q == 0.0 || pump.node1 == nullptr) {
        return q;
    }
    // the node's state was pushed to it before the pump's own flow law read it
    Node& n = *pump.node1;
    const double dt = routingStep;
    if (n.isStorage || pump.pumpType == Pump::VolumeSteps) {
        return n.GetMaxOutflow(q, dt);
    }
    if (pump.pumpType == Pump::Ideal) {
        return q;
    }
    // a pump that would draw its wet well dry in this step pumps only what flows in
    const double yPred = (n.oldNetInflow + n.inflow - n.outflow - q) * 0.5 * dt / n.newSurfArea + n.oldDepth;
    return yPred > 0.0 ? q : n.inflow;
}

void DynamicWave::NonConduitSurfaceShares(Link& link) {
    // An orifice shares the water surface over its opening, a weir the water standing over its crest, equally
    // between its two nodes; other links give none.
    link.surfArea1 = 0.0;
    if (const auto* orifice = dynamic_cast<const Orifice*>(&link))
        link.surfArea1 = 0.5 * orifice->gateSurfArea;
    else if (const auto* weir = dynamic_cast<const Weir*>(&link))
        link.surfArea1 = 0.5 * weir->weirSurfArea;
    link.surfArea2 = link.surfArea1;
}

} // namespace Orvo::Fluvio::Simulation
