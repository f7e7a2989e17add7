#pragma once
// The laws of the momentum solution that the conduit-by-conduit and the lane solution share, written once
// for a number type T: a double, with bool as its mask, or four lanes, with their lane mask. The operations
// and their order are the same for both types, so that a lane gives the bit pattern of the double.

#include "network/Const.h"
#include "routing/LinkFlowConstants.h"
#include "routing/ScalarLaneOps.h"

#include <type_traits>

namespace Orvo::Fluvio::Simulation::LinkFlow {

/// yes where the mask holds, else compute(); a double computes only when it needs the value, lanes always.
template <class Mask, class T, class Compute> T SelectOr(Mask mask, T yes, const Compute& compute) {
    if constexpr (std::is_same_v<Mask, bool>) {
        return mask ? yes : compute();
    } else {
        return Select(mask, yes, compute());
    }
}

/// The magnitude m with the direction of a flow q that is not 0 (every caller has ruled 0 and NaN out).
template <class T> T InDirectionOf(T q, T m) {
    return Select(q > T(0.0), m, -m);
}

/// Water level at a conduit end: the node's level, but never below the end's invert z [ft].
template <class T> T EndLevel(T nodeDepth, T nodeInvert, T z) {
    return Max(nodeDepth + nodeInvert, z);
}

/// Flow depth at a conduit end from its water level h and invert z, kept between FUDGE and the full depth.
template <class T> T EndDepth(T h, T z, T yFull) {
    return Min(Max(h - z, T(Const::FUDGE)), yFull);
}

/// Velocity of the flow q through the area a, capped at MAXVELOCITY in the flow's direction.
template <class T> T CappedVelocity(T q, T a) {
    const T v = q / a;
    return Select(Abs(v) > T(MAXVELOCITY), InDirectionOf(q, T(MAXVELOCITY)), v);
}

/// Closed sections report the width at WIDTH_CLAMP_SHARE of their depth above it, so that the surface of a
/// nearly full pipe never closes.
template <class T> auto WidthClamped(T y, T yFull) {
    return y > T(WIDTH_CLAMP_SHARE) * yFull;
}

/// Froude number of velocity v at depth y of a section with the given area and top width; 0 for a nearly dry
/// section, a nearly full closed one, or one without area or width.
template <class T, class Mask> T Froude(T v, T y, T yFull, Mask closed, T area, T width) {
    const T zero(0.0);
    const T minDepth(MIN_FROUDE_DEPTH);
    const auto none = (y <= minDepth || (closed && yFull - y <= minDepth)) || (area <= zero || width <= zero);
    return SelectOr(none, zero, [&] { return Abs(v) / Sqrt(T(Const::GRAVITY) * area / width); });
}

/// Weight of the inertial terms: full below Froude 0.5, none from Froude 1, fading linearly between.
template <class T> T InertialWeight(T froude) {
    const T one(1.0);
    return Select(froude >= one, T(0.0), Select(froude > T(0.5), T(2.0) * (one - froude), one));
}

/// A value between its upstream value and its mid-point value by the weight rho of the mid-point.
template <class T> T Weighted(T upstream, T mid, T rho) {
    return upstream + (mid - upstream) * rho;
}

/// The water-surface slope term of the momentum equation [cfs].
template <class T> T SurfaceSlopeTerm(T dt, T aWtd, T h1, T h2, T length) {
    return dt * T(Const::GRAVITY) * aWtd * (h2 - h1) / length;
}

/// The two inertial terms of the momentum equation (change of area in time, change of area along the
/// conduit) with weight sigma [cfs]; 0 where sigma is.
template <class T> T LocalInertialTerm(T v, T aMid, T aOld, T sigma) {
    return Masked(sigma > T(0.0), T(2.0) * v * (aMid - aOld) * sigma);
}
template <class T> T ConvectiveInertialTerm(T dt, T v, T a1, T a2, T length, T sigma) {
    return Masked(sigma > T(0.0), dt * v * v * (a2 - a1) / length * sigma);
}

/// Derivative of the conduit flow by the head difference of its nodes [ft2/s].
template <class T> T FlowHeadDerivative(T denom, T dt, T aWtd, T length, T barrels) {
    return T(1.0) / denom * T(Const::GRAVITY) * dt * aWtd / length * barrels;
}

// r^(2/3) is at least min(r, 1), so a flow q at most conveyance * min(r, 1) stays below the normal flow
// without the power.
template <class T> auto MayExceedNormalFlow(T q, T conveyance, T r) {
    return q > conveyance * Min(r, T(1.0));
}
/// The flow q limited to the normal flow, conveyance times the hydraulic radius to the power 2/3.
template <class T> T LimitedToNormalFlow(T q, T conveyance, T radiusPower) {
    return Min(q, conveyance * radiusPower);
}

/// Under-relaxation of a trial's flow towards the last one; it never lets the flow change sign.
template <class T> T Relaxed(T q, T qLast, T omega) {
    q = (T(1.0) - omega) * qLast + omega * q;
    return Select(q * qLast < T(0.0), InDirectionOf(q, T(RELAXATION_FLOOR)), q);
}

/// The conduit's own flow limit, where it has one (qLimit > 0), in either direction.
template <class T> T LimitedToMaxFlow(T q, T qLimit) {
    return Select(qLimit > T(0.0) && Abs(q) > qLimit, InDirectionOf(q, qLimit), q);
}

/// No flow out of a dry node: at most FUDGE leaves an end whose node depth is at most FUDGE.
template <class T> T NoFlowOutOfDryNodes(T q, T depth1, T depth2) {
    const T fudge(Const::FUDGE);
    q = Select(q > fudge && depth1 <= fudge, fudge, q);
    return Select(q < -fudge && depth2 <= fudge, -fudge, q);
}

/// A node's surface share of an end with width w, with wMid the width of the mid-point [ft2].
template <class T> T HalfLengthSurface(T length, T w, T wMid) {
    return length * (w + wMid) / T(4.0);
}

/// Volume of the conduit from its end areas, never above full [ft3].
template <class T> T ConduitVolume(T a1, T a2, T aFull, T length, T barrels) {
    return Min((a1 + a2) / T(2.0), aFull) * length * barrels;
}

} // namespace Orvo::Fluvio::Simulation::LinkFlow
