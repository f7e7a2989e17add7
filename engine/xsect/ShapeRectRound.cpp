/*
 * Computes the geometry and section factor of a rectangle standing on a circular segment. Most
 * methods split at yBot or aBot: below it they work on the bottom circle, above it on straight
 * walls. Above AlphaMax the section factor instead runs linearly from sMax to sFull. The
 * constructor fills the shared fields in dependency order, because its helper calls read them.
 */
#include "xsect/ShapeRectRound.h"

#include "xsect/tables/ShapeTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoThirds = 2.0 / 3.0;
} // namespace

ShapeRectRound::ShapeRectRound(double depth, double width, double radius) : ShapeCircular(depth) {
    // A smaller radius could not span the width and would push the asin argument in BottomAngle
    // above 1.
    const double r = std::max(radius, width / 2.0);
    rBot = r;
    wMax = width;
    const double theta = BottomAngle();
    aBot = r * r / 2.0 * (theta - std::sin(theta));
    // Scale for the circle's section factor table, so it uses the whole circle and not just the
    // segment.
    sBot = kPi * r * r * std::pow(r / 2.0, kTwoThirds);
    yBot = r * (1.0 - std::cos(theta / 2.0));
    yFull = depth;
    aFull = width * (depth - yBot) + aBot;
    rFull = aFull / (r * theta + 2.0 * (depth - yBot) + width);
    SetFullSectionFactor();
    aMax = AlphaMax * aFull;
    // Needs aFull, aBot, yBot and wMax in place. At aMax the lid share is still zero, so sMax is
    // the value for a free surface.
    sMax = aMax * std::pow(GetRofA(aMax), kTwoThirds);
}

// Central angle of the bottom arc that spans the width.
double ShapeRectRound::BottomAngle() const {
    return 2.0 * std::asin(wMax / 2.0 / rBot);
}

// Half the central angle of the wetted bottom arc at a depth within the round bottom.
double ShapeRectRound::WettedHalfAngle(double y) const {
    // The clamp keeps acos within its domain. With rBot = 1 and y = 0.5 the half angle is 60
    // degrees and the chord in GetWofY is 1.732.
    return std::acos(std::clamp(1.0 - y / rBot, -1.0, 1.0));
}

double ShapeRectRound::GetWofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    if (y > yBot)
        return wMax;
    return 2.0 * rBot * std::sin(WettedHalfAngle(y));
}

double ShapeRectRound::GetAofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    if (y > yBot)
        return (y - yBot) * wMax + aBot;
    const double phi = 2.0 * WettedHalfAngle(y);
    return rBot * rBot * (phi - std::sin(phi)) / 2.0;
}

double ShapeRectRound::GetYofA(double a) const {
    if (a > aBot)
        return (a - aBot) / wMax + yBot;
    // Share of the full circle, not of aFull; the depth found is relative to the diameter 2 rBot.
    const double alpha = a / (kPi * rBot * rBot);
    const double relativeDepth = alpha >= SmallArea ? Lookup(alpha, yTable) : circleDepthOfArea(alpha);
    return 2.0 * rBot * relativeDepth;
}

double ShapeRectRound::GetRofY(double y) const {
    if (y <= 0.0)
        return 0.0;
    if (y > yBot)
        return GetRofA(GetAofY(y));
    return GetAofY(y) / (2.0 * rBot * WettedHalfAngle(y));
}

double ShapeRectRound::GetRofA(double a) const {
    if (a <= 0.0)
        return 0.0;
    a = std::min(a, aFull); // the lid's share of the perimeter ends at the full lid
    if (a > aBot) {
        // Both walls, the whole bottom arc and the lid's growing share.
        const double p = 2.0 * (a - aBot) / wMax + rBot * BottomAngle() + CrownWallShare(a, AlphaMax);
        return a / p;
    }
    return a / (2.0 * rBot * WettedHalfAngle(GetYofA(a)));
}

double ShapeRectRound::GetSofA(double a) const {
    if (a / aFull > AlphaMax)
        return CrownBlendSofA(a, AlphaMax);
    if (a > aBot)
        return a * std::pow(GetRofA(a), kTwoThirds);
    const double alpha = a / (kPi * rBot * rBot);
    return sBot * (alpha >= SmallArea ? Lookup(alpha, sTable) : circleSectionFactorOfArea(alpha));
}

double ShapeRectRound::GetdSdA(double a) const {
    if (a / aFull > AlphaMax)
        return CrownBlendSlope(AlphaMax);
    if (a > aBot)
        return ClosedFormSlope(a, 2.0 / wMax);
    // The bottom uses the central difference over GetSofA, as its values come from the circle's
    // table or small-area function.
    return Xsect::GetdSdA(a);
}

double ShapeRectRound::GetAofS(double s) const {
    return Xsect::GetAofS(s);
}

} // namespace Orvo::Fluvio::Simulation
